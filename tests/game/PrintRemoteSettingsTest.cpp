#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/LocalServer.h"

namespace {

struct GameRun {
    int code = -1;
    std::string out;
};

// The game binary itself, with no window and its saves in the build folder.
GameRun game(const std::string& flags) {
    const std::string dir = std::string(TRUCKGAME_BINARY_DIR);
    const std::string cmd = "SDL_VIDEODRIVER=no-such-driver DISPLAY= " + dir + "/truckgame --headless " + flags +
                            " 2>/dev/null";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

GameRun printSettings(const std::string& host) {
    const std::string dir = std::string(TRUCKGAME_BINARY_DIR);
    const std::string cmd = "SDL_VIDEODRIVER=no-such-driver DISPLAY= " + dir +
                            "/truckgame --headless --print-remote-settings --config-host " + host +
                            " --prefs " + dir + "/print-settings-prefs.json --log " + dir + "/print-settings.log 2>/dev/null";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
        testsupport::LocalServer host;
        host.routes().Get("/ads2018/allcomman.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/xml");
        });
        const GameRun run = printSettings(host.start());
        ASSERT_EQ(run.code, 0) << run.out;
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
    std::remove(log.c_str());
    // The welcome gift was offered on an earlier start.
    std::FILE* f = std::fopen(prefs.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"format": 1, "values": {"IsGotWelcomeGift": {"string": "true"}}})", f);
    std::fclose(f);
    // Two seconds of game time at the fixed headless clock, and no configuration host.
    const GameRun run = game("--frames 120 --prefs " + prefs + " --log " + log);
    ASSERT_EQ(run.code, 0);
    std::FILE* in = std::fopen(log.c_str(), "r");
    ASSERT_NE(in, nullptr);
    std::string text;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), in)) text.append(buf.data(), n);
    std::fclose(in);
    EXPECT_NE(text.find("CallToOpenMenuScene IsFromXml=True"), std::string::npos) << text;
    EXPECT_NE(text.find("scene loaded: UI"), std::string::npos) << text;
}
