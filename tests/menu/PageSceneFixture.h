/*
 * Holds a scene as inline JSON in which one UIManager refers to fourteen page objects, and the
 * fixture that loads it and watches the pages. A test calls addScene() to write the text to a
 * temporary file and register it, then open() to load it and run the first frame. After that,
 * pageJournal() collects the names of objects as they are hidden, while shown() and visiblePages()
 * tell what is on now. Buttons are invoked directly through click(), without touch input, and time
 * passes only through frames() and seconds().
 */
#pragma once
// A scene with the page switcher and the full set of pages, loaded from scene
// text as the game's scenes are, on a fresh world, clock, store and set of
// process-wide flags.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "menu/Coinsshow.h"
#include "ingame_ui/LevelCompletePage.h"
#include "ingame_ui/LevelFailPage.h"
#include "ingame_ui/PausePage.h"
#include "ingame_ui/ResumePage.h"
#include "ingame_ui/TaskPage.h"
#include "crane/MoveCrane.h"
#include "levels/IngameManager.h"
#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "menu/MenuPage.h"
#include "menu/SettingsPage.h"
#include "menu/StorePage.h"
#include "menu/UIManager.h"
#include "menu/loadingpage.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"

using Pages = std::vector<std::string>;

// A function-local static in an inline function is one object for the whole program, so
// CloseRecorder and tests in different source files share the same list. It outlives a single
// test, which is why both the constructor and open() empty it.
inline std::vector<std::string>& pageJournal() {
    static std::vector<std::string> j;
    return j;
}

// Notes the name of its object whenever that object is hidden.
class CloseRecorder : public eng::Component {
public:
    // Entries stand in the order in which the objects were hidden, and an object hidden twice is
    // listed twice. Tests can therefore check the order of closing as well as the final state.
    void onDisable() override { pageJournal().push_back(gameObject().name()); }
};

// Scene text names component types by string, so CloseRecorder has to be registered before a scene
// using it is loaded. The constructor calls this for each test, but the static initialiser runs
// once per process, so the class is registered a single time.
inline void registerPageFixtureClasses() {
    static const bool done = [] {
        eng::ClassBuilder<CloseRecorder>("CloseRecorder");
        return true;
    }();
    (void)done;
}

