/*
 * Feeds the configuration reader common documents from a local server and compares the settings it
 * ends up with against expected JSON. The expectations build on each other: defaults() is the
 * untouched state, fullyRead() the result of the intact document, and readUpTo() a mix for reading
 * that stopped midway. The reader stores values as it goes and keeps them when a later one is
 * faulty, so the order of rows and attributes decides each result. A case sets the config host
 * first, then makes a start, lets it settle and finally looks at the settings.
 */
#include "ServicesFixture.h"

using nlohmann::json;

namespace {

// Each setting read from here differs from its default, so a value that was skipped shows up in
// the comparison. The cases below cut and replace exact pieces of this text, so a change here has
// to be made there too.
const std::string kCommon = R"(<?xml version="1.0"?>
<GameData>
  <PopUpLvls RateInLvls="3_6_9" ShareInLvls="4_8"/>
  <Coins RateCoins="150" ShareCoins="200"/>
  <AdType RotationType="2_0_3" RotationRewardType="3_1_2"/>
  <Desc RateDesc="Like it? Rate us!" ShareDesc="Tell a friend"/>
  <Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0.25" upldelay="2.5" Addelay="60"/>
  <shareLink urlFB="https://share.example/truck"/>
  <AdIn pages="1_2"/>
  <Notification pushId="app123_987654"/>
</GameData>)";

// The settings a document can change, at their defaults.
json defaults() {
    return json{{"RatingPopInLevels", json::array()}, {"SharingPopInLevels", json::array()},
                {"RateCoins", 0}, {"ShareCoins", 0},
                {"RotationAdsList", {1, 2, 3}}, {"RotationVideoAdsList", {1, 2, 3}},
                {"RateDesc", ""}, {"ShareDesc", ""},
                {"AdDelay", 90}, {"LcAdDelay", 0.0}, {"LfAdDelay", 0.0}, {"PreLfAdDelay", 0.0}, {"LsAdDelay", 0.0},
                {"LastAdShownTime", -90.0}, {"AdInPages", {1, 0, 0, 4, 0, 6}}};
}

json fullyRead() {
    json s = defaults();
    s["RatingPopInLevels"] = {3, 6, 9};
    s["SharingPopInLevels"] = {4, 8};
    s["RateCoins"] = 150;
    s["ShareCoins"] = 200;
    s["RotationAdsList"] = {2, 0, 3};
    s["RotationVideoAdsList"] = {3, 1, 2};
    s["RateDesc"] = "Like it? Rate us!";
    s["ShareDesc"] = "Tell a friend";
    s["LcAdDelay"] = 1.5;
    s["LfAdDelay"] = 0.5;
    s["PreLfAdDelay"] = 0.25;
    s["LsAdDelay"] = 2.5;
    s["AdDelay"] = 60;
    // Follows AdDelay as its negative: -60 for 60, just as the defaults have -90 for 90. The two
    // change together, and the whole delay counts as elapsed at time zero.
    s["LastAdShownTime"] = -60.0;
    // The pages fill the list from the front and leave the rest alone: 1_2 turns the default 1, 0,
    // 0, 4, 0, 6 into 1, 2, 0, 4, 0, 6.
    s["AdInPages"] = {1, 2, 0, 4, 0, 6};
    return s;
}

// Changes the first occurrence only. A piece that is not found fails the test, since the case
// would otherwise run on the unchanged document without anyone noticing.
std::string replaced(std::string doc, const std::string& from, const std::string& to) {
    const size_t at = doc.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) doc.replace(at, from.size(), to);
    return doc;
}

// Rows read up to and including `lastKept` (a key of fullyRead), the rest at their defaults.
json readUpTo(const std::vector<std::string>& kept) {
    json s = defaults();
    const json all = fullyRead();
    for (const std::string& k : kept) s[k] = all[k];
    return s;
}

}  // namespace

