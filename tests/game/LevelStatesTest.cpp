// A real level-1 run, start to finish, played by the autopilot through the
// on-screen controls with a pause on the way: the game states it passes through,
// and what holds in each of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game/Autopilot.h"
#include "game/LevelChoice.h"
#include "levels/LevelManagerScript.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/runtime/GameRunner.h"
#include "state/StaticVAriables.h"

namespace {

// States without a case share the label "other", so a change between two of them would not show in
// the recorded sequence, which compares labels.
const char* name(eGAME_STATE s) {
    switch (s) {
        case eGAME_STATE::None: return "None";
        case eGAME_STATE::Instruction: return "Instruction";
        case eGAME_STATE::GamePlay: return "GamePlay";
        case eGAME_STATE::Pause: return "Pause";
        case eGAME_STATE::LevelComplete: return "LevelComplete";
        case eGAME_STATE::LevelFailed: return "LevelFailed";
        default: return "other";
    }
}

TEST(LevelStates, ALevelOneRunGoesThroughTheHudStatesInOrder) {
    // The process id keeps test processes that run side by side out of each other's route, save
    // and log.
    const auto dir = std::filesystem::temp_directory_path() / ("states-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The touch route with a pause half-way along the first road.
    nlohmann::json route = nlohmann::json::parse(std::ifstream(TRUCKGAME_ASSET_DIR "/autopilot/level_1_touch.json"));
    auto& steps = route["steps"];
    // The splice below goes by position. A missing "drive" falls back to a null value of size 0,
    // so it fails here just as a drive of another length does.
    ASSERT_EQ(steps[3].value("drive", nlohmann::json()).size(), 5u) << "the first drive of the route moved";
    // Copied before the drive is cut short, so the second half keeps whatever other fields the
    // step has.
    nlohmann::json rest = steps[3];
    rest["drive"] = nlohmann::json::parse("[[0, 70], [0, 100], [4, 110], [12, 115.5]]");
    steps[3]["drive"] = nlohmann::json::parse("[[0, 30], [0, 60]]");
    const auto step = [](const char* kind, nlohmann::json value) {
        nlohmann::json o = nlohmann::json::object();
        o[kind] = std::move(value);
        return o;
    };
    // Inserted right behind the shortened drive: the truck stops at [0, 60], pause is clicked, a
    // second passes, resume is clicked, and the copy drives on from [0, 70].
    steps.insert(steps.begin() + 4, {step("click", "PauseButton"), step("wait", 1.0), step("click", "ResumeButton"), rest});
    route["timeLimit"] = 150;
    const std::string routePath = (dir / "route.json").string();
    // The temporary stream closes at the end of this statement, so the route is complete on disk
    // before the setup callback loads it.
    std::ofstream(routePath) << route.dump(2);

    std::vector<std::string> states;
    std::set<std::string> faults;
    // -1 means no held stretch is being timed; the frame hook sets and clears it.
    float objectiveTimeAtInstruction = -1;
    std::unique_ptr<Autopilot> pilot;
    eng::GameRunner runner;
    runner.setGameSetup([&](eng::World&, eng::SceneManager&, const eng::CommandLine& cli) {
        EXPECT_EQ(LevelChoice::apply(cli), "");
        std::string err;
        pilot = Autopilot::load(routePath, 1, err);
        // Without a pilot no frame hook is installed. The quit request ends the run, and the null
        // pilot is then caught by the ASSERT after it.
        if (!pilot) {
            ADD_FAILURE() << err;
            eng::AppServices::instance().requestQuit();
            return;
        }
        runner.setFrameHook([&](eng::World& world) {
            const eGAME_STATE s = StaticVAriables::mGameState;
            // Only changes are recorded, so a state held for hundreds of frames gives one entry.
            if (states.empty() || states.back() != name(s)) states.push_back(name(s));
            LevelManagerScript* lm = LevelManagerScript::Instance.get();
            // Manager, truck or controller may be absent in a frame; the lock checks are then
            // skipped while states are still recorded.
            eng::GameObject* truck = lm ? lm->_goPlayerCar.get() : nullptr;
            auto* vc = truck ? truck->getComponent<eng::VehicleController>() : nullptr;
            if (s == eGAME_STATE::Instruction || s == eGAME_STATE::Pause) {
                if (vc && vc->controlEnabled) faults.insert(std::string("truck free in ") + name(s));
                // The first frame of an Instruction or Pause stretch stores the timer, and later
                // frames must match it exactly. Another state in between clears it, so the two
                // stretches may hold different times.
                if (objectiveTimeAtInstruction < 0) objectiveTimeAtInstruction = LevelManagerScript::GamePlayTimer;
                if (LevelManagerScript::GamePlayTimer != objectiveTimeAtInstruction)
                    faults.insert(std::string("objective time ran in ") + name(s));
            } else {
                objectiveTimeAtInstruction = -1;
            }
            // A locked truck is accepted in the opening GamePlay, which is entry one. The next
            // GamePlay comes as entry five, and there a lock is a fault.
            if (s == eGAME_STATE::GamePlay && vc && !vc->controlEnabled && states.size() > 2)
                faults.insert("truck locked while driving");
            // Returning false ends the run, so the pilot's verdict has to be handed to the runner
            // first; it comes back as the code checked below.
            if (pilot->afterFrame(world)) return true;
            runner.setExitCode(pilot->exitCode());
            return false;
        });
    });
    const std::string prefs = (dir / "prefs.json").string(), log = (dir / "run.log").string();
    const char* argv[] = {"truckgame", "--headless", "--scene", "theme_01", "--level", "1", "--truck", "0",
                          "--autopilot", "--prefs", prefs.c_str(), "--log", log.c_str()};
    eng::Log::setStderrEnabled(false);
    const int code = runner.run(int(std::size(argv)), argv);
    // Restored ahead of the first ASSERT after the run, which could leave the test early and keep
    // later tests silent.
    eng::Log::setStderrEnabled(true);
    // Must come before the summary is read, as a failed load leaves no pilot to ask.
    ASSERT_TRUE(pilot);
    EXPECT_EQ(code, 0) << pilot->summary();

    std::string seen;
    for (const std::string& s : states) seen += (seen.empty() ? "" : " > ") + s;
    // Scene start, the brief as the instruction panel, the first-play tutorial (None)
    // once it is closed driving, the pause and back, the level's end and its page.
    EXPECT_EQ(seen,
              "GamePlay > None > Instruction > None > GamePlay > None > Pause > None > GamePlay > None > LevelComplete");
    // The set holds a fault once however many frames showed it, so the report stays short.
    for (const std::string& f : faults) ADD_FAILURE() << f;
    std::filesystem::remove_all(dir);
}

}  // namespace
