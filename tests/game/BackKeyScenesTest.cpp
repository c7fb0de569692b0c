// The back key over the real scenes, as the game binary runs them: every scene
// started on its own brings an exit pop-up, and across scene loads the one kept
// from the first scene answers while the later scenes' copies drop themselves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/LevelChoice.h"
#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/runtime/GameRunner.h"
#include "platform/scene/SceneManager.h"
#include "services/AdManager.h"
#include "services/ExitPopUp.h"
#include "services/PlayServicesController.h"
#include "services/WebViewController.h"
#include "support/LocalServer.h"

namespace {

struct Step {
    enum class Kind { WaitScene, Load, Back };
    Kind kind;
    std::string scene;       // WaitScene, Load
    bool shownAfter = true;  // Back: the game's own pop-up shows afterwards
};

Step waitFor(std::string scene) { return {Step::Kind::WaitScene, std::move(scene)}; }
Step load(std::string scene) { return {Step::Kind::Load, std::move(scene)}; }
Step back(bool shownAfter) { return {Step::Kind::Back, {}, shownAfter}; }

template <typename T>
size_t count(eng::World& world) {
    return world.findObjectsOfType<T>(true).size();
}

class BackKeyScenes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("back-key-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A later start: the welcome gift is behind, so the boot scene goes on to the menu.
    void giftAlreadyClaimed() {
        std::ofstream(dir / "prefs.json") << R"({"format": 1, "values": {"IsGotWelcomeGift": {"string": "true"}}})";
    }

    // Runs the game with `args` through `steps`; what went wrong, or "".
    std::string play(std::vector<std::string> args, const std::vector<Step>& steps) {
        const std::string prefs = (dir / "prefs.json").string(), log = (dir / "game.log").string();
        args.insert(args.begin(), "truckgame");
        for (const char* a : {"--headless", "--prefs", prefs.c_str(), "--log", log.c_str()}) args.emplace_back(a);
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());

        std::string failure;
        size_t current = 0;
        int phase = 0, frame = 0;
        eng::GameRunner runner;
        runner.setGameSetup([&](eng::World&, eng::SceneManager&, const eng::CommandLine& cli) {
            failure = LevelChoice::apply(cli);
            runner.setFrameHook([&](eng::World& world) {
                if (!failure.empty() || current == steps.size()) return false;
                if (++frame > 60 * 60) {
                    failure = "step " + std::to_string(current) + " did not finish within a minute";
                    return false;
                }
                const Step& st = steps[current];
                eng::SceneManager& scenes = *eng::SceneManager::instance();
                auto* input = world.module<eng::InputModule>();
                switch (st.kind) {
                    case Step::Kind::WaitScene:
                        // Settled: the scene is up and has run its first second.
                        if (scenes.activeScene().name != st.scene || scenes.loadPending()) phase = 0;
                        else if (++phase > 60) ++current, phase = 0;
                        break;
                    case Step::Kind::Load:
                        scenes.loadScene(st.scene);
                        ++current;
                        break;
                    case Step::Kind::Back:
                        if (phase == 0) {
                            input->script().push({{eng::Key::Escape}});
                        } else if (phase == 1) {
                            input->script().push({});
                        } else {
                            const std::string where = "back key " + std::to_string(current) + " in " +
                                                      scenes.activeScene().name + ": ";
                            ExitPopUp* exit = ExitPopUp::instance.get();
                            if (count<ExitPopUp>(world) != 1)
                                failure = where + std::to_string(count<ExitPopUp>(world)) + " exit pop-ups";
                            else if (count<AdManager>(world) > 1 || count<PlayServicesController>(world) > 1)
                                failure = where + "the services are there twice";

                            else if (!exit || !exit->ExitInNoNet)
                                failure = where + "no exit pop-up published";
                            else if (exit->ExitInNoNet->activeInHierarchy() != st.shownAfter)
                                failure = where + "the pop-up is " + (st.shownAfter ? "hidden" : "still showing");
                            ++current;
                            phase = 0;
                            break;
                        }
                        ++phase;
                        break;
                }
                return true;
            });
        });
        const int code = runner.run(static_cast<int>(argv.size()), argv.data());
        if (failure.empty() && current != steps.size()) failure = "the run ended at step " + std::to_string(current);
        if (failure.empty() && code != 0) failure = "exit code " + std::to_string(code);
        return failure;
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(BackKeyScenes, EverySceneStartedOnItsOwnAnswersTheBackKey) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;  // where it has settled
    };
    const Case cases[] = {
        {{"--scene", "Boot"}, "Boot"},  // over the welcome gift
        {{"--scene", "UI"}, "UI"},
        {{"--scene", "theme_01", "--level", "1"}, "theme_01"},
        {{"--scene", "theme_02", "--level", "2"}, "theme_02"},
        {{"--scene", "theme_03", "--level", "3"}, "theme_03"},
        {{"--scene", "MenuSample"}, "MenuSample"},
        {{"--scene", "PushController"}, "PushController"},
        {{"--scene", "AdsCheck"}, "AdsCheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove(dir / "prefs.json");
        EXPECT_EQ(play(c.args, {waitFor(c.scene), back(true), back(false)}), "");
    }
}

TEST_F(BackKeyScenes, TheLoadingPageStartedOnItsOwnAnswersItTooAndHandsOverToTheMenu) {
    // The loading page moves on to the menu by itself; the first second is enough to ask.
    EXPECT_EQ(play({"--scene", "LoadingScene", "--frames", "600"}, {back(true), back(false), waitFor("UI"), back(true)}), "");
}

TEST_F(BackKeyScenes, TheExitPopUpKeptFromTheBootSceneAnswersInEveryLaterScene) {
    giftAlreadyClaimed();
    EXPECT_EQ(play({}, {waitFor("UI"), back(true), load("theme_02"), waitFor("theme_02"), back(false), back(true),
                        load("LoadingScene"), waitFor("UI"), back(false)}),
              "");
}

// With a configuration that names an exit page, the key in the main menu opens that
// page instead and a second press only hides it again; the game's own pop-up stays away.
TEST_F(BackKeyScenes, WithAnExitPageConfiguredTheMainMenuHandsTheKeyToIt) {
    giftAlreadyClaimed();
    testsupport::LocalServer host;
    host.routes().Get("/ads2018/Driving.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"(<games><common mimg="" linkto="https://store.example/c" MgLink=""
            exitLink="https://games.truckgame.example/exit"/></games>)", "text/xml");
    });
    std::vector<std::string> opened;
    eng::AppServices::instance().setUrlLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    EXPECT_EQ(play({"--config-host", host.start()}, {waitFor("UI"), back(false), back(false)}), "");
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.truckgame.example/exit"});
    eng::AppServices::instance().setUrlLauncher(nullptr);
}

// Returning to the sample menu loads its scene again: its hub, game services and
// exit pop-up must not come out of it twice (each back key counts them).
TEST_F(BackKeyScenes, OpeningTheSampleMenuAgainKeepsOneSetOfServices) {
    EXPECT_EQ(play({"--scene", "MenuSample"}, {waitFor("MenuSample"), load("PushController"), waitFor("PushController"),
                                               back(true), load("MenuSample"), waitFor("MenuSample"), back(false),
                                               back(true)}),
              "");
}
