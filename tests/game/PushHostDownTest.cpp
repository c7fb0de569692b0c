// A real start of the game with the push host down: the menu comes up as it
// would without reminders, the save keeps what the player had, and the next
// start with the host back schedules the whole chain of reminders.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/push/PushClient.h"
#include "support/GameBinary.h"
#include "support/LocalServer.h"

namespace {

nlohmann::json saved(const std::string& prefs) {
    return nlohmann::json::parse(testsupport::readText(prefs), nullptr, false)["values"];
}

}  // namespace

TEST(PushHostDown, TheMenuOpensAsUsualNothingIsLostAndTheNextStartSchedulesTheChain) {
    const std::string dir = std::string(TRUCKGAME_BINARY_DIR) + "/push-down";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string prefs = dir + "/prefs.json";
    // A later start: the gift is behind, and there is progress to lose.
    std::ofstream(prefs) << R"({"format": 1, "values": {"IsGotWelcomeGift": {"string": "true"},
        "STORECOINS": {"int": 1234}, "LEVELSUNLOCK": {"int": 3}}})";

    // The configuration is there (so the reader starts the reminders); the picture is not.
    testsupport::LocalServer config;
    config.routes().Get("/ads2018/Driving.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"(<games><common mimg="" linkto="https://store.example/c" MgLink="" exitLink=""/></games>)",
                        "text/xml");
    });
    const std::string configHost = config.start();
    std::string pushHost;
    {
        testsupport::LocalServer gone;
        pushHost = gone.start();
    }  // nothing listens there any more

    // Windowed runs take their time step from the wall clock and a frame without vsync is
    // short, so the frame budget is generous: the menu must come whatever the machine's pace.
    const std::string flags = "--config-host " + configHost + " --prefs " + prefs + " --push-host ";
    ASSERT_EQ(testsupport::runGame(flags + pushHost + " --frames 3000 --log " + dir + "/down.log").code, 0);
    const std::string down = testsupport::readText(dir + "/down.log");
    EXPECT_NE(down.find("scene loaded: UI"), std::string::npos) << down;
    EXPECT_NE(down.find("Notification Falied to post"), std::string::npos) << down;
    nlohmann::json values = saved(prefs);
    EXPECT_EQ(values["STORECOINS"]["int"], 1234);
    EXPECT_EQ(values["LEVELSUNLOCK"]["int"], 3);
    EXPECT_EQ(values["firstTime"]["string"], "false");
    EXPECT_TRUE(values.contains("NotificationTime"));  // the chain's end: now, as nothing went out

    std::atomic<int> posts{0};
    testsupport::LocalServer push;
    push.routes().Post(std::string(eng::PushClient::kNotificationsPath), [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(nlohmann::json{{"id", "n" + std::to_string(posts++)}}.dump(), "application/json");
    });
    ASSERT_EQ(testsupport::runGame(flags + push.start() + " --frames 3000 --log " + dir + "/up.log").code, 0);
    const std::string up = testsupport::readText(dir + "/up.log");
    EXPECT_EQ(posts, 3) << up;  // the boot scene keeps three reminders pending
    EXPECT_NE(up.find("Notification Posted Successful NotificationCount=0"), std::string::npos) << up;
    EXPECT_EQ(saved(prefs)["STORECOINS"]["int"], 1234);
}
