// The browser's float parser stands in for std::from_chars; it has to read and refuse
// the same texts, or a save or a downloaded document would mean something else there.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/FloatChars.h"

namespace {

// Runs both parsers over the same text and compares error code, characters consumed and value, so
// std::from_chars itself defines the expected result.
TEST(FloatCharsWeb, ReadsAndRefusesWhatTheStandardParserDoes) {
    const char* cases[] = {"1.5",   "-0.25", "0",     "-0",    "3e2",  "1e-3",  "12abc", "1.5.2", "",
                           "+1",    " 1",    "\t2",   "\v3",   "abc",   "-",    ".5",    "5.",    "0x10",  "-0x1p3",
                           "1e400", "-1e400", "1e-60", "inf",  "-INF", "nan",   "1e",    "1e+"};
    for (const char* text : cases) {
        const std::string s(text);
        const char* first = s.data();
        const char* last = s.data() + s.size();
        // Both start at 7, which none of the texts spells, so an untouched value can be told from
        // a parsed one.
        float expected = 7.0f, actual = 7.0f;
        const auto want = std::from_chars(first, last, expected);
        const auto got = eng::floatFromChars(first, last, actual);
        SCOPED_TRACE("'" + s + "'");
        EXPECT_EQ(got.ec, want.ec);
        if (want.ec == std::errc()) {
            // The stopping point counts too: "12abc" is read as 12 with two characters consumed.
            EXPECT_EQ(got.ptr - first, want.ptr - first);
            // NaN compares unequal even to itself, so it needs its own check.
            if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual));
            else EXPECT_EQ(actual, expected);
        } else {
            EXPECT_EQ(actual, 7.0f) << "a refused text must leave the value alone";
        }
    }
}

TEST(FloatCharsWeb, ShortestTextReadsBackAsTheSameFloat) {
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already rounded to 16777216.
    const float values[] = {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4028235e38f, -2.5f, 0.0f, 16777217.0f};
    for (float v : values) {
        char buf[32];
        const auto res = eng::floatToChars(buf, buf + sizeof buf, v);
        ASSERT_EQ(res.ec, std::errc());
        // The end comes from res.ptr, so no terminating zero is needed in the buffer.
        const std::string text(buf, res.ptr);
        EXPECT_EQ(std::stof(text), v) << text;
    }
    // Two characters cannot hold 0.125, so the call must report the lack of room.
    char tiny[2];
    EXPECT_EQ(eng::floatToChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
