/*
 * Times the continue offer, a countdown from 100 to 0 that loses 10 units a second of game time
 * and is mirrored by the ring's fill. Showing the page pauses the game and starts a full
 * countdown. Going back to the game or continuing stops it, while running out opens the fail page.
 * Tests that need fuel, a level timer or the level's own failure handling first add a live
 * IngameManager through addLevelRun.
 */
#include "menu/PageSceneFixture.h"

#include "platform/ui/UiImage.h"

class ResumePageTest : public PageTest {
public:
    ResumePageTest() {
        addScene("theme_02");
        open("theme_02");
        ring = object("Resume")->find("Ring")->getComponent<eng::UiImage>();
    }
    // The level run, on level 2 so that no instruction overlay is involved.
    IngameManager* addLevelRun() {
        SelectlevelPage::CurrentLevel = 2;
        eng::GameObject* holder = world.createObject("IngameManager");
        // The holder is off while the goods list is filled, so the run already has an item to work
        // with when it is switched on.
        holder->setActive(false);
        auto* run = holder->addComponent<IngameManager>();
        run->SlectGoods.emplace_back(world.createObject("Goods item"));
        holder->setActive(true);
        seconds(0.3f);  // the mission brief opens and is confirmed
        ui().CloseTask();
        return run;
    }
    eng::UiImage* ring = nullptr;
};

// The three stretches bracket the ten-second limit. At 60 fps they are 300, 294 and 10 frames:
// half the ring is left at 5 s, a sliver at 9.9 s, and the offer is over by 10.07 s. Each pass
// also reopens the offer after a failure.
TEST_F(ResumePageTest, OfferRunsTenSecondsOfGameTimeAtAnyFrameRate) {
    for (float fps : {60.0f, 20.0f, 144.0f}) {
        const std::string label = std::to_string(static_cast<int>(fps)) + " fps";
        ui().ShowResume();
        EXPECT_TRUE(IngameManager::isGamePaused) << label;
        const float dt = 1.0f / fps;
        frames(static_cast<int>(5.0f * fps), dt);
        EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f) << label;
        frames(static_cast<int>(4.9f * fps), dt);
        EXPECT_EQ(visiblePages(), (Pages{"Resume", "Ingame"})) << label;
        EXPECT_GT(ring->fillAmount, 0.0f) << label;
        frames(static_cast<int>(0.15f * fps) + 1, dt);
        EXPECT_EQ(visiblePages(), (Pages{"LevelFail"})) << label;
        EXPECT_FALSE(IngameManager::isGamePaused) << label;
    }
}

TEST_F(ResumePageTest, OfferStopsWithTheGameClock) {
    ui().ShowResume();
    seconds(3);
    eng::Time::setTimeScale(0);
    // Thirty seconds at time scale 0 would outlast the offer three times over. Only the 3 s before
    // the stop count, so the value stays near 100 - 3 * 10 = 70.
    seconds(30);
    eng::Time::setTimeScale(1);
    EXPECT_EQ(visiblePages(), (Pages{"Resume", "Ingame"}));
    EXPECT_NEAR(page<ResumePage>()->countdownValue(), 70.0f, 1.0f);
}

TEST_F(ResumePageTest, ClosedOfferNoLongerFailsTheLevelAndANewOfferStartsFull) {
    ui().ShowResume();
    seconds(2);
    ui().ShowIngame();
    // The closed offer had about 8 s left, so 15 s is long enough for a countdown still running in
    // the background to fail the level.
    seconds(15);
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));

    ui().ShowResume();
    seconds(11);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
    // After a full countdown the next offer still gets its ten seconds.
    ui().ShowResume();
    seconds(9.5f);
    EXPECT_EQ(visiblePages(), (Pages{"Resume", "Ingame"}));
    EXPECT_NEAR(ring->fillAmount, 0.05f, 0.02f);
}

TEST_F(ResumePageTest, AnOfferThatRunsOutEndsTheLevelForGood) {
    IngameManager* run = addLevelRun();
    IngameManager::isoutofFuel = true;
    ui().ShowResume();
    seconds(11);
    ASSERT_EQ(visiblePages(), (Pages{"LevelFail"}));
    EXPECT_TRUE(IngameManager::IsLevelFail);
    // The level clock must not run out later and bring the offer back over the fail page.
    run->GamePlayTimer = 1;
    // One second on the level clock would be used up within the 3 s below, so isTimeUP staying
    // false shows that the clock no longer counts after the failure.
    seconds(3);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
    EXPECT_FALSE(IngameManager::isTimeUP);
    ui().ShowLevelComplete();
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
}

TEST_F(ResumePageTest, WithoutServicesHubTheVideoButtonLeavesTheCountdownRunning) {
    ui().ShowResume();
    seconds(1);
    page<ResumePage>()->WatchVideoToContinue();
    // The total is 10.5 s, just past the limit. A countdown that the button had paused or
    // restarted would still be showing the offer here.
    seconds(9.5f);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
}

TEST_F(ResumePageTest, ContinueRepairsWhatEndedTheLevel) {
    enum class Reason { Fuel, Time, FailCollider };
    struct Case {
        Reason reason;
        float fuel, gauge, timer;
    };
    const Case cases[] = {
        {Reason::Fuel, 50, 0.5f, 150},        // half a tank
        {Reason::Time, 37, 0.37f, 120},        // two more minutes
        {Reason::FailCollider, 37, 0.37f, 150}, // only the reason is cleared
    };
    IngameManager* run = addLevelRun();
    for (const Case& c : cases) {
        // Each pass starts from the same tank, gauge and timer, so a value that differs afterwards
        // comes from the continue.
        IngameManager::FuelAmount = 37;
        run->CheckFuel(0.37f);
        run->GamePlayTimer = 150;
        if (c.reason == Reason::Fuel) {
            IngameManager::FuelAmount = 0;
            run->CheckFuel(0);
            run->CheckFuel(0);  // the empty tank is reported
            ASSERT_TRUE(IngameManager::isoutofFuel);
        } else if (c.reason == Reason::Time) {
            run->GamePlayTimer = 0;
            IngameManager::isTimeUP = true;
        } else {
            IngameManager::isGoodsFallDown = true;
        }
        ui().ShowResume();
        // These 4 s must not come off the level timer: the FailCollider row still expects exactly
        // 150, which holds because the offer pauses the game.
        seconds(4);

        eng::Log::Capture log;
        page<ResumePage>()->OnWatchVideoClick();

        EXPECT_TRUE(log.containsAny("Code for OnWatchVideoClick____videowatched"));
        EXPECT_FLOAT_EQ(IngameManager::FuelAmount, c.fuel);
        EXPECT_FLOAT_EQ(run->fuelGaugeFill(), c.gauge);
        EXPECT_FLOAT_EQ(run->GamePlayTimer, c.timer);
        EXPECT_FALSE(IngameManager::isoutofFuel || IngameManager::isTimeUP || IngameManager::isGoodsFallDown);
        EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
        EXPECT_FALSE(IngameManager::isGamePaused);
        // With the 4 s before the continue this makes 12 s, more than a full countdown.
        seconds(8);
        EXPECT_EQ(visiblePages(), (Pages{"Ingame"})) << "the countdown ended with the continue";
    }
}
