/*
 * Tests the level run: its clock, fuel gauge, crash fines and the end of a level. The page
 * switcher is given counting pages, so a request for a page shows up as a number. startRun wires
 * the switcher, creates the run and steps one frame, after which the tests write the run's fields
 * and statics directly and step further frames. Fines are started as routines and only take effect
 * as frames pass.
 */
#include "LevelFixture.h"

#include "crane/MoveCrane.h"
#include "ingame_ui/PausePage.h"
#include "levels/FuelRule.h"
#include "menu/Page.h"
#include "menu/UIManager.h"

namespace {

// Sits in a slot of the page switcher and counts the requests that reach it.
class PageCounter : public Page {
public:
    void OpenPage() override { ++opened; }
    int opened = 0;
};

class LevelRunTest : public LevelTest {
protected:
    // CurrentLevel is written before the run exists, because the run picks its goods and time from
    // it. The closing frame carries out the first-frame reset, so callers receive a clock that has
    // already lost 1/60 s.
    IngameManager* startRun(int level, bool withNotice = true) {
        SelectlevelPage::CurrentLevel = level;
        auto* ui = world.createObject("Switcher")->addComponent<UIManager>();
        continuePage = world.createObject("Continue")->addComponent<PageCounter>();
        completePage = world.createObject("Complete")->addComponent<PageCounter>();
        ui->_resumepage = continuePage;
        ui->_levelcomplete = completePage;
        IngameManager* run = addLevelRun(withNotice);
        frames(1);
        return run;
    }
    // The number is a total since startRun, so a second request within one test reads as 2, not 1.
    size_t continueRequests(const eng::Log::Capture&) const { return static_cast<size_t>(continuePage->opened); }

