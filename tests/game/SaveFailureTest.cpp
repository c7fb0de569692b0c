#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/GameRunner.h"
#include "platform/ui/Notices.h"

// A save that cannot be written (here a file stands where its folder should be) is
// told on screen while the game goes on, and the run does not end as a success.
TEST(SaveFailure, IsShownDuringPlayAndFailsTheRun) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("save-failure-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "not a folder";
    const std::string prefs = (dir / "blocker" / "prefs.json").string(), log = (dir / "game.log").string();
    const char* argv[] = {"truckgame", "--headless", "--frames", "20", "--prefs", prefs.c_str(), "--log", log.c_str()};

    eng::Notices::instance().clear();
    std::string shown;
    int frame = 0;
    eng::GameRunner runner;
    runner.setFrameHook([&](eng::World&) {
        if (++frame == 5) eng::Preferences::instance().setInt("savefailure.coins", 500);
        if (frame == 8) shown = eng::Notices::instance().current();
        return true;
    });
    eng::Log::Capture capture;
    const int code = runner.run(static_cast<int>(std::size(argv)), argv);
    EXPECT_NE(shown.find("Progress could not be saved"), std::string::npos) << shown;
    EXPECT_EQ(eng::Preferences::instance().getInt("savefailure.coins"), 500) << "the store keeps what it could not write";
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "could not be saved")) << capture.dump();
    eng::Notices::instance().clear();
    eng::Preferences::instance().deleteKey("savefailure.coins");
    fs::remove_all(dir);
}
