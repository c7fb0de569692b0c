/*
 * Opens pages through UIManager in a level scene and in the menu scene, then reads back which
 * pages are visible. The checks cover which pages close when another opens, which overlays stay,
 * and where the ways out of a level land. Leaving a level can set a static flag that outlives the
 * scene: the menu scene reads and clears it in its first frame to choose between the showroom and
 * the main menu. A scene switch needs one frame to happen and a second for the new scene to pick
 * its page, which is why several tests step frames before they look.
 */
#include "PageSceneFixture.h"



TEST_F(PageTest, HideAllClosesTheElevenPagesInOrderAndLeavesTheOverlaysOpen) {
    addScene("theme_01");
    open("theme_01");
    // With the scene's roots switched on together, a page missing from hideAll's list would stay
    // visible and show up in the second check.
    for (eng::GameObject* root : world.roots()) root->setActive(true);
    pageJournal().clear();

    ui().hideAll();

    EXPECT_EQ(pageJournal(), (Pages{"Menu", "LevelComplete", "LevelFail", "SelectLevel", "Pause", "Resume", "Settings",
                                    "Store", "Upgrade", "Ingame", "Loading"}));
    EXPECT_EQ(visiblePages(), (Pages{"Task", "Help", "Instructions"}));
}

TEST_F(PageTest, ResultPageThatContradictsTheOutcomeChangesNothing) {
    struct Case {
        bool failed, completed;
        void (UIManager::*show)();
        const char* refused;
    };
    const Case cases[] = {
        {true, false, &UIManager::ShowLevelComplete, "LevelComplete"},
        {false, true, &UIManager::ShowLevelFail, "LevelFail"},
    };
    addScene("theme_01");
    for (const Case& c : cases) {
        open("theme_01");
        ui().ShowPause();
        IngameManager::IsLevelFail = c.failed;
        IngameManager::IsLevelComplete = c.completed;
        // The journal must be empty here, or entries from opening the pause page would count
        // against the refused call.
        pageJournal().clear();

        (ui().*c.show)();

        EXPECT_EQ(visiblePages(), (Pages{"Pause"})) << c.refused;
        EXPECT_TRUE(pageJournal().empty()) << c.refused;
        EXPECT_TRUE(IngameManager::isGamePaused) << c.refused;
    }
    // The outcome that was recorded still opens its own page.
    ui().ShowLevelComplete();
    // The last row left completed set and failed clear, so this page now agrees with the outcome.
    EXPECT_EQ(visiblePages(), (Pages{"LevelComplete"}));
}

TEST_F(PageTest, OverlaysStayOverThePageBelowAndCloseAllRemovesTheStore) {
    addScene("theme_01");
    open("theme_01");
    EXPECT_EQ(visiblePages(), (Pages{"Loading"})) << "the instruction overlay starts hidden";

    ui().ShowResume();
    EXPECT_EQ(visiblePages(), (Pages{"Resume", "Ingame"}));

    ui().ShowPause();
    ui().ShowStore();
    ui().ShowTask();
    // Pause was opened before the store, yet the store is listed first: the list does not follow
    // the order of opening.
    EXPECT_EQ(visiblePages(), (Pages{"Store", "Pause", "Task"}));

    page<StorePage>()->OnBackClick();
    EXPECT_EQ(visiblePages(), (Pages{"Pause", "Task"}));

    ui().ShowStore();
    ui().ShowIngame();
    EXPECT_EQ(visiblePages(), (Pages{"Ingame", "Task"})) << "ShowIngame leaves the mission brief open";
    ui().CloseTask();
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
}

