/*
 * Parses short texts and checks that lookups by name tell a missing element or attribute from an
 * empty one, and that a failed parse leaves no root.
 */
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

TEST(XmlDocument, LooksUpElementsAndAttributesByName) {
    eng::XmlDocument doc;
    ASSERT_EQ(doc.parse(R"(<?xml version="1.0"?>
<games><!-- note --><common mimg="" linkto="x"/><com.truckgame.driving mimg="a.png" /></games>)"), "");
    eng::XmlElement root = doc.root("games");
    ASSERT_TRUE(root);
    EXPECT_FALSE(doc.root("GameData"));
    // The XML comment is not counted as a child.
    EXPECT_EQ(root.children().size(), 2u);
    eng::XmlElement own = root.child("com.truckgame.driving");
    ASSERT_TRUE(own);
    EXPECT_EQ(own.attribute("mimg"), "a.png");
    EXPECT_FALSE(own.attribute("linkto"));
    // Present but empty is not the same as absent.
    EXPECT_EQ(root.child("common").attribute("mimg"), "");
    EXPECT_FALSE(root.child("nothing"));
    // A missing child can still be asked for an attribute, so lookups chain without a check at
    // each step.
    EXPECT_FALSE(root.child("nothing").attribute("mimg"));
}

TEST(XmlDocument, BrokenTextGivesAReasonAndNoRoot) {
    // The third text does open a GameData element, yet its unclosed child must leave no root at
    // all.
    for (const char* text : {"", "not xml at all", "<GameData><Coins></GameData>", "<a b='1></a>"}) {
        eng::XmlDocument doc;
        const std::string err = doc.parse(text);
        EXPECT_FALSE(err.empty()) << text;
        EXPECT_FALSE(doc.root("GameData")) << text;
    }
}