    PageCounter* continuePage = nullptr;
    PageCounter* completePage = nullptr;
};

TEST_F(LevelRunTest, FirstFrameResetsTheLevelAndLoadsItsGoods) {
    struct Case {
        int level;
        int goods;
        float time;
    };
    const Case cases[] = {{1, 1, 180}, {6, 1, 160}, {8, 2, 180}, {10, 3, 270}, {11, 8, 200}, {15, 1, 270}};
    for (const Case& c : cases) {
        // These statics start with values that a fresh level does not have. The checks below pass
        // only if the run's first frame writes them, and a value left over from the previous case
        // cannot hide a missing reset.
        IngameManager::FineAmount = 300;
        IngameManager::FuelAmount = 12;
        IngameManager::IsLevelComplete = true;
        IngameManager::IsLevelFail = true;
        IngameManager::isoutofFuel = true;
        IngameManager::isTimeUP = true;
        IngameManager::isGamePaused = true;
        MoveCrane::goodsIndex = 2;
        IngameManager* run = startRun(c.level);
        EXPECT_EQ(MoveCrane::TotalGoodsCount, c.goods) << "level " << c.level;
        // startRun has already stepped one frame, so level 1 reads 180 - 1/60, about 179.98.
        EXPECT_NEAR(run->GamePlayTimer, c.time - 1 / 60.0f, 1e-3) << "level " << c.level;
        EXPECT_EQ(IngameManager::FineAmount, 0);
        EXPECT_EQ(IngameManager::FuelAmount, 100);
        EXPECT_FALSE(IngameManager::IsLevelComplete || IngameManager::IsLevelFail);
        EXPECT_FALSE(IngameManager::isoutofFuel || IngameManager::isTimeUP || IngameManager::isGamePaused);
        EXPECT_EQ(MoveCrane::goodsIndex, 0);
        EXPECT_TRUE(run->SlectGoods[0]->activeSelf());
        EXPECT_FALSE(run->SlectGoods[1]->activeSelf());
        // The target grows by 500 per level: 500 for level 1, 4000 for level 8.
        EXPECT_FLOAT_EQ(run->LevelTargetAmount, 500.0f * c.level);
        // Every case creates its own run; the old one must go, or it would keep ticking beside the
        // next.
        world.destroy(&run->gameObject());
    }
}

TEST_F(LevelRunTest, MissionBriefWaitsFiveSecondsOnLevelOneOnly) {
    struct Case {
        int level;
        float delay;
    };
    for (const Case& c : {Case{1, 5.0f}, Case{4, 0.15f}}) {
        IngameManager* run = startRun(c.level);
        EXPECT_TRUE(run->isInvoking("ShowTarget"));
        // The count takes off the frame spent in startRun, which leaves about 299 frames for 5 s
        // and 8 for 0.15 s, and then stops one short. Rounding can lower the floor by one more, so
        // three further frames are stepped to be sure of passing the mark.
        const int before = static_cast<int>(std::floor((c.delay - 1 / 60.0f) * 60)) - 1;
        frames(before);
        EXPECT_TRUE(run->isInvoking("ShowTarget")) << "level " << c.level;
        frames(3);
        EXPECT_FALSE(run->isInvoking("ShowTarget")) << "level " << c.level;
        world.destroy(&run->gameObject());
    }
}

TEST_F(LevelRunTest, TimerShowsWholeSecondsRoundedUp) {
    IngameManager* run = startRun(2);
    struct Case {
        float left;
        int min, sec;
        const char* shown;
    };
    // Rounding up has to carry into the minutes: 59.2 becomes 60 seconds and shows as 01:00, not
    // 00:60. Minutes are not wrapped into hours, and they take a third digit at 6000 s.
    const Case cases[] = {
        {59.2f, 1, 0, "01:00"}, {0.4f, 0, 1, "00:01"}, {61.5f, 1, 2, "01:02"},
        {60.0f, 1, 0, "01:00"}, {125.0f, 2, 5, "02:05"}, {6000.0f, 100, 0, "100:00"},
    };
    const float dt = 1 / 60.0f;
    for (const Case& c : cases) {
        // The frame takes dt off before the text is written, so dt is added here to arrive at the
        // value in the table.
        run->GamePlayTimer = c.left + dt;
        frames(1, dt);
        EXPECT_EQ(run->min, c.min) << c.left;
        EXPECT_EQ(run->sec, c.sec) << c.left;
        EXPECT_EQ(run->GameplayTimer->text, c.shown) << c.left;
    }
}

TEST_F(LevelRunTest, TimeRunningOutOpensTheContinuePageOnce) {
    IngameManager* run = startRun(2);
    // The second of the ten frames uses up 0.03 s. The eight after it run with the time already
    // gone and must not ask for the page again.
    run->GamePlayTimer = 0.03f;
    eng::Log::Capture log;
    frames(10);
    EXPECT_EQ(run->GameplayTimer->text, "00:00");
    EXPECT_TRUE(IngameManager::isTimeUP);
    EXPECT_EQ(continueRequests(log), 1u) << log.dump();

    // A continue gives it time again; a long frame past zero still lands on 00:00.
    IngameManager::isTimeUP = false;
    run->ResetTimer();
    EXPECT_FLOAT_EQ(run->GamePlayTimer, 120);
    run->GamePlayTimer = 0.1f;
    // At scale 8 this one step goes far beyond the 0.1 s left, so the clock would turn negative if
    // it were not held at zero.
    eng::Time::setTimeScale(8);
    frames(1, 0.3f);
    eng::Time::setTimeScale(1);
    EXPECT_EQ(run->GameplayTimer->text, "00:00");
    EXPECT_EQ(continueRequests(log), 2u) << log.dump();
}

TEST_F(LevelRunTest, TimerHoldsWhilePausedOrAfterTheLevelEnded) {
    IngameManager* run = startRun(2);
    frames(1);
    const std::string shown = run->GameplayTimer->text;
    const float left = run->GamePlayTimer;
    IngameManager::isGamePaused = true;
    frames(30);
    EXPECT_FLOAT_EQ(run->GamePlayTimer, left);
    IngameManager::isGamePaused = false;
    IngameManager::IsLevelComplete = true;
    frames(30);
    EXPECT_FLOAT_EQ(run->GamePlayTimer, left);
    EXPECT_EQ(run->GameplayTimer->text, shown);
    // The hold is decided from the flags in each frame. Clearing them is enough to set the clock
    // going again, with no restart of the run.
    IngameManager::IsLevelComplete = false;
    frames(1);
    EXPECT_LT(run->GamePlayTimer, left);
}

TEST_F(LevelRunTest, FuelIsUsedOnlyAfterTheFirstThrottleAndAnEighthWhileIdling) {
    IngameManager* run = startRun(2);
    // The caller owns this flag and passes it by reference. The first step with throttle sets it,
    // and it stays set when the pedal is released, which is why the idle steps below still burn.
    bool started = false;
    for (int i = 0; i < 100; ++i) FuelRule::physicsStep(0, 0.04f, started);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 100);
    EXPECT_FLOAT_EQ(run->FuelBar->fillAmount, 1);

    // The burn does not scale with the pedal: a throttle of 0.7 costs the full 0.04.
    FuelRule::physicsStep(0.7f, 0.04f, started);
    EXPECT_TRUE(started);
    EXPECT_NEAR(IngameManager::FuelAmount, 99.96f, 1e-4);
    // Eight idle steps at 0.005 add up to one driven step, taking 99.96 down to 99.92.
    for (int i = 0; i < 8; ++i) FuelRule::physicsStep(0, 0.04f, started);
    EXPECT_NEAR(IngameManager::FuelAmount, 99.92f, 1e-4);
    EXPECT_NEAR(run->FuelBar->fillAmount, 0.9992f, 1e-6);
}