TEST_F(ServicesTest, CommonDocumentRowsAreReadInOrderAndTheFirstFaultStopsTheRest) {
    // These lists grow in the order in which the reader takes the rows, each one adding the keys
    // of the next row. A new setting has to go into the list of its row, or the later cases expect
    // its default.
    const std::vector<std::string> early{"RatingPopInLevels", "SharingPopInLevels", "RateCoins", "ShareCoins"};
    std::vector<std::string> throughAdType = early;
    throughAdType.insert(throughAdType.end(), {"RotationAdsList", "RotationVideoAdsList"});
    std::vector<std::string> throughDesc = throughAdType;
    throughDesc.insert(throughDesc.end(), {"RateDesc", "ShareDesc"});
    std::vector<std::string> beforeShare = throughDesc;
    beforeShare.insert(beforeShare.end(),
                       {"LcAdDelay", "LfAdDelay", "PreLfAdDelay", "LsAdDelay", "AdDelay", "LastAdShownTime"});

    struct Case {
        std::string name;
        std::string document;
        json expected;
    };
    // Reading stops at the faulty attribute, not at the start of its row. Without ShareInLvls the
    // RateInLvls before it is still kept, while a bad RateCoins also loses ShareCoins and all the
    // rows after it.
    const std::vector<Case> cases = {
        {"valid", kCommon, fullyRead()},
        {"element Coins missing", replaced(kCommon, R"(<Coins RateCoins="150" ShareCoins="200"/>)", ""),
         readUpTo({"RatingPopInLevels", "SharingPopInLevels"})},
        {"element Addelay missing",
         replaced(kCommon, R"(<Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0.25" upldelay="2.5" Addelay="60"/>)",
                  ""),
         readUpTo(throughDesc)},
        {"element AdIn missing", replaced(kCommon, R"(<AdIn pages="1_2"/>)", ""), readUpTo(beforeShare)},
        {"attribute ShareInLvls missing", replaced(kCommon, R"( ShareInLvls="4_8")", ""),
         readUpTo({"RatingPopInLevels"})},
        {"integer with a letter", replaced(kCommon, R"(RateCoins="150")", R"(RateCoins="15O")"),
         readUpTo({"RatingPopInLevels", "SharingPopInLevels"})},
        {"empty list item", replaced(kCommon, R"(RotationType="2_0_3")", R"(RotationType="2__3")"), readUpTo(early)},
        {"list with a trailing bar", replaced(kCommon, R"(RotationRewardType="3_1_2")", R"(RotationRewardType="3_1_")"),
         readUpTo({"RatingPopInLevels", "SharingPopInLevels", "RateCoins", "ShareCoins", "RotationAdsList"})},
        {"decimal comma", replaced(kCommon, R"(prelfdelay="0.25")", R"(prelfdelay="0,25")"),
         [&] {
             // The comma spoils the third delay of the row. The two before it are kept, while
             // PreLfAdDelay, LsAdDelay and AdDelay stay at their defaults.
             json s = readUpTo(throughDesc);
             s["LcAdDelay"] = 1.5;
             s["LfAdDelay"] = 0.5;
             return s;
         }()},
        {"AdDelay with a fraction", replaced(kCommon, R"(Addelay="60")", R"(Addelay="60.5")"),
         [&] {
             // AdDelay is a whole number and comes last in its row, so 60.5 is refused after the
             // four other delays were stored. AdDelay and LastAdShownTime stay at 90 and -90.
             json s = readUpTo(throughDesc);
             for (const char* k : {"LcAdDelay", "LfAdDelay", "PreLfAdDelay", "LsAdDelay"}) s[k] = fullyRead()[k];
             return s;
         }()},
        {"seven pages", replaced(kCommon, R"(pages="1_2")", R"(pages="1_2_3_4_5_6_7")"), readUpTo(beforeShare)},
        {"six pages", replaced(kCommon, R"(pages="1_2")", R"(pages="0_2_3_4_5_6")"),
         [&] {
             // Six pages fill the whole list, and the leading 0 replaces the default 1. Seven, in
             // the case above, are refused as a whole and change no entry.
             json s = fullyRead();
             s["AdInPages"] = {0, 2, 3, 4, 5, 6};
             return s;
         }()},
        {"push id without project", replaced(kCommon, R"(pushId="app123_987654")", R"(pushId="app123")"),
         fullyRead()},
        {"empty RateInLvls", replaced(kCommon, R"(RateInLvls="3_6_9")", R"(RateInLvls="")"), defaults()},
        {"empty lists later", replaced(kCommon, R"(ShareInLvls="4_8")", R"(ShareInLvls="")"),
         readUpTo({"RatingPopInLevels"})},
        {"wrong root", replaced(replaced(kCommon, "<GameData>", "<Settings>"), "</GameData>", "</Settings>"),
         defaults()},
        {"not XML at all", "this is not a document", defaults()},
        {"truncated document", kCommon.substr(0, kCommon.size() / 2), defaults()},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Log::Capture log;
        // Declared before the game start, so it is destroyed after it, and a request still under
        // way has a server to talk to.
        testsupport::LocalServer host;
        // This is the one route, so a request for another document gets a 404. That must not
        // disturb the values read from the common one.
        host.routes().Get("/ads2018/allcomman.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.document, "text/xml");
        });
        eng::ConfigHost::set(host.start());
        GameStart start(dir);
        ASSERT_TRUE(start.loaded);
        ASSERT_TRUE(start.settle());
        const json got = settings();
        // Compares just the expected keys; settings() also reports others, such as AllCommonUrl,
        // which differ with the server's address.
        for (auto& [key, value] : c.expected.items()) EXPECT_EQ(got[key], value) << key << "\n" << log.dump();
        // Six pages differs from fullyRead() but is read to the end, so no message is due. For the
        // other differences the log must say why values are missing: a fault in a row, a failed
        // load or a wrong root.
        if (c.expected != fullyRead() && c.name != "push id without project" && c.name != "six pages")
            EXPECT_TRUE(log.containsAny("reading stops here") || log.containsAny("Error loading") ||
                        log.containsAny("no GameData root"))
                << log.dump();
    }
}