// An object's "id" is what "ref" entries point to, while its "name" is what the fixture's lookups
// use: the object with id "fail" is found as "LevelFail". Twelve of the fourteen pages start
// inactive; Loading and Instructions carry no such flag. Each page has a CloseRecorder, the
// Switcher has none. Choice2 passes 1 to OnSelectGoodsClick, because the goods are counted from
// zero. A page added here must also go into the list in visiblePages() to be reported there.
inline const char* kPageScene = R"({ "objects": [
  { "name": "Switcher", "components": [ { "type": "UIManager",
      "_menupage": {"ref": "menu"}, "_levelfail": {"ref": "fail"}, "_levelcomplete": {"ref": "complete"},
      "_storepage": {"ref": "store"}, "_settingsPage": {"ref": "settings"}, "_pausepage": {"ref": "pause"},
      "_resumepage": {"ref": "resume"}, "_selectlevelpage": {"ref": "select"}, "_upgradepage": {"ref": "upgrade"},
      "_ingameui": {"ref": "ingame"}, "_taskpage": {"ref": "task"}, "_loadingage": {"ref": "loading"},
      "_helppage": {"ref": "help"}, "Instructions": {"ref": "instructions"} } ] },
  { "name": "Menu", "id": "menu", "active": false,
    "components": [ { "type": "MenuPage", "TotalCoins": {"ref": "menuCoins"} }, { "type": "CloseRecorder" } ],
    "children": [ { "name": "Coins", "id": "menuCoins", "components": [ { "type": "Text" } ] } ] },
  { "name": "LevelFail", "id": "fail", "active": false,
    "components": [ { "type": "LevelFailPage", "TotalCoins": {"ref": "failCoins"}, "FailTetx": {"ref": "failText"} },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "Coins", "id": "failCoins", "components": [ { "type": "Text" } ] },
                  { "name": "Reason", "id": "failText", "components": [ { "type": "Text", "text": "LEVEL FAILED" } ] } ] },
  { "name": "LevelComplete", "id": "complete", "active": false,
    "components": [ { "type": "LevelCompletePage", "LevelScore": {"ref": "score"}, "CoinsEarned": {"ref": "earned"},
                      "TotalCoins": {"ref": "completeCoins"}, "TotalScoreTxt": {"ref": "totScore"} },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "Score", "id": "score", "components": [ { "type": "Text" } ] },
                  { "name": "Earned", "id": "earned", "components": [ { "type": "Text" } ] },
                  { "name": "Coins", "id": "completeCoins", "components": [ { "type": "Text" } ] },
                  { "name": "TotalScore", "id": "totScore", "components": [ { "type": "Text" } ] } ] },
  { "name": "Store", "id": "store", "active": false,
    "components": [ { "type": "StorePage", "TotalCoins": {"ref": "storeCoins"} }, { "type": "CloseRecorder" } ],
    "children": [ { "name": "Coins", "id": "storeCoins", "components": [ { "type": "Text" } ] },
                  { "name": "Back", "components": [ { "type": "Button", "onClick": [
                      { "target": {"ref": "store"}, "method": "OnBackClick" } ] } ] } ] },
  { "name": "Settings", "id": "settings", "active": false,
    "components": [ { "type": "SettingsPage", "TotalCoins": {"ref": "settingsCoins"}, "SoundImg": {"ref": "settingsSound"},
                      "SoundOn": "ui/sound_on.png", "SOundOff": "ui/sound_off.png" },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "Coins", "id": "settingsCoins", "components": [ { "type": "Text" } ] },
                  { "name": "Sound", "id": "settingsSound", "components": [ { "type": "Image" } ] } ] },
  { "name": "Pause", "id": "pause", "active": false,
    "components": [ { "type": "PausePage", "SoundImg": {"ref": "pauseSound"},
                      "SoundOn": "ui/sound_on.png", "SOundOff": "ui/sound_off.png" },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "Sound", "id": "pauseSound", "components": [ { "type": "Image" } ] },
                  { "name": "Store", "components": [ { "type": "Button", "onClick": [
                      { "target": {"ref": "pause"}, "method": "OnStoreClick" } ] } ] },
                  { "name": "Back", "components": [ { "type": "Button", "onClick": [
                      { "target": {"ref": "pause"}, "method": "OnBackClick" } ] } ] } ] },
  { "name": "Resume", "id": "resume", "active": false,
    "components": [ { "type": "ResumePage", "WatchVideoButton": {"ref": "watch"}, "FillImage": {"ref": "ring"} },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "WatchVideo", "id": "watch", "components": [ { "type": "Button" } ] },
                  { "name": "Ring", "id": "ring", "components": [ { "type": "Image", "fillMethod": "Radial360" } ] } ] },
  { "name": "SelectLevel", "id": "select", "active": false,
    "components": [ { "type": "SelectlevelPage" }, { "type": "CloseRecorder" } ] },
  { "name": "Upgrade", "id": "upgrade", "active": false,
    "components": [ { "type": "UpgradePage" }, { "type": "CloseRecorder" } ] },
  { "name": "Ingame", "id": "ingame", "active": false,
    "components": [ { "type": "IngameUI" }, { "type": "CloseRecorder" } ] },
  { "name": "Task", "id": "task", "active": false,
    "components": [ { "type": "TaskPage",
        "Amount1": {"ref": "amount1"}, "Amount2": {"ref": "amount2"}, "Amount3": {"ref": "amount3"},
        "goods1": {"ref": "name1"}, "goods2": {"ref": "name2"}, "goods3": {"ref": "name3"},
        "SelectMark1": {"ref": "mark1"}, "SelectMark2": {"ref": "mark2"}, "SelectMark3": {"ref": "mark3"},
        "GoodsImg": [ {"ref": "img1"}, {"ref": "img2"}, {"ref": "img3"} ],
        "Goods_1_sprite": ["goods/trunk.png", "goods/sintex.png", "goods/trunk2.png"],
        "Goods_2_sprite": ["goods/container.png", "goods/oildrum.png", "goods/sintex2.png"],
        "Goods_3_sprite": ["goods/car.png", "goods/cylinders.png", "goods/boxes.png"] },
      { "type": "CloseRecorder" } ],
    "children": [ { "name": "Amount1", "id": "amount1", "components": [ { "type": "Text" } ] },
                  { "name": "Amount2", "id": "amount2", "components": [ { "type": "Text" } ] },
                  { "name": "Amount3", "id": "amount3", "components": [ { "type": "Text" } ] },
                  { "name": "Name1", "id": "name1", "components": [ { "type": "Text" } ] },
                  { "name": "Name2", "id": "name2", "components": [ { "type": "Text" } ] },
                  { "name": "Name3", "id": "name3", "components": [ { "type": "Text" } ] },
                  { "name": "Choice2", "components": [ { "type": "Button", "onClick": [
                      { "target": {"ref": "task"}, "method": "OnSelectGoodsClick", "argument": "Int", "intValue": 1 } ] } ] },
                  { "name": "Continue", "components": [ { "type": "Button", "onClick": [
                      { "target": {"ref": "task"}, "method": "OnContinueClick" } ] } ] },
                  { "name": "Mark1", "id": "mark1" }, { "name": "Mark2", "id": "mark2" }, { "name": "Mark3", "id": "mark3" },
                  { "name": "Img1", "id": "img1", "components": [ { "type": "Image" } ] },
                  { "name": "Img2", "id": "img2", "components": [ { "type": "Image" } ] },
                  { "name": "Img3", "id": "img3", "components": [ { "type": "Image" } ] } ] },
  { "name": "Loading", "id": "loading", "components": [ { "type": "loadingpage" }, { "type": "CloseRecorder" } ] },
  { "name": "Help", "id": "help", "active": false,
    "components": [ { "type": "Help", "Tittel": {"ref": "helpTitle"}, "HelpText": {"ref": "helpText"} },
                    { "type": "CloseRecorder" } ],
    "children": [ { "name": "Title", "id": "helpTitle", "components": [ { "type": "Text" } ] },
                  { "name": "Text", "id": "helpText", "components": [ { "type": "Text" } ] } ] },
  { "name": "Instructions", "id": "instructions", "components": [ { "type": "CloseRecorder" } ] }
] })";