TEST_F(LevelRunTest, EmptyTankIsReportedOnceAndStopsConsumption) {
    IngameManager* run = startRun(2);
    bool started = false;
    eng::Log::Capture log;
    int steps = 0;
    // The limit is about twice the expected count and ends the loop if the flag never comes.
    // Taking 0.04 off 100 again and again gathers rounding error, hence the tolerance of two steps
    // in the check.
    while (!IngameManager::isoutofFuel && steps < 5000) {
        FuelRule::physicsStep(1, 0.04f, started);
        ++steps;
    }
    // 100 / 0.04 steps bring the gauge to 0; the next one reports it.
    EXPECT_NEAR(steps, 2501, 2);
    EXPECT_EQ(run->FuelBar->fillAmount, 0);
    EXPECT_EQ(continueRequests(log), 1u);
    const float left = IngameManager::FuelAmount;
    for (int i = 0; i < 50; ++i) FuelRule::physicsStep(1, 0.04f, started);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, left);
    EXPECT_EQ(continueRequests(log), 1u);

    // Refuelling while empty moves the tank, not the gauge; only a continue refills it.
    run->CheckFuel(0.6f);
    EXPECT_EQ(run->FuelBar->fillAmount, 0);
    EXPECT_EQ(continueRequests(log), 1u);
    // The first AddFuel ends the empty state and sets the gauge to 0.5. The second asks for 0.9
    // and changes nothing, so a continue cannot be applied twice.
    run->AddFuel(0.5f);
    EXPECT_FLOAT_EQ(run->FuelBar->fillAmount, 0.5f);
    run->AddFuel(0.9f);
    EXPECT_FLOAT_EQ(run->FuelBar->fillAmount, 0.5f);
    // CheckFuel moves the gauge again now that the tank no longer counts as empty, and 1.3 is cut
    // to a full bar.
    run->CheckFuel(1.3f);  // a refuel may pass 100 by a step
    EXPECT_FLOAT_EQ(run->FuelBar->fillAmount, 1);
}

TEST_F(LevelRunTest, TwoCrashesASecondApartFineTwoHundred) {
    IngameManager* run = startRun(2);
    const float dt = 0.05f;
    // The fine is not added at once: it lands between 0.15 and 0.25 s after the routine starts,
    // and the same routine clears the notice later.
    run->startRoutine(run->ShowDeductAmount());
    frames(3, dt);  // 0.15 s
    EXPECT_EQ(IngameManager::FineAmount, 0);
    frames(2, dt);  // 0.25 s
    EXPECT_EQ(IngameManager::FineAmount, 100);
    EXPECT_EQ(run->DeductAmount->text, " CRASH FINE\n-100 $");
    frames(15, dt);  // 1.0 s
    run->startRoutine(run->ShowDeductAmount());
    frames(5, dt);  // 1.25 s
    EXPECT_EQ(IngameManager::FineAmount, 200);
    frames(10, dt);  // 1.75 s: the first routine has cleared the second crash's notice
    EXPECT_EQ(run->DeductAmount->text, "");
    // Two more seconds let the second routine finish too, and neither of them may fine again on
    // its way out.
    frames(40, dt);
    EXPECT_EQ(IngameManager::FineAmount, 200);
}

TEST_F(LevelRunTest, CrashWithoutANoticeAddsNoFine) {
    // DeductAmount stays null here, and then the whole fine is skipped, not just its text. The 120
    // frames are 2 s, well past the moment a fine would land.
    IngameManager* run = startRun(2, false);
    run->startRoutine(run->ShowDeductAmount());
    frames(120);
    EXPECT_EQ(IngameManager::FineAmount, 0);
}

// Regression: each crash fine repeated the level run's missing-widget errors.
TEST_F(LevelRunTest, CrashFineWritesNoLogLines) {
    SelectlevelPage::CurrentLevel = 2;
    // Assembled by hand because addLevelRun sets the timer text and the gauge whatever its
    // argument.
    eng::GameObject* holder = world.createObject("IngameManager");
    holder->setActive(false);
    auto* run = holder->addComponent<IngameManager>();
    run->DeductAmount = world.createObject("DeductAmount")->addComponent<eng::Text>();
    holder->setActive(true);  // no timer text and no gauge: reported once, here
    frames(1);
    // The capture begins after the start-up errors have been written, so its count covers the
    // crash alone.
    eng::Log::Capture log;
    run->startRoutine(run->ShowDeductAmount());
    frames(120);
    EXPECT_EQ(IngameManager::FineAmount, 100);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u) << log.dump();
}

TEST_F(LevelRunTest, LevelEndsOnceAndRemovesTheTruck) {
    LevelManagerScript* lm = buildLevel(2, {objective(eLEVEL_TYPE::Parking, 1, 100)});
    // The level is the same 2 that buildLevel was given, since both write CurrentLevel.
    IngameManager* run = startRun(2);
    // A handle turns false once its object is destroyed, so it can be tested after the next frame,
    // where a raw pointer would dangle.
    eng::Handle<eng::GameObject> truck = lm->_goPlayerCar;
    run->ShowLevelComplete();
    run->ShowLevelComplete();
    EXPECT_TRUE(IngameManager::IsLevelComplete);
    EXPECT_EQ(completePage->opened, 1);
    frames(1);
    EXPECT_FALSE(truck);
    // A late failure still sets its flag; the page switcher is the one that refuses the page.
    run->ShowLevelFail();
    EXPECT_TRUE(IngameManager::IsLevelFail);
}

}  // namespace
