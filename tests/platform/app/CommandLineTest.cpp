/*
 * Checks how command-line arguments become fields of a CommandLine, and what text comes back when
 * they cannot. The cases parse into fresh objects and then compare the fields or the returned
 * string: an empty string means success, other text is the message for the user. They cover good
 * values, defaults, the argc/argv form, rejected input, the generated help text and the
 * unattended() answer that follows from the parsed flags.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/CommandLine.h"

using eng::CommandLine;

TEST(CommandLine, ParsesEveryKnownFlag) {
    CommandLine cl;
    // --log=... uses the joined spelling while the other valued flags take the next argument, so
    // one call covers both forms.
    std::string err = cl.parse({"--headless", "--frames", "120", "--scene", "Garage", "--prefs",
                                "/tmp/p.json", "--log=/tmp/game.log", "--check-assets",
                                "--screenshot", "shot.png", "--level", "3", "--truck", "0",
                                "--autopilot", "--seed", "18446744073709551615", "--fullscreen",
                                "--window", "1280x720", "--help"});
    ASSERT_EQ(err, "");
    EXPECT_TRUE(cl.headless && cl.checkAssets && cl.autopilot && cl.fullscreen && cl.help);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.scene, "Garage");
    EXPECT_EQ(cl.prefsPath, "/tmp/p.json");
    EXPECT_EQ(cl.logPath, "/tmp/game.log");
    EXPECT_EQ(cl.screenshotPath, "shot.png");
    EXPECT_EQ(cl.level, 3);
    EXPECT_EQ(cl.truck, 0);
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value; going through a signed
    // integer or a double on the way would lose it.
    EXPECT_EQ(cl.seed, 18446744073709551615ull);
    EXPECT_EQ(cl.window, (CommandLine::WindowSize{1280, 720}));
}

TEST(CommandLine, DefaultsRepeatsAndWindowSpelling) {
    CommandLine none;
    ASSERT_EQ(none.parse({}), "");
    EXPECT_FALSE(none.frames || none.level || none.truck || none.seed || none.window);
    EXPECT_FALSE(none.headless);

    CommandLine twice;
    // A repeated flag is no error and the last one wins, even across the two spellings: 2 is
    // replaced by 5.
    ASSERT_EQ(twice.parse({"--level", "2", "--level=5"}), "");
    EXPECT_EQ(twice.level, 5);

    CommandLine upper;
    ASSERT_EQ(upper.parse({"--window=800X600"}), "");
    EXPECT_EQ(upper.window, (CommandLine::WindowSize{800, 600}));
}

TEST(CommandLine, ArgvOverloadSkipsProgramName) {
    // The count of 3 includes the program name. If argv[0] were parsed too, "truckgame" would be a
    // stray word and fail like "level3" in the error cases.
    const char* argv[] = {"truckgame", "--frames", "7"};
    CommandLine cl;
    ASSERT_EQ(cl.parse(3, argv), "");
    EXPECT_EQ(cl.frames, 7);
}

TEST(CommandLine, ErrorsNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        // Fragments that must all occur in the message; the rest of the wording is left free.
        std::vector<std::string> mustMention;
    };
    // The numbers probe the edges: 99999999999 is above the 32-bit limit of 2147483647, "12abc"
    // starts well but has trailing text, and 0x720 has the right shape but no width. --scene must
    // not swallow --headless as its value. --route has its value and still fails, because it needs
    // --autopilot beside it.
    const Case cases[] = {
        {{"--turbo"}, {"--turbo", "Unknown"}},
        {{"--frames"}, {"--frames", "N"}},
        {{"--frames", "ten"}, {"--frames", "'ten'"}},
        {{"--frames", "-1"}, {"--frames", "'-1'"}},
        {{"--frames", "12abc"}, {"--frames", "'12abc'"}},
        {{"--frames", "99999999999"}, {"--frames"}},
        {{"--level", "+3"}, {"--level"}},
        {{"--truck", "1.5"}, {"--truck", "'1.5'"}},
        {{"--seed", "-4"}, {"--seed", "'-4'"}},
        {{"--window", "1280"}, {"--window", "'1280'"}},
        {{"--window", "0x720"}, {"--window"}},
        {{"--window", "1280x"}, {"--window"}},
        {{"--window", "axb"}, {"--window"}},
        {{"--scene", "--headless"}, {"--scene", "needs a value"}},
        {{"--scene="}, {"--scene", "non-empty"}},
        {{"--headless=yes"}, {"--headless", "takes no value"}},
        {{"level3"}, {"'level3'"}},
        {{"-h"}, {"'-h'"}},
        {{"--route", "r.json"}, {"--route", "--autopilot"}},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string err = cl.parse(c.args);
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_FALSE(err.empty()) << shown;
        for (const auto& word : c.mustMention)
            EXPECT_NE(err.find(word), std::string::npos) << shown << " gave: " << err;
    }
}

// The help text is generated from the same table the parser uses; check that
// every flag it advertises is really accepted with a value of its kind.
TEST(CommandLine, UsageListsOnlyAcceptedFlags) {
    std::string usage = CommandLine::usage("truckgame");
    EXPECT_NE(usage.find("truckgame"), std::string::npos);
    std::istringstream in(usage);
    int flagsSeen = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string flag, value;
        // Reading with >> skips the indentation. For a flag without a value the second word is
        // something else, matches no kind below, and the flag is parsed alone.
        words >> flag >> value;
        if (!flag.starts_with("--")) continue;
        ++flagsSeen;
        std::vector<std::string> args = {flag};
        if (value == "N") args.push_back("4");
        else if (value == "WxH") args.push_back("640x480");
        else if (value == "NAME" || value == "FILE" || value == "URL" || value == "JSON") args.push_back("x");
        // --route is refused without --autopilot. The partner goes last, so that a value pushed
        // above stays right behind its flag.
        if (flag == "--route") args.push_back("--autopilot");
        CommandLine cl;
        EXPECT_EQ(cl.parse(args), "") << line;
    }
    // Without this floor, a changed help layout in which no line starts with -- would let the loop
    // pass with nothing checked.
    EXPECT_GE(flagsSeen, 14);
}

// Only a run someone sits in front of may change the window mode by itself.
TEST(CommandLine, UnattendedRunsAreTheOnesThatEndOrPlayByThemselves) {
    struct Case {
        std::vector<std::string> args;
        bool unattended;
    };
    // --frames 0 counts as unattended, so what matters is that the flag was given, not that its
    // number is nonzero.
    const Case cases[] = {
        {{}, false},
        {{"--scene", "UI", "--fullscreen", "--window", "800x600"}, false},
        {{"--headless"}, true},
        {{"--autopilot"}, true},
        {{"--frames", "0"}, true},
        {{"--screenshot", "shot.png"}, true},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        ASSERT_EQ(cl.parse(c.args), "");
        EXPECT_EQ(cl.unattended(), c.unattended) << (c.args.empty() ? "(no flags)" : c.args.front());
    }
}