// Each test gets a new fixture object and with it a new world, but the statics, preferences and
// services it touches belong to the process. The constructor therefore sets them to known values,
// and the destructor undoes what could disturb other fixtures.
class PageTest : public ::testing::Test {
public:
    PageTest() {
        registerPageFixtureClasses();
        eng::Log::setStderrEnabled(false);
        eng::AudioListener::setVolume(1);
        audio = std::make_unique<eng::AudioDevice>(silentAudio());
        eng::Time::reset();
        dir = testsupport::makeTempDir("pages");
        // The directory has to exist first. With a file of its own, the test starts without coins,
        // unlocks or sound settings from elsewhere.
        eng::Preferences::instance().open(dir / "prefs.json");
        UIManager::isfromingame = false;
        IngameManager::IsLevelComplete = false;
        IngameManager::IsLevelFail = false;
        // The level state below is static, so an empty tank or an expired timer from one test
        // would otherwise still hold in the next. Fuel starts at 100 and the flags at false, so no
        // failure reason is set when a scene opens.
        IngameManager::FineAmount = 0;
        IngameManager::FuelAmount = 100;
        IngameManager::isoutofFuel = false;
        IngameManager::isGoodsFallDown = false;
        IngameManager::isTimeUP = false;
        IngameManager::isGamePaused = false;
        LevelCompletePage::TotScore = 0;
        SelectlevelPage::CurrentLevel = 1;
        MoveCrane::goodsIndex = 0;
        // The quit request sits in a process-wide service. It is withdrawn here and again in the
        // destructor, so a test about quitting cannot affect its neighbours.
        eng::AppServices::instance().cancelQuit();
        pageJournal().clear();
    }
    // The body runs before the members are destroyed, so the world and its scene still exist
    // during this cleanup. Preferences are emptied before the directory that holds their file is
    // removed.
    ~PageTest() override {
        eng::Preferences::instance().deleteAll();
        std::filesystem::remove_all(dir);
        eng::AppServices::instance().cancelQuit();
        eng::Time::reset();
        eng::AudioListener::setVolume(1);
        eng::Log::setStderrEnabled(true);
    }

