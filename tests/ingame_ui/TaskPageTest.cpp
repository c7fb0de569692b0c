/*
 * Checks two panels that guide the player: the mission brief, with its choice of three goods, and
 * the step-by-step control tutorial. The brief fills in its amounts, names and pictures from the
 * current level when it is shown, and keeps the chosen index while closed. Its continue button
 * passes that index on to MoveCrane and the level run, which fixes what the level pays.
 * TaskPageTest works on a page scene, while TutorialTest builds its own panel with eight arrows
 * and a text.
 */
#include "menu/PageSceneFixture.h"

#include "ingame_ui/TutorialScript.h"
#include "platform/ui/UiImage.h"
#include "state/StoreManager.h"

class TaskPageTest : public PageTest {
public:
    TaskPageTest() {
        addScene("theme_01");
        open("theme_01");
        task = page<TaskPage>();
    }
    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const char* name : {"Img1", "Img2", "Img3"})
            out.push_back(object("Task")->find(name)->getComponent<eng::UiImage>()->sprite);
        return out;
    }
    // One flag for each choice in index order, so {false, false, true} means goods index 2.
    std::vector<bool> marks() const {
        std::vector<bool> out;
        for (const char* name : {"Mark1", "Mark2", "Mark3"}) out.push_back(object("Task")->find(name)->activeSelf());
        return out;
    }
    TaskPage* task = nullptr;
};

TEST_F(TaskPageTest, BriefShowsThePayOfEachChoiceAndTheLevelsGoods) {
    struct Case {
        int32_t level;
        const char *a1, *a2, *a3;
        std::vector<std::string> pictures;
    };
    const std::vector<std::string> group1{"goods/trunk.png", "goods/sintex.png", "goods/trunk2.png"};
    const std::vector<std::string> group2{"goods/container.png", "goods/oildrum.png", "goods/sintex2.png"};
    const std::vector<std::string> group3{"goods/car.png", "goods/cylinders.png", "goods/boxes.png"};
    // The amounts are level * 500 times 1, 2 and 3: level 7 gives 3500, 7000 and 10500. Row order
    // matters at the end, because level 16 has no goods of its own and must follow a level of
    // group2.
    const Case cases[] = {
        {3, "$ 1500", "$ 3000", "$ 4500", group1},   {15, "$ 7500", "$ 15000", "$ 22500", group3},
        {14, "$ 7000", "$ 14000", "$ 21000", group2}, {7, "$ 3500", "$ 7000", "$ 10500", group3},
        {10, "$ 5000", "$ 10000", "$ 15000", group2},
        // Outside the game's levels the pictures stay as they were (here level 10's).
        {16, "$ 8000", "$ 16000", "$ 24000", group2},
    };
    for (const Case& c : cases) {
        SelectlevelPage::CurrentLevel = c.level;
        ui().ShowTask();
        EXPECT_EQ(text("Task/Amount1"), c.a1) << "level " << c.level;
        EXPECT_EQ(text("Task/Amount2"), c.a2) << "level " << c.level;
        EXPECT_EQ(text("Task/Amount3"), c.a3) << "level " << c.level;
        EXPECT_EQ(sprites(), c.pictures) << "level " << c.level;
        // The names go with the pictures, whichever group the theme's first level has.
        const std::string names = text("Task/Name1") + ", " + text("Task/Name2") + ", " + text("Task/Name3");
        // Different pictures may share a name: trunk.png and trunk2.png both read "Trunk", so the
        // names alone do not identify a picture.
        const char* want = c.pictures == group1 ? "Trunk, Sintex, Trunk"
                           : c.pictures == group2 ? "Container, Oil Drum, Sintex" : "Car, Cylinders, Boxes";
        EXPECT_EQ(names, want) << "level " << c.level;
    }
}

TEST_F(TaskPageTest, ChoiceAndItsMarkSurviveReopening) {
    SelectlevelPage::CurrentLevel = 5;
    ui().ShowTask();
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    task->OnSelectGoodsClick(2);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    ui().CloseTask();
    ui().ShowTask();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));

    // Selection and marks part here: the stored index becomes 7, while the mark of choice 2 stays
    // on.
    task->OnSelectGoodsClick(7);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true})) << "an unknown choice leaves the marks";
    EXPECT_EQ(task->selectedGoods(), 7);
}

