/*
 * Gives a test its own world, scene manager, silent audio device and preferences file, and resets
 * the process-wide state the menu depends on. A test calls openMenu() first, since ui() and the
 * path lookups need the loaded scene. tap() queues scripted input frames and steps the world to
 * play them, while frames() and seconds() let time pass. Results are read back with visible(),
 * at() and text().
 */
#pragma once
// The shipped menu scene "UI" on a world with the input, UI and tween modules
// and the game's own build list, driven the way a player drives it: fingers on
// the screen at the buttons' places.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "levels/IngameManager.h"
#include "menu/SelectlevelPage.h"
#include "menu/UIManager.h"
#include "menu/UpgradePage.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "state/StoreManager.h"
#include "support/TempDir.h"

class MenuSceneTest : public ::testing::Test {
protected:
    MenuSceneTest() {
        eng::Log::setStderrEnabled(false);
        eng::Time::reset();
        eng::Input::reset();
        eng::AudioListener::setVolume(1);
        eng::AudioDevice::Settings silent;
        silent.forceSilent = true;
        audio = std::make_unique<eng::AudioDevice>(silent);
        dir = testsupport::makeTempDir("menu");
        // A file in the test's own directory keeps saved coins, locks and settings of other runs
        // out.
        eng::Preferences::instance().open(dir / "prefs.json");
        UIManager::isfromingame = false;
        IngameManager::IsLevelComplete = false;
        IngameManager::IsLevelFail = false;
        SelectlevelPage::CurrentLevel = 1;
        UpgradePage::CurrentTruck = 1;
        // The world keeps the module; this pointer lets tap() reach its input script.
        input = world.addModule<eng::InputModule>();
        world.addModule<eng::UiModule>();
        world.addModule<eng::TweenModule>();
        world.addModule<eng::PhysicsModule>();  // a level's scene may follow
        eng::Templates::setDirectory(std::string(TRUCKGAME_ASSET_DIR) + "/templates");
        // EXPECT, because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(scenes.loadRegistry(TRUCKGAME_ASSET_DIR));
    }
    // This body runs before the members are destroyed, so the world still exists while the
    // preferences and the directory are removed.
    ~MenuSceneTest() override {
        eng::Preferences::instance().deleteAll();
        std::filesystem::remove_all(dir);
        eng::Input::reset();
        eng::Time::reset();
        eng::AudioListener::setVolume(1);
        eng::Log::setStderrEnabled(true);
    }

    // May be called again to reload the menu within a test. A failed load leaves only this helper;
    // the calling test goes on.
    void openMenu() {
        ASSERT_TRUE(scenes.loadNow("UI"));
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame, so 1.3 s is 78 frames even if the float product
    // falls just short of 78.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Depth first: a match deep inside an early child wins over a later sibling. The root itself
    // is not compared, and null means no match.
    static eng::GameObject* below(eng::GameObject* root, const std::string& name) {
        for (eng::GameObject* c : root->children()) {
            if (c->name() == name) return c;
            if (eng::GameObject* f = below(c, name)) return f;
        }
        return nullptr;
    }
    // "Page/Button" or "Page/Card/Label": each name is looked for anywhere below the one
    // before it, starting from the page on screen.
    eng::GameObject* at(const std::string& path) const {
        size_t slash = path.find('/');
        eng::GameObject* o = world.find(path.substr(0, slash));
        // A name that is not found turns o into null, which ends the walk and is returned.
        while (o && slash != std::string::npos) {
            const size_t next = path.find('/', slash + 1);
            // For "UpgradePage/TruckCard/State" the slashes are at 11 and 21, so the middle name
            // has 21 - 11 - 1 = 9 characters; the last name takes the rest.
            o = below(o, path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
            slash = next;
        }
        return o;
    }
    // A finger down on the middle of the button and up again a frame later.
    void tap(const std::string& path) {
        eng::GameObject* o = at(path);
        ASSERT_NE(o, nullptr) << path << " is not on screen";
        // at() also finds hidden objects below the first name, so being found is not enough.
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        auto* rt = o->getComponent<eng::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        eng::UiRect r = rt->screenRect();
        eng::ScriptedFrame down;
        down.touches = {{1, eng::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}}};
        input->script().push(down);
        // An empty frame lifts the finger. The three steps below play both scripted frames and one
        // more.
        input->script().push({});
        frames(3);
    }
    // The menu scene's switchable pages on screen.
    std::vector<std::string> visible() const {
        // This order is the order of the result, whichever page opened first, so expected lists
        // must follow it.
        static const char* pages[] = {"MenuPage",      "SettingsPage", "SelectLevelPage", "UpgradePage",
                                      "PausePage",     "ContinuePage", "LevelCompletePage", "LevelFailPage",
                                      "StorePage",     "LoadingPage"};
        std::vector<std::string> out;
        for (const char* p : pages)
            if (eng::GameObject* o = world.find(p)) out.push_back(o->name());
        return out;
    }
    std::string text(const std::string& path) const {
        eng::GameObject* o = at(path);
        auto* t = o ? o->getComponent<eng::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    UIManager& ui() const { return *UIManager::Obj; }

    std::filesystem::path dir;
    // Declared before scenes, which is built on it, and so destroyed after it.
    eng::World world;
    eng::SceneManager scenes{world};
    eng::InputModule* input = nullptr;
    std::unique_ptr<eng::AudioDevice> audio;
};