    // Static and returned by value, so the constructor can build the device in a single
    // expression; forceSilent is the one setting changed from the defaults.
    static eng::AudioDevice::Settings silentAudio() {
        eng::AudioDevice::Settings s;
        s.forceSilent = true;
        return s;
    }

    // Adds a scene holding the page set (or the given text) to the build list.
    void addScene(const std::string& name, const std::string& text = kPageScene) {
        // The file is named after the scene, so addScene("A") writes A.json in the test's
        // directory. Adding the same name again replaces the earlier text, which makes distinct
        // names necessary for tests that move between scenes.
        const std::filesystem::path file = dir / (name + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the scene can be loaded.
        std::ofstream(file) << text;
        scenes.addScene(name, file.string());
    }
    // Loads the scene now and runs its first frame.
    void open(const std::string& name) {
        // The name must have been added with addScene() before. On failure the assertion leaves
        // only this helper, and the calling test continues.
        ASSERT_TRUE(scenes.loadNow(name)) << name;
        frames(1);
        // Drops whatever was hidden while the scene loaded and ran its first frame, so the journal
        // shows only what the test itself causes.
        pageJournal().clear();
    }
    // The step can be enlarged to cover a long wait in few frames: frames(10, 0.5f) passes 5 game
    // seconds in 10 updates. Code that acts once per frame then runs only ten times.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    // Game seconds at 60 frames a second.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    template <class T>
    T* page() const {
        return world.findObjectOfType<T>(true);
    }
    eng::GameObject* object(const std::string& name) const {
        // Compares root objects only. Names such as "Coins" occur below several pages, so children
        // are reached through their page, as text() and click() do. Null means there is no such
        // root.
        for (eng::GameObject* root : world.roots())
            if (root->name() == name) return root;
        return nullptr;
    }
    // Also false when no root has that name, so a mistyped name reads as hidden. The object's own
    // flag is enough here, since a root has no parent that could hide it.
    bool shown(const std::string& name) const {
        eng::GameObject* o = object(name);
        return o && o->activeSelf();
    }
    // The pages and overlays of the scene that are visible, in scene order.
    std::vector<std::string> visiblePages() const {
        // Serves as a filter and leaves out roots such as Switcher; the order of the result comes
        // from world.roots(). The names must match those in kPageScene exactly.
        static const Pages all{"Menu", "LevelFail", "LevelComplete", "Store", "Settings", "Pause", "Resume",
                               "SelectLevel", "Upgrade", "Ingame", "Task", "Loading", "Help", "Instructions"};
        std::vector<std::string> out;
        for (eng::GameObject* root : world.roots())
            if (root->activeSelf() && std::find(all.begin(), all.end(), root->name()) != all.end())
                out.push_back(root->name());
        return out;
    }
    std::string text(const std::string& path) const {
        // Splits at the first slash: "Task/Name2" takes the root "Task" and looks for "Name2" in
        // it. The page may be hidden, since its active state is not checked.
        const size_t slash = path.find('/');
        eng::GameObject* root = object(path.substr(0, slash));
        eng::GameObject* o = root ? root->find(path.substr(slash + 1)) : nullptr;
        eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
        // The marker names the path, so a failed comparison shows which lookup went wrong instead
        // of crashing on a null pointer.
        return t ? t->text : "<no text " + path + ">";
    }
    // Needs an opened scene, because UIManager::Obj is dereferenced without a check.
    UIManager& ui() const { return *UIManager::Obj; }
    // A click on the button at "Page/Button", as a finger would give it.
    void click(const std::string& path) const {
        const size_t slash = path.find('/');
        // The page before the slash has to exist, as the result of object() is used at once.
        // Whether the page or button is visible is not checked, so a test that depends on it
        // should ask shown() first.
        eng::GameObject* o = object(path.substr(0, slash))->find(path.substr(slash + 1));
        ASSERT_NE(o, nullptr) << path;
        // The handlers run inside this call and no frame is stepped. Effects that need time, such
        // as a scene change or a countdown, call for frames() afterwards.
        o->getComponent<eng::Button>()->invokeClick();
    }

    std::filesystem::path dir;
    // scenes is constructed from this world, so the world must stay declared above it. Members are
    // destroyed in reverse order: the audio device first, then the scene manager, then the world.
    eng::World world;
    eng::SceneManager scenes{world};
    std::unique_ptr<eng::AudioDevice> audio;
};
