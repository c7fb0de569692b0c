/*
 * Taps the menu scene's buttons through the fixture, steps the world, and reads the result back
 * from visible pages, label texts, preferences, statics and the log. The first test is a table
 * whose rows share one set of preferences and run in order, so a later row may build on what an
 * earlier one bought or switched. The others follow single subjects: level locks, theme scenes,
 * music, showroom objects, browsing and buying. Values a page reads when it opens are stored
 * before that page is shown.
 */
#include <functional>

#include "MenuSceneFixture.h"
#include "audio/SoundManager.h"
#include "menu/Truckpresentation.h"
#include "platform/audio/AudioListener.h"

namespace {

using Pages = std::vector<std::string>;

TEST_F(MenuSceneTest, EveryButtonOfTheMenuPagesDoesWhatItSays) {
    openMenu();
    EXPECT_EQ(visible(), (Pages{"MenuPage"})) << "a start without a level behind it opens the main menu";
    // Exactly the price of truck 1, so the BuyButton row further down can pay for it and end at 0.
    StoreManager::SET_COINS(5000);

    // One click: from brings up the starting page, button is a path for at(), and after lists the
    // pages expected on screen in the order visible() reports them. A null logLine or an empty
    // check skips that part.
    struct Row {
        std::function<void(UIManager&)> from;
        const char* button;
        Pages after;
        const char* logLine = nullptr;        // written by the click
        std::function<void()> check = {};
    };
    auto menu = [](UIManager& ui) { ui.ShowMenu(); };
    auto settings = [](UIManager& ui) { ui.ShowSettings(); };
    auto showroom = [](UIManager& ui) { ui.ShowUpgrade(); };
    auto levels = [](UIManager& ui) { ui.ShowLevelSelect(); };
    // The menu is shown first so that the store lies over it; closing the store must then leave
    // MenuPage alone on screen.
    auto storeOverMenu = [](UIManager& ui) {
        ui.ShowMenu();
        ui.ShowStore();
    };
    auto& prefs = eng::Preferences::instance();
    const Row rows[] = {
        {menu, "MenuPage/PlayButton", {"UpgradePage"}},
        {menu, "MenuPage/SettingsButton", {"SettingsPage"}},
        {menu, "MenuPage/StoreButton", {"MenuPage", "StorePage"}},
        {menu, "MenuPage/MoreGamesButton", {"MenuPage"}, "pls write more games code here"},
        {menu, "MenuPage/AchievementsButton", {"MenuPage"}, "code for Achivement"},
        {menu, "MenuPage/LeaderboardButton", {"MenuPage"}, "code for leader board "},
        {settings, "SettingsPage/SoundButton", {"SettingsPage"}, "Code for OnSoundClick :::",
         [&] {
             // This tap turns the sound off and the next row's tap turns it on again, so the two
             // SoundButton rows have to stay in this order.
             EXPECT_EQ(prefs.getString(StoreManager::ISPLAYING_SOUND), "false");
             EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
         }},
        {settings, "SettingsPage/SoundButton", {"SettingsPage"}, nullptr,
         [&] { EXPECT_EQ(prefs.getString(StoreManager::ISPLAYING_SOUND), "true"); }},
        {settings, "SettingsPage/ShareButton", {"SettingsPage"}, "Code for OnShareClick"},
        {settings, "SettingsPage/StoreButton", {"SettingsPage", "StorePage"}},
        {settings, "SettingsPage/BackButton", {"MenuPage"}},
        {settings, "SettingsPage/HomeButton", {"MenuPage"}},
        {settings, "SettingsPage/MoreGamesButton", {"SettingsPage"}, "pls write more games code here"},
        {storeOverMenu, "StorePage/BackButton", {"MenuPage"}},
        {storeOverMenu, "StorePage/HomeButton", {"MenuPage"}},
        {storeOverMenu, "StorePage/MoreGamesButton", {"MenuPage", "StorePage"}, "pls write more games code here"},
        {showroom, "UpgradePage/HomeButton", {"MenuPage"}},
        {showroom, "UpgradePage/BackButton", {"MenuPage"}},
        {showroom, "UpgradePage/GoButton", {"SelectLevelPage"}},
        {showroom, "UpgradePage/StoreButton", {"UpgradePage", "StorePage"}},
        {showroom, "UpgradePage/EarnCoinsButton", {"UpgradePage"}, "Code OnEarnCoinsClick"},
        {showroom, "UpgradePage/MoreGamesButton", {"UpgradePage"}, "pls write more games code here"},
        {showroom, "UpgradePage/NextButton", {"UpgradePage"}, nullptr,
         [&] {
             // The fixture starts CurrentTruck at 1, but opening the showroom sets it to 0, so one
             // step forward gives 1.
             EXPECT_EQ(UpgradePage::CurrentTruck, 1);
             EXPECT_EQ(text("BuyButton/Label"), "$ 5000");
         }},
        {showroom, "UpgradePage/BuyButton", {"UpgradePage"}, nullptr,
         [&] {
             // Buys the truck the NextButton row selected: 5000 coins less the price of 5000
             // leaves 0. Preference keys count from one, so truck 1 is stored as "Bike2".
             EXPECT_EQ(StoreManager::GET_COINS(), 0);
             EXPECT_EQ(prefs.getString("Bike2"), "Unlock");
             EXPECT_EQ(at("UpgradePage/BuyButton")->activeSelf(), false);
         }},
        {levels, "SelectLevelPage/HomeButton", {"MenuPage"}},
        {levels, "SelectLevelPage/BackButton", {"UpgradePage"}},
        {levels, "SelectLevelPage/StoreButton", {"SelectLevelPage", "StorePage"}},
        {levels, "SelectLevelPage/EarnCoinsButton", {"SelectLevelPage"}, "Code OnEarnCoinsClick"},
        {levels, "SelectLevelPage/MoreGamesButton", {"SelectLevelPage"}, "pls write more games code here"},
        {levels, "SelectLevelPage/Level2", {"SelectLevelPage"}, nullptr,
         [&] { EXPECT_FALSE(scenes.loadPending()) << "level 2 is still locked"; }},
        {levels, "SelectLevelPage/Level1", {"LoadingPage"}, "CurrentLevel:=1",
         [&] { EXPECT_EQ(scenes.activeScene().name, "theme_01"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // The Level1 row leaves the menu for theme_01, so a row placed after it needs the menu
        // loaded again.
        if (scenes.activeScene().name != "UI") openMenu();
        row.from(ui());
        frames(2);
        // The browse buttons wait out the truck's drive-in before the next click.
        seconds(1.3f);
        // Capturing starts after the page has been set up, so a matching line must come from the
        // tap and not from opening the page.
        eng::Log::Capture log;
        tap(row.button);
        // Pages are compared only while the menu scene is active; once a tap has changed the
        // scene, the row's check tells whether it went to the right place.
        if (scenes.activeScene().name == "UI") EXPECT_EQ(visible(), row.after);
        if (row.logLine) EXPECT_TRUE(log.containsAny(row.logLine)) << log.dump();
        if (row.check) row.check();
    }
}

// The stored counter is the highest open level. With 5 stored, tile 5 is open because 5 > 5 is
// false, and tile 6 is locked. With 40 stored, none of the 15 tiles is locked.
TEST_F(MenuSceneTest, LevelTilesShowTheUnlockCounterAndStartOnlyOpenLevels) {
    struct Case {
        int stored;  // 0: no key yet
        int open;
    };
    for (const Case c : {Case{0, 1}, Case{5, 5}, Case{15, 15}, Case{40, 15}}) {
        SCOPED_TRACE(c.stored);
        // Clearing makes the 0 case run without the key. The counter is written before openMenu so
        // that the newly loaded scene starts from it.
        eng::Preferences::instance().deleteAll();
        if (c.stored) eng::Preferences::instance().setInt(StoreManager::LEVELS_UNLOCK, c.stored);
        openMenu();
        ui().ShowLevelSelect();
        frames(1);
        // A missing counter reads back as 1 once the page has been shown, while a stored one is
        // left alone: 40 stays 40 and is not cut down to 15.
        EXPECT_EQ(eng::Preferences::instance().getInt(StoreManager::LEVELS_UNLOCK), c.stored ? c.stored : 1);
        for (int n = 1; n <= 15; ++n) {
            const std::string tile = "SelectLevelPage/Levels/Level" + std::to_string(n);
            EXPECT_EQ(text(tile + "/levelnumber"), "LEVEL  " + std::to_string(n));
            // The lock is judged by the image's enabled flag, not by whether its object is active.
            EXPECT_EQ(at(tile + "/Lock")->getComponent<eng::UiImage>()->enabled(), n > c.open) << "level " << n;
        }
    }
    // Level 5 plays in the second gameplay scene; until that scene is built the click stays put.
    eng::Log::Capture log;
    // The last case left the counter at 40, so level 5 is unlocked and only the build list can
    // hold the click back.
    SelectlevelPage::Obj->OnLevelClick(5);
    EXPECT_EQ(SelectlevelPage::Obj->sceneOfLevel(5), "theme_02");
    // A negative index means the scene is not in the build list. Both outcomes are accepted, so
    // the test holds before and after theme_02 is added.
    if (scenes.buildIndexOf("theme_02") < 0) {
        EXPECT_EQ(visible(), (Pages{"SelectLevelPage"}));
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "not in the build list")) << log.dump();
    } else {
        EXPECT_TRUE(scenes.loadPending());
        EXPECT_EQ(SelectlevelPage::CurrentLevel, 5);
    }
}

// The expected scenes repeat every three levels, by the remainder of level - 1 divided by 3. Level
// 14 gives 13, remainder 1, hence theme_02; level 15 gives remainder 2, hence theme_03.
TEST_F(MenuSceneTest, LevelsPlayInTheirThemeScene) {
    const std::pair<int, const char*> table[] = {{1, "theme_01"}, {4, "theme_01"}, {13, "theme_01"}, {2, "theme_02"},
                                                 {5, "theme_02"}, {14, "theme_02"}, {3, "theme_03"}, {15, "theme_03"}};
    for (auto [level, scene] : table) EXPECT_EQ(SelectlevelPage::sceneOfLevel(level), scene) << level;
}

// Regression: the menu scene once shipped without a sound manager and was silent.
TEST_F(MenuSceneTest, TheMenuSceneStartsItsMusicOnItsFirstFrame) {
    openMenu();
    // Fatal, because the next line dereferences the pointer.
    ASSERT_TRUE(SoundManager::staticscript_soundMgr);
    const SoundManager& sounds = *SoundManager::staticscript_soundMgr;
    ASSERT_TRUE(sounds.audio_menu);
    EXPECT_TRUE(sounds.audio_menu->isPlaying());
    EXPECT_TRUE(sounds.audio_btn) << "menu buttons click through the scene's sound manager";
}

TEST_F(MenuSceneTest, ShowroomSetCameraAndLightFollowThePage) {
    openMenu();
    // A hidden object is not found by world.find, so null stands for "not on screen" throughout
    // this test.
    eng::GameObject* set = world.find("ShowroomSet");
    EXPECT_EQ(set, nullptr) << "hidden with the main menu";
    ui().ShowUpgrade();
    frames(1);
    ASSERT_NE(world.find("ShowroomSet"), nullptr);
    EXPECT_NE(world.find("ShowroomCamera"), nullptr);
    EXPECT_NE(world.find("ShowroomLight"), nullptr);
    ui().ShowLevelSelect();
    frames(1);
    EXPECT_EQ(world.find("ShowroomSet"), nullptr);
    EXPECT_EQ(world.find("ShowroomCamera"), nullptr);
    EXPECT_NE(world.find("ShowroomLight"), nullptr) << "the light stays on once the showroom was open";
}

TEST_F(MenuSceneTest, BrowsingWrapsKeepsTheShownTruckAndHoldsTheButtonsWhileItDrivesIn) {
    openMenu();
    ui().ShowUpgrade();
    frames(2);
    Truckpresentation& carousel = *Truckpresentation::Obj;
    // The fixture sets CurrentTruck to 1, so a 0 here shows that opening the showroom reset it.
    EXPECT_EQ(UpgradePage::CurrentTruck, 0) << "the carousel starts on truck 0";
    EXPECT_EQ(eng::Preferences::instance().getString("Bike1"), "Unlock");
    EXPECT_EQ(eng::Preferences::instance().getString("Bike10"), "Lock");
    EXPECT_FALSE(at("UpgradePage/BuyButton")->activeSelf()) << "truck 0 is owned";

    // Collects the indexes of the active trucks. Comparing with a one-element list also fails when
    // the previous truck was left visible.
    auto shown = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < carousel.Trucks.size(); ++i)
            if (carousel.Trucks[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    };
    // heldFor is how many seconds the browse buttons stay disabled after the tap. A null label
    // means the truck is owned and BuyButton is hidden.
    struct Step {
        const char* button;
        float heldFor;
        int truck;
        const char* label;
    };
    // Going back from truck 0 wraps to 9, going on from 9 wraps to 0, and one more step reaches
    // truck 1, which the rest of the test uses.
    for (const Step s : {Step{"UpgradePage/PrevButton", 1.0f, 9, "$ 150000"}, Step{"UpgradePage/NextButton", 1.2f, 0, nullptr},
                         Step{"UpgradePage/NextButton", 1.2f, 1, "$ 5000"}}) {
        SCOPED_TRACE(s.button);
        tap(s.button);
        EXPECT_EQ(UpgradePage::CurrentTruck, s.truck);
        EXPECT_EQ(shown(), (std::vector<int>{s.truck}));
        EXPECT_FALSE(carousel.nextbtn->interactable);
        EXPECT_FALSE(carousel.prevbtn->interactable);
        // tap() has already run three frames, 0.05 s. For a hold of 1.0 s, 0.9 s more makes 0.95
        // s, still held; the 0.15 s below makes 1.10 s, past the end.
        seconds(s.heldFor - 0.1f);
        EXPECT_FALSE(carousel.nextbtn->interactable);
        seconds(0.15f);
        EXPECT_TRUE(carousel.nextbtn->interactable);
        EXPECT_TRUE(carousel.prevbtn->interactable);
        EXPECT_EQ(at("UpgradePage/BuyButton")->activeSelf(), s.label != nullptr);
        if (s.label) EXPECT_EQ(text("BuyButton/Label"), s.label);
    }
    // The truck has come to rest on the stand.
    EXPECT_NEAR(carousel.Trucks[1]->transform().localPosition().x, 0.0f, 1e-3f);

    // Too few coins: nothing changes. Going on keeps the shown truck, owned or not.
    StoreManager::SET_COINS(4999);
    // One coin short of the 5000 price, which checks the edge of the comparison.
    tap("UpgradePage/BuyButton");
    EXPECT_EQ(StoreManager::GET_COINS(), 4999);
    EXPECT_EQ(eng::Preferences::instance().getString("Bike2"), "Lock");
    ui().ShowLevelSelect();
    EXPECT_EQ(UpgradePage::CurrentTruck, 1);

    // Back from a level, the showroom opens again, on truck 0.
    UIManager::isfromingame = true;
    // Loading the scene uses up the flag: it selects the showroom instead of the main menu and is
    // false afterwards, so the following start is a normal one.
    openMenu();
    EXPECT_EQ(visible(), (Pages{"UpgradePage"}));
    EXPECT_FALSE(UIManager::isfromingame);
    EXPECT_EQ(UpgradePage::CurrentTruck, 0);
}

TEST_F(MenuSceneTest, BuyingShowsTheNewBalanceAtOnce) {
    openMenu();
    StoreManager::SET_COINS(5000);
    ui().ShowUpgrade();
    frames(2);
    tap("UpgradePage/NextButton");
    // Outlasts the 1.2 s hold after NextButton, so the purchase is tapped with the truck at rest.
    seconds(1.3f);
    EXPECT_EQ(text("UpgradePage/CoinsPanel/Value"), "5000");
    EXPECT_EQ(text("UpgradePage/TruckCard/State"), "PRICE 5000");
    tap("UpgradePage/BuyButton");
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    // The badge is the scene's shared wallet display, which the purchase refreshes.
    EXPECT_EQ(text("UpgradePage/CoinsPanel/Value"), "0");
    EXPECT_EQ(text("UpgradePage/TruckCard/State"), "OWNED");
}

}  // namespace