TEST_F(PageTest, HelpPageStopsTheClockAndHoldsTheInstructionOverlay) {
    addScene("theme_01");
    open("theme_01");
    ui().ShowIngame();
    ui().ShowInstructions();
    EXPECT_TRUE(shown("Instructions"));
    // The overlay lasts about 4 s of game time. 3.5 s are used here, the 10 s under the help page
    // count for nothing, and 0.4 s more makes 3.9 s, so it goes during the last 0.2 s.
    seconds(3.5f);

    ui().ShowFuleStartHelp();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(visiblePages(), (Pages{"Ingame", "Help", "Instructions"}));
    seconds(10);
    EXPECT_TRUE(shown("Instructions")) << "game time stands still under the help page";

    ui().HideHelp();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    seconds(0.4f);
    EXPECT_TRUE(shown("Instructions"));
    seconds(0.2f);
    EXPECT_FALSE(shown("Instructions"));
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
}

TEST_F(PageTest, InstructionsOpenedOnTheLevelRunsFirstFrameAreNotHiddenBySwitcherStart) {
    // The level run opens the overlay from its own first frame; in the scene it
    // comes before the switcher, so its start runs first.
    std::string scene = kPageScene;
    const std::string run = R"({ "name": "Run", "components": [ { "type": "InstructionsAtStart" } ] },)";
    // Puts the extra object first in the scene's list; the trailing comma in its text joins it to
    // the object that followed the bracket.
    scene.insert(scene.find('[') + 1, run);
    struct InstructionsAtStart : eng::Component {
        void start() override { UIManager::Obj->ShowInstructions(); }
    };
    // The type name must be registered before the scene is loaded, because the scene text refers
    // to it.
    eng::ClassBuilder<InstructionsAtStart>("InstructionsAtStart");
    addScene("theme_01", scene);
    ASSERT_TRUE(scenes.loadNow("theme_01"));
    frames(1);
    EXPECT_TRUE(shown("Instructions"));
    seconds(4.1f);
    EXPECT_FALSE(shown("Instructions"));
}

TEST_F(PageTest, LoadingPageInTheSceneDataCoversUntilTheFirstCloseAll) {
    addScene("theme_01");
    ASSERT_TRUE(scenes.loadNow("theme_01"));
    EXPECT_TRUE(shown("Loading"));
    // The static pointer is already set after loading, before a frame has run.
    EXPECT_EQ(loadingpage::Obj.get(), page<loadingpage>());
    frames(3);
    EXPECT_TRUE(shown("Loading")) << "a gameplay scene leaves the choice of page to the level run";
    ui().ShowTask();
    EXPECT_TRUE(shown("Loading")) << "an overlay does not close it";
    ui().ShowIngame();
    EXPECT_EQ(visiblePages(), (Pages{"Ingame", "Task"}));
}

TEST_F(PageTest, MenuSceneOpensTheShowroomOnlyRightAfterALevelAskedForIt) {
    addScene("UI");
    UIManager::isfromingame = true;
    ASSERT_TRUE(scenes.loadNow("UI"));
    EXPECT_TRUE(shown("Loading"));
    frames(1);
    EXPECT_EQ(visiblePages(), (Pages{"Upgrade"}));
    EXPECT_FALSE(UIManager::isfromingame);

    // Same scene, but the flag was cleared by the first load, so the main menu opens.
    ASSERT_TRUE(scenes.loadNow("UI"));
    frames(1);
    EXPECT_EQ(visiblePages(), (Pages{"Menu"}));
}

TEST_F(PageTest, WaysBackFromALevelLandOnTheirMenuPage) {
    struct Case {
        const char* button;
        // Plain function pointers cannot capture, so each row is handed the fixture to reach its
        // page.
        void (*press)(PageTest&);
        const char* lands;
    };
    const Case cases[] = {
        {"pause home", [](PageTest& t) { t.page<PausePage>()->OnHomeClick(); }, "Upgrade"},
        {"complete next", [](PageTest& t) { t.page<LevelCompletePage>()->OnNextClick(); }, "Upgrade"},
        {"fail replay", [](PageTest& t) { t.page<LevelFailPage>()->OnReplayClick(); }, "Upgrade"},
        {"complete home", [](PageTest& t) { t.page<LevelCompletePage>()->OnHomeClick(); }, "Menu"},
        {"fail home", [](PageTest& t) { t.page<LevelFailPage>()->OnHomeClick(); }, "Menu"},
        {"brief home", [](PageTest& t) { t.page<TaskPage>()->OnHomeClick(); }, "Menu"},
    };
    addScene("UI");
    addScene("theme_01");
    for (const Case& c : cases) {
        open("theme_01");
        c.press(*this);
        frames(1);  // the switch happens after the frame
        EXPECT_EQ(scenes.activeScene().name, "UI") << c.button;
        frames(1);
        EXPECT_EQ(visiblePages(), (Pages{c.lands})) << c.button;
        EXPECT_FALSE(UIManager::isfromingame) << c.button;
        EXPECT_FALSE(eng::AppServices::instance().quitRequested()) << c.button;
    }
}