TEST_F(ServicesTest, PushIdentifiersComeFromTheCommonDocumentAndAreNeverLogged) {
    // Capturing starts before the boot, so the check covers all that is logged from the first
    // request on.
    eng::Log::Capture log;
    serve("/ads2018/allcomman.xml", kCommon);
    useServer();
    boot();
    ASSERT_TRUE(settle());
    // The pushId attribute app123_987654 is split at the underscore into these two values.
    EXPECT_EQ(XMLReader::instance->PushAppID, "app123");
    EXPECT_EQ(XMLReader::instance->PushProjectID, "987654");
    EXPECT_FALSE(log.containsAny("app123"));
    EXPECT_FALSE(log.containsAny("987654"));
}

TEST_F(ServicesTest, WithoutHostOrNetworkNothingIsRequestedAndDefaultsHold) {
    struct Case {
        const char* name;
        bool host;
        int status;   // served for both documents; 0: hang past the transfer limit
    };
    // Without a host the server is not even started and the address is empty, so the status in
    // that case plays no part.
    for (const Case& c : {Case{"no host", false, 200}, Case{"HTTP error", true, 500}, Case{"hung host", true, 0}}) {
        SCOPED_TRACE(c.name);
        testsupport::LocalServer host;
        std::atomic<bool> release{false};
        auto handler = [&](const httplib::Request&, httplib::Response& res) {
            // Waits for up to 4 s in steps of 10 ms. The flag lets the test end the wait early, so
            // that shutting down the server is not held up.
            if (c.status == 0)
                for (int i = 0; i < 400 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = c.status ? c.status : 200;
            // The body is a good document even with status 500, so settings left at their defaults
            // show that the reader does not use the body of a failed answer.
            res.set_content(kCommon, "text/xml");
        };
        host.routes().Get("/ads2018/allcomman.xml", handler);
        host.routes().Get("/ads2018/Driving.xml", handler);
        eng::ConfigHost::set(c.host ? host.start() : "");
        GameStart start(dir);
        ASSERT_TRUE(start.loaded);
        const bool settled = start.settle();
        // Set before the assertion, because a failed ASSERT leaves the test at once and the
        // handler would go on waiting.
        release = true;
        ASSERT_TRUE(settled);
        const json got = settings();
        const json expected = defaults();
        for (auto& [key, value] : expected.items()) EXPECT_EQ(got[key], value) << key;
        EXPECT_EQ(got["menuAdImg"], nullptr);
        EXPECT_EQ(got["MenuAdImgLink"], nullptr);
        if (!c.host) EXPECT_EQ(got["AllCommonUrl"], "");
    }
}
