/*
 * Runs the real game binary against a local configuration host, or with none, and judges it by its
 * exit code, its output and its log. The first test serves one answer per case, has the game print
 * its settings and compares selected fields of the JSON. The second prepares a save, runs a fixed
 * number of frames and searches the log for the menu. Both keep their saves and logs under fixed
 * names in the binary directory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "support/GameBinary.h"
#include "support/LocalServer.h"

namespace {

using testsupport::GameRun;

// The cases of one test run share this save and log path, so they have to run one after another.
GameRun printSettings(const std::string& host) {
    const std::string dir = std::string(TRUCKGAME_BINARY_DIR);
    return testsupport::runGame("--print-remote-settings --config-host " + host + " --prefs " + dir +
                                "/print-settings-prefs.json --log " + dir + "/print-settings.log");
}

}  // namespace

TEST(PrintRemoteSettings, PrintsWhatTheHostSaysOrTheDefaultsAsOneJsonObject) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        nlohmann::json expected;  // a few fields; the full rules are the reader's own tests
    };
    const std::string valid = R"(<GameData><PopUpLvls RateInLvls="3_6" ShareInLvls="4"/><Coins RateCoins="150" ShareCoins="200"/>
<AdType RotationType="2_0_3" RotationRewardType="3_1_2"/><Desc RateDesc="Rate!" ShareDesc="Share!"/>
<Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0.25" upldelay="2.5" Addelay="60"/>
<shareLink urlFB="https://share.example"/><AdIn pages="1_2"/></GameData>)";
    // In the valid case "3_6" becomes [3, 6], an ad delay of 60 puts the last ad at -60, and pages
    // "1_2" turn [1, 0, 0, 4, 0, 6] into [1, 2, 0, 4, 0, 6]. The 503 case sends the same good
    // body, so its defaults show that the status alone rejects it.
    const std::vector<Case> cases = {
        {"valid", 200, valid,
         {{"RatingPopInLevels", {3, 6}}, {"RotationAdsList", {2, 0, 3}}, {"AdDelay", 60}, {"LastAdShownTime", -60.0},
          {"AdInPages", {1, 2, 0, 4, 0, 6}}, {"LsAdDelay", 2.5}, {"ShareUrl", "https://share.example"}}},
        {"HTTP error", 503, valid,
         {{"RatingPopInLevels", nlohmann::json::array()}, {"RotationAdsList", {1, 2, 3}}, {"AdDelay", 90},
          {"AdInPages", {1, 0, 0, 4, 0, 6}}}},
        {"not XML", 200, "{\"json\": true}", {{"RateCoins", 0}, {"RotationVideoAdsList", {1, 2, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case; its handler refers to the case, which outlives it.
        testsupport::LocalServer host;
        host.routes().Get("/ads2018/allcomman.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/xml");
        });
        const GameRun run = printSettings(host.start());
        ASSERT_EQ(run.code, 0) << run.out;
        // With exceptions off, bad output gives a discarded value, which the object check below
        // reports together with the text.
        const nlohmann::json printed = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(printed.is_object()) << run.out;
        for (auto& [key, value] : c.expected.items()) EXPECT_EQ(printed[key], value) << key;
        EXPECT_EQ(printed["menuAdImg"], nullptr);
    }
}

TEST(PrintRemoteSettings, ALaterStartWithNoNetworkReachesTheMenuWithoutTheEightSecondWait) {
    const std::string dir = std::string(TRUCKGAME_BINARY_DIR);
    const std::string prefs = dir + "/offline-start-prefs.json";
    const std::string log = dir + "/offline-start.log";
    // Removed first so that the lines found below can only come from this run.
    std::remove(log.c_str());
    // The welcome gift was offered on an earlier start.
    std::FILE* f = std::fopen(prefs.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"format": 1, "values": {"IsGotWelcomeGift": {"string": "true"}}})", f);
    std::fclose(f);
    // Two seconds of game time at the fixed headless clock, and no configuration host.
    const GameRun run = testsupport::runGame("--frames 120 --prefs " + prefs + " --log " + log);
    ASSERT_EQ(run.code, 0);
    const std::string text = testsupport::readText(log);
    EXPECT_NE(text.find("CallToOpenMenuScene IsFromXml=True"), std::string::npos) << text;
    EXPECT_NE(text.find("scene loaded: UI"), std::string::npos) << text;
}
