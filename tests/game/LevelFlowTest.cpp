// Level 1 played headless through the autopilot, as the game binary plays it. After
// every frame the test notes which steps of docs/level-flow.md have become visible,
// and when; they must show in the order the document tells them. Steps that land in
// the same frame are noted in the order they are checked, which is the document's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cameras/StartCam.h"
#include "crane/MoveCrane.h"
#include "game/Autopilot.h"
#include "game/LevelChoice.h"
#include "ingame_ui/LevelCompletePage.h"
#include "ingame_ui/TaskPage.h"
#include "levels/IngameManager.h"
#include "levels/IngameUI.h"
#include "levels/LevelManagerScript.h"
#include "menu/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameRunner.h"
#include "state/StoreManager.h"

namespace {

// A step and the game time in seconds of the first frame in which it held.
struct Seen {
    std::string step;
    double at;
};

// False for a null component, so a page that does not exist yet counts as closed.
bool active(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// The chosen goods item, or one of its pieces, is no longer carried by the crane.
bool goodsReleased() {
    MoveCrane* crane = MoveCrane::Obj.get();
    // Without a crane, or with an index outside Goods, nothing counts as released.
    if (!crane || MoveCrane::goodsIndex < 0 || static_cast<size_t>(MoveCrane::goodsIndex) >= crane->Goods.size()) return false;
    eng::GameObject* item = crane->Goods[static_cast<size_t>(MoveCrane::goodsIndex)].get();
    if (!item) return false;
    // Released means the body is no longer kinematic; an object without a Rigidbody never counts.
    auto released = [](eng::GameObject* o) {
        auto* body = o->getComponent<eng::Rigidbody>();
        return body && !body->isKinematic;
    };
    if (released(item)) return true;
    // A choice can be a holder without a body of its own, so its direct children are looked at
    // too. One released piece is enough.
    for (eng::GameObject* piece : item->children())
        if (released(piece)) return true;
    return false;
}

// Searches the children at any depth, but does not test the object it is first called with.
bool carriesGoods(const eng::GameObject& o) {
    for (const eng::GameObject* child : o.children())
        if (child->compareTag("goods") || carriesGoods(*child)) return true;
    return false;
}

// Counts goods only once they are parented somewhere below the truck; merely resting on it is not
// enough.
bool goodsOnTheTruck() {
    LevelManagerScript* levels = LevelManagerScript::Instance.get();
    eng::GameObject* truck = levels ? levels->_goPlayerCar.get() : nullptr;
    return truck && carriesGoods(*truck);
}

TEST(LevelFlow, LevelOneRunsItsStepsInTheDocumentedOrder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("level-flow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.json").string();
    const std::string logFile = (dir / "game.log").string();
    const char* argv[] = {"truckgame", "--headless", "--scene", "theme_01", "--level", "1", "--autopilot",
                          "--prefs", prefs.c_str(), "--log", logFile.c_str()};

    std::vector<Seen> seen;
    // Keeps only the first time a step holds. Later frames cannot move or repeat it, even if its
    // condition turns false again.
    auto note = [&](const char* step, bool now) {
        for (const Seen& s : seen)
            if (s.step == step) return;
        if (now) seen.push_back({step, eng::Time::time()});
    };
    // Stays true once the brief has been seen. Without it "mission brief closed" would hold from
    // the first frame, before the brief had opened.
    bool briefOpened = false;
    int coinsBefore = 0;

    eng::GameRunner runner;
    std::unique_ptr<Autopilot> autopilot;
    runner.setGameSetup([&](eng::World&, eng::SceneManager&, const eng::CommandLine& cli) {
        // A failed ASSERT leaves only this lambda, not the test, so autopilot can still be null
        // after the run.
        ASSERT_EQ(LevelChoice::apply(cli), "");
        std::string error;
        autopilot = Autopilot::load(Autopilot::defaultRoute(TRUCKGAME_ASSET_DIR, 1), 1, error);
        ASSERT_TRUE(autopilot) << error;
        coinsBefore = StoreManager::GET_COINS();
        runner.setFrameHook([&](eng::World& world) {
            // Looked up again each frame, since these objects come and go during the run and may
            // be null.
            LevelManagerScript* levels = LevelManagerScript::Instance.get();
            IngameManager* run = IngameManager::Instance.get();
            StartCam* intro = StartCam::Obj.get();
            eng::GameObject* overlay = UIManager::Obj ? UIManager::Obj->Instructions.get() : nullptr;
            auto* animator = intro ? intro->getComponent<eng::Animator>() : nullptr;
            briefOpened = briefOpened || active(TaskPage::Obj.get());

            note("level set up", levels && levels->_goPlayerCar && levels->Goods);
            note("level run started", run && run->started());
            note("instruction overlay shown", overlay && overlay->activeSelf());
            // The overlay is also inactive before it is first shown; waiting for three noted steps
            // keeps that from counting as hidden.
            note("instruction overlay hidden", overlay && !overlay->activeSelf() && seen.size() >= 3);
            note("mission brief open", active(TaskPage::Obj.get()));
            note("intro camera playing", animator && animator->enabled());
            note("mission brief closed", briefOpened && !active(TaskPage::Obj.get()));
            note("goods released", goodsReleased());
            note("goods on the truck", goodsOnTheTruck());
            note("driving: intro off, in-game page", intro && !active(intro) && active(IngameUI::Obj.get()));
            note("level complete", IngameManager::IsLevelComplete);
            // Also holds for a level manager that has no truck yet, so the expected order relies
            // on the truck being there in the first frame that sees the manager.
            note("truck removed", levels && (!levels->_goPlayerCar || levels->_goPlayerCar->destroyPending()));
            note("level paid", active(LevelCompletePage::Obj.get()) && StoreManager::GET_COINS() > coinsBefore);
            // Runs after the notes, so whatever the autopilot does here is noted in the next frame
            // at the earliest.
            return autopilot->afterFrame(world);
        });
    });
    runner.run(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(autopilot ? autopilot->exitCode() : -1, 0) << (autopilot ? autopilot->summary() : "");

    // These names must match the note() calls letter for letter.
    const std::vector<std::string> order = {
        "level set up", "level run started", "instruction overlay shown", "instruction overlay hidden",
        "mission brief open", "intro camera playing", "mission brief closed", "goods released",
        "goods on the truck", "driving: intro off, in-game page", "level complete", "truck removed", "level paid"};
    std::string got;
    for (const Seen& s : seen) got += s.step + " @" + std::to_string(s.at) + "\n";
    // Has to stop the test on a mismatch, because the loop below indexes seen by the length of
    // order.
    ASSERT_EQ(seen.size(), order.size()) << got;
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seen[i].step, order[i]) << got;
    // Brief and intro close in the same click; the rest keep their spacing.
    auto at = [&](const std::string& step) {
        for (const Seen& s : seen)
            if (s.step == step) return s.at;
        return -1.0;
    };
    // The margin of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(at("instruction overlay hidden") - at("instruction overlay shown"), 4.0, 0.05) << got;
    EXPECT_NEAR(at("mission brief open") - at("level run started"), 5.0, 0.05) << got;
    // Exact equality works because both steps are noted in one frame and read the same clock
    // value.
    EXPECT_DOUBLE_EQ(at("mission brief closed"), at("intro camera playing")) << got;
    EXPECT_NEAR(at("goods released") - at("intro camera playing"), 5.0, 0.05) << got;  // 1 s, then the 4 s rope
    EXPECT_NEAR(at("driving: intro off, in-game page") - at("goods on the truck"), 1.0, 0.05) << got;
    EXPECT_DOUBLE_EQ(at("truck removed"), at("level complete")) << got;
    // Not reached when the step count was wrong, so the folder with the game log then stays
    // behind.
    std::filesystem::remove_all(dir);
}

}  // namespace