TEST_F(PageTest, PauseHomeShowsTheLoadingPageWhileTheMenuSceneLoads) {
    addScene("UI");
    addScene("theme_01");
    open("theme_01");
    ui().ShowPause();
    page<PausePage>()->OnHomeClick();
    // No frame has run since the click, so this is still the level scene with its own loading
    // page.
    EXPECT_EQ(visiblePages(), (Pages{"Loading"}));
    EXPECT_FALSE(IngameManager::isGamePaused);
    EXPECT_TRUE(UIManager::isfromingame);
}

TEST_F(PageTest, ShowMenuInALevelClosesItsPagesAtOnceAndTheMenuSceneOpensTheMainMenu) {
    addScene("UI");
    addScene("theme_01");
    open("theme_01");
    ui().ShowLevelFail();
    ui().ShowMenu();
    EXPECT_EQ(visiblePages(), (Pages{"Menu"})) << "the rest of ShowMenu runs on the level's own pages";
    EXPECT_EQ(scenes.activeScene().name, "theme_01");
    // One frame for the switch, one for the menu scene's start. Both scenes have a page named
    // Menu, so the scene name is what tells them apart.
    frames(2);
    EXPECT_EQ(scenes.activeScene().name, "UI");
    EXPECT_EQ(visiblePages(), (Pages{"Menu"}));
}

TEST_F(PageTest, WithoutAMenuSceneTheWayBackEndsTheRunCleanly) {
    addScene("theme_01");
    open("theme_01");
    eng::Log::Capture log;
    page<LevelCompletePage>()->OnNextClick();
    EXPECT_TRUE(eng::AppServices::instance().quitRequested());
    EXPECT_TRUE(log.containsAny("\"UI\"")) << log.dump();
    frames(1);
    EXPECT_EQ(scenes.activeScene().name, "theme_01");
}

TEST_F(PageTest, MissingPageReferenceIsReportedOnceByFieldAndSkipped) {
    std::string scene = kPageScene;
    const std::string field = R"("_pausepage": {"ref": "pause"})";
    // The text must match the shared scene exactly; if it is not found, replace throws for a
    // position past the end.
    scene.replace(scene.find(field), field.size(), R"("_pausepage": null)");
    addScene("theme_01", scene);
    eng::Log::Capture log;
    open("theme_01");
    ui().ShowPause();
    ui().ShowIngame();
    ui().ShowPause();
    // ShowPause has closed the in-game page before it skips the missing one, so nothing is left on
    // screen.
    EXPECT_EQ(visiblePages(), Pages{});
    size_t reported = 0;
    for (const auto& line : log.lines())
        if (line.text.find("UIManager._pausepage") != std::string::npos && line.text.find("OpenPage skipped") != std::string::npos)
            ++reported;
    EXPECT_EQ(reported, 1u) << log.dump();
    ui().ShowIngame();
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
}

TEST_F(PageTest, MoreGamesOnlyWritesItsErrorLine) {
    addScene("theme_01");
    open("theme_01");
    ui().ShowPause();
    eng::Log::Capture log;
    page<PausePage>()->OnMoreGamesClick();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "pls write more games code here"));
    EXPECT_EQ(visiblePages(), (Pages{"Pause"}));
}
