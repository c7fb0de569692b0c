/*
 * Checks refuelling by placing a kinematic truck inside or outside a station volume and stepping
 * physics. The rule on the truck remembers the station it is in, and while it does, fuel is added
 * to the static tank and passed on to the gauge if a level run exists. The level number decides
 * between filling at once and filling gradually. Tests set level and tank before driving in,
 * because the entry step may already add fuel.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

using namespace eng;

namespace {

class FuelTest : public RulesTest {
protected:
    // The truck carries the refuelling rule; the station is a trigger volume.
    void SetUp() override {
        // Reaches 15 units either side of the origin, so the truck's parking place at x = 60 is
        // well outside.
        station = box("pump", {0, 0, 0}, {30, 4, 30}, true);
        station->setTag("FuelFillBar");
        truck = box("truck", {60, 0, 0}, {2, 1, 4}, false);
        truck->setTag("Player");
        body(truck, true);
        rules = truck->addComponent<CheckTrigger>();
        steps(1);
    }
    void driveIn(Vec3 at = {5, 0, 0}) {
        truck->transform().setPosition(at);
        steps(1);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(rules->FuelBar.get(), station);
    }

    GameObject* station = nullptr;
    GameObject* truck = nullptr;
    CheckTrigger* rules = nullptr;
};

TEST_F(FuelTest, OtherLevelsRefuelAQuarterUnitEveryPhysicsStep) {
    SelectlevelPage::CurrentLevel = 4;
    IngameManager::FuelAmount = 10;
    driveIn();
    // Read after the entry step, so fuel added on arrival stays out of the rate.
    const float afterEntry = IngameManager::FuelAmount;
    seconds(1);
    // 0.25 for each of 50 physics steps a second makes 12.5.
    EXPECT_NEAR(IngameManager::FuelAmount - afterEntry, 12.5f, 0.01f);
    // From 10 to full in 7.2 s; the last step may pass 100 by less than a step.
    seconds(6.2f);
    EXPECT_GE(IngameManager::FuelAmount, 100.0f);
    EXPECT_LT(IngameManager::FuelAmount, 100.25f);
    EXPECT_FALSE(CheckTrigger::FuelHelpOnce);
}

TEST_F(FuelTest, FirstRefuelOnLevelOneFillsAtOnceThenLaterOnesAreGradual) {
    SelectlevelPage::CurrentLevel = 1;
    IngameManager::FuelAmount = 10;
    driveIn();
    steps(1);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 100);
    EXPECT_TRUE(CheckTrigger::FuelHelpOnce);

    // Lowered by hand without leaving the station. The instant fill is used up, so four steps add
    // 4 x 0.25 and give 51.
    IngameManager::FuelAmount = 50;
    steps(4);
    EXPECT_NEAR(IngameManager::FuelAmount, 51, 0.01f);
}

TEST_F(FuelTest, FullTankTakesNothingAtTheStation) {
    IngameManager* run = levelRun();
    steps(1);
    // Level 1 has the instant fill and level 4 the gradual one; a full tank must stop both.
    for (const int level : {1, 4}) {
        SelectlevelPage::CurrentLevel = level;
        IngameManager::FuelAmount = 100;
        // Set to half on purpose, at odds with the full tank, so that any feeding of the gauge
        // would show.
        run->CheckFuel(0.5f);
        driveIn();
        steps(10);
        EXPECT_EQ(IngameManager::FuelAmount, 100) << "level " << level;
        EXPECT_EQ(run->fuelGaugeFill(), 0.5f) << "the gauge is not fed " << level;
        EXPECT_FALSE(CheckTrigger::FuelHelpOnce) << "no full-tank help on level " << level;
        // Ends the visit, so the next level begins with a new entry.
        truck->transform().setPosition({60, 0, 0});
        steps(2);
    }
}

TEST_F(FuelTest, RefuellingFeedsTheGaugeOnlyWhileItIsNotEmpty) {
    IngameManager* run = levelRun();
    steps(1);
    IngameManager::FuelAmount = 40;
    driveIn();
    steps(10);
    // The gauge runs from 0 to 1 and the tank from 0 to 100.
    EXPECT_NEAR(run->fuelGaugeFill(), IngameManager::FuelAmount / 100, 1e-4f);

    // A gauge reported empty stays at 0 while the tank still rises.
    run->CheckFuel(0);
    run->CheckFuel(0);
    ASSERT_TRUE(IngameManager::isoutofFuel);
    const float before = IngameManager::FuelAmount;
    steps(10);
    EXPECT_GT(IngameManager::FuelAmount, before);
    EXPECT_EQ(run->fuelGaugeFill(), 0);
}

TEST_F(FuelTest, VisitEndsOnLeavingTheStationOrAfterTheFillCounterIsFull) {
    SelectlevelPage::CurrentLevel = 3;
    IngameManager::FuelAmount = 10;
    driveIn();
    truck->transform().setPosition({60, 0, 0});
    steps(2);
    EXPECT_EQ(rules->FuelBar.get(), nullptr);
    // Leaving resets the counter, so the second visit below starts from 0.
    EXPECT_EQ(rules->fillamount, 0);
    const float left = IngameManager::FuelAmount;
    steps(10);
    EXPECT_EQ(IngameManager::FuelAmount, left);

    // Within 20 units the counter grows 2.2 a second and closes the visit at 100.
    driveIn();
    // 100 / 2.2 is about 45.5 s: at 45 s the visit is still open, a second later it is closed.
    seconds(45);
    EXPECT_NE(rules->FuelBar.get(), nullptr);
    seconds(1);
    EXPECT_EQ(rules->FuelBar.get(), nullptr);
    // A visit closed by the counter keeps it at 100, where driving away sets it back to 0.
    EXPECT_EQ(rules->fillamount, 100);
}

}  // namespace