TEST_F(TaskPageTest, ContinueLoadsTheChosenGoodsAndTheLevelPaysWhatTheBriefShowed) {
    SelectlevelPage::CurrentLevel = 3;
    eng::GameObject* holder = world.createObject("IngameManager");
    holder->setActive(false);
    auto* run = holder->addComponent<IngameManager>();
    // All three goods have to be in the list before the holder is switched on, since that starts
    // the run and opens the brief.
    for (int i = 0; i < 3; ++i) run->SlectGoods.emplace_back(world.createObject("Goods item " + std::to_string(i)));
    holder->setActive(true);
    seconds(0.3f);
    ASSERT_EQ(visiblePages(), (Pages{"Task", "Loading"})) << "the level run opened the brief";

    task->OnSelectGoodsClick(2);
    const std::string shown = text("Task/Amount3");
    task->OnContinueClick();

    EXPECT_EQ(visiblePages(), (Pages{"Loading"}));
    EXPECT_EQ(MoveCrane::goodsIndex, 2);
    EXPECT_FLOAT_EQ(run->LevelTargetAmount, 4500);
    EXPECT_TRUE(run->SlectGoods[2]->activeSelf());
    EXPECT_FALSE(run->SlectGoods[0]->activeSelf());

    // Starting from zero makes the balance equal to the pay. Level 3 with goods 2 gives 3 * 500 *
    // 3 = 4500, the same figure as the brief's third amount and the run's target.
    StoreManager::SET_COINS(0);
    ui().ShowLevelComplete();
    EXPECT_EQ("$ " + std::to_string(StoreManager::GET_COINS()), shown);
}

TEST_F(TaskPageTest, ContinueWithoutALevelRunStillClosesTheBrief) {
    ui().ShowTask();
    eng::Log::Capture log;
    task->OnContinueClick();
    EXPECT_EQ(visiblePages(), (Pages{"Loading"}));
    EXPECT_TRUE(log.containsAny("IngameManager not present")) << log.dump();
}

class TutorialTest : public PageTest {
public:
    TutorialTest() {
        eng::GameObject* panel = world.createObject("Tutorial");
        // The panel stays off until the arrows and the text are attached, so the script does not
        // start with them missing. The arrows start off too, which means that one found on was
        // switched on by the script.
        panel->setActive(false);
        tutorial = panel->addComponent<TutorialScript>();
        for (int i = 0; i < 8; ++i) {
            eng::GameObject* arrow = world.createObject("Arrow" + std::to_string(i), panel);
            arrow->setActive(false);
            tutorial->Arrows.emplace_back(arrow);
        }
        label = world.createObject("Text", panel)->addComponent<eng::Text>();
        tutorial->_Tutorialtext = label;
        panel->setActive(true);
        frames(1);
    }
    // Returns the index of the one arrow that is on, -1 for none and -2 for several. Comparing it
    // with a step therefore also proves that the previous arrow was switched off.
    int activeArrow() const {
        int found = -1;
        for (size_t i = 0; i < tutorial->Arrows.size(); ++i)
            if (tutorial->Arrows[i]->activeSelf()) {
                if (found >= 0) return -2;  // more than one
                found = static_cast<int>(i);
            }
        return found;
    }
    TutorialScript* tutorial = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(TutorialTest, EachOkPointsAtTheNextControlAndTheEighthHandsBack) {
    EXPECT_EQ(activeArrow(), 0);
    EXPECT_EQ(label->text, " Steer to Move Around");
    tutorial->Onbuttonclick("Cancel");
    EXPECT_EQ(tutorial->step(), 0);

    // Step 0 is already on show, so seven presses reach the last of the eight steps, index 7.
    for (int step = 1; step <= 7; ++step) {
        tutorial->Onbuttonclick("OK");
        EXPECT_EQ(activeArrow(), step);
        EXPECT_EQ(label->text, TutorialScript::kStepTexts[static_cast<size_t>(step)]);
    }
    EXPECT_EQ(label->text, "  Tap To Pause Game ");

    // Capturing starts after the seventh press, so the CloseTutorial message has to come from the
    // eighth.
    eng::Log::Capture log;
    tutorial->Onbuttonclick("OK");
    EXPECT_EQ(tutorial->step(), 7);
    EXPECT_EQ(activeArrow(), 7) << "the last arrow stays until the panel closes";
    EXPECT_TRUE(log.containsAny("CloseTutorial")) << log.dump();
}

TEST_F(TutorialTest, MissingArrowIsReportedAndTheTextStillChanges) {
    // Arrows 0 to 2 remain, so the first two presses find theirs and the third, for step 3, does
    // not.
    tutorial->Arrows.resize(3);
    eng::Log::Capture log;
    tutorial->Onbuttonclick("OK");
    tutorial->Onbuttonclick("OK");
    tutorial->Onbuttonclick("OK");
    EXPECT_EQ(label->text, "Slide to Change  Gear");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Arrows has no arrow 3")) << log.dump();
}

TEST_F(TaskPageTest, SceneButtonsReachThePageHandlers) {
    SelectlevelPage::CurrentLevel = 2;
    ui().ShowPause();
    // The capture covers every click below. Task/Continue runs with no IngameManager in the scene,
    // so the message about that has to be logged below Error level for the final count to stay 0.
    eng::Log::Capture log;
    click("Pause/Store");
    EXPECT_EQ(visiblePages(), (Pages{"Store", "Pause"}));
    click("Store/Back");
    click("Pause/Back");
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));

    ui().ShowTask();
    // Button names count from 1 and goods from 0, so Choice2 turns on the second mark, index 1.
    click("Task/Choice2");
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    click("Task/Continue");
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u) << log.dump();
}
