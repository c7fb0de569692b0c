/*
 * Checks what the trigger rules do when a truck meets AI traffic, a start zone, the finish, a mine
 * or the fuel help zone. Most tests place a kinematic truck outside a volume, step once, move it
 * inside and step again, so that the contact is a fresh entry; the ramming test uses a free body
 * with a real speed. The outcomes are read from the objects themselves, the static level state,
 * the log and the global time scale. The fuel help tests add a page and its switcher on top of the
 * same parts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RulesFixture.h"
#include "menu/Help.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PathMover.h"
#include "platform/render/MeshRenderer.h"

using namespace eng;

namespace {

class HazardTest : public RulesTest {
protected:
    // The time scale is global and the help page sets it to 0. Restoring it here also covers a
    // test that stops at a failed check.
    ~HazardTest() override { Time::setTimeScale(1); }

    // A truck that only moves when the test places it.
    GameObject* truckAt(Vec3 at) {
        GameObject* t = box("truck", at, {2, 1, 4}, false);
        t->setTag("Player");
        body(t, true);
        return t;
    }
    // An AI car on its path mover, with the hazard rules.
    GameObject* aiCar(Vec3 at, bool playOnStart) {
        GameObject* car = box("Taxi", at, {2, 1, 4}, false);
        car->setTag("AICARS");
        body(car, true);
        // Inactive while it is put together, so mover and rules do not start before the waypoints
        // are in.
        car->setActive(false);
        auto* mover = car->addComponent<PathMover>();
        mover->playOnStart = playOnStart;
        // Two points straight ahead of a car at z = 0, so it drives along z without turning.
        for (float z : {60.0f, 120.0f}) {
            GameObject* wp = world.createObject("wp");
            wp->transform().setPosition({at.x, at.y, z});
            mover->waypoints.emplace_back(wp);
        }
        car->addComponent<CheckTrigger>();
        car->setActive(true);
        return car;
    }
};

TEST_F(HazardTest, RammedAiCarStopsIsKnockedAwayFinedAndRemovedFiveSecondsLater) {
    levelRun();
    GameObject* car = aiCar({0, 0, 0}, true);
    auto* mover = car->getComponent<PathMover>();
    auto* carBody = car->getComponent<Rigidbody>();
    GameObject* truck = box("truck", {0, 0, -8}, {2, 1, 4}, false);
    truck->setTag("Player");
    auto* truckBody = body(truck, false, 1);
    // There is no ground in this scene; without gravity the truck flies level into the car.
    truckBody->useGravity = false;
    steps(2);
    ASSERT_TRUE(mover->moving());
    // Given only once the car is known to be moving. The truck's nose is 4 units behind the car's
    // tail, so 30 units a second closes the gap soon.
    truckBody->setVelocity({0, 0, 30});

    int hitStep = -1;
    for (int i = 0; i < 60 && hitStep < 0; ++i) {
        steps(1);
        // The car's body starts kinematic, and the ramming rule frees it; that change marks the
        // moment of the hit.
        if (!carBody->isKinematic) hitStep = i;
    }
    ASSERT_GE(hitStep, 0) << "the truck never rammed the car";
    EXPECT_FALSE(mover->moving());
    // The mover has to be off as well as stopped, or it could go on steering a body that physics
    // now throws about.
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(carBody->mass, 50);
    float rise = 0;
    for (int i = 0; i < 5; ++i) {
        steps(1);
        // The highest speed over five steps is kept, so it does not matter in which of them the
        // push shows.
        rise = std::max(rise, carBody->velocity().y);
    }
    EXPECT_GT(rise, 8) << "the blast of mass x 800 throws the car up";
    seconds(0.3f);
    EXPECT_EQ(IngameManager::FineAmount, 100) << "crash fine";
    // With the five steps and the 0.3 s before, this is a little over 4.5 s after the hit and the
    // car must still be there; the next half second passes the five-second mark.
    seconds(4.2f);
    EXPECT_TRUE(car->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(HazardTest, StartTriggerHidesItselfAndSetsItsAiCarGoingOnce) {
    // Does not start by itself and stands at x = 30, away from the zone, so only the trigger can
    // set it going.
    GameObject* car = aiCar({30, 0, 0}, false);
    auto* mover = car->getComponent<PathMover>();
    GameObject* zone = box("CarStart", {0, 0, 0}, {4, 4, 4}, true);
    zone->setTag("AI_CAR_TRIGGER");
    auto* mesh = zone->addComponent<MeshRenderer>();
    zone->addComponent<CheckTrigger>()->AI_Car = car;
    GameObject* truck = truckAt({0, 0, -20});
    steps(1);
    // The zone's mesh is hidden as soon as its rules start, before anything has touched it.
    EXPECT_FALSE(mesh->enabled());
    EXPECT_FALSE(mover->moving());

    truck->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_TRUE(mover->moving());
    // With its collider off the zone cannot be entered again, which makes the start a single one.
    EXPECT_FALSE(zone->getComponent<BoxCollider>()->enabled());
}

TEST_F(HazardTest, FinishTriggerRemovesTheTruckAndCompletesTheLevel) {
    levelRun();
    GameObject* finish = box("Finish", {0, 0, 0}, {4, 4, 4}, true);
    finish->setTag("Finish");
    finish->addComponent<CheckTrigger>();
    GameObject* truck = truckAt({0, 0, -20});
    steps(1);
    // From 20 units away straight into the volume: the body is placed, not driven, so the entry
    // shows in the steps that follow.
    truck->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_TRUE(IngameManager::IsLevelComplete);
}

TEST_F(HazardTest, LandMineOnlyLogsWhatTouchedIt) {
    levelRun();
    GameObject* mine = box("Mine", {0, 0, 0}, {4, 4, 4}, true);
    mine->setTag("LandMine");
    mine->addComponent<CheckTrigger>();
    GameObject* truck = truckAt({0, 0, -20});
    steps(1);
    // Begun after the scene has settled, so the line searched for comes from the contact.
    Log::Capture log;
    truck->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_TRUE(log.containsAny("truck:==Name..col.tag:==Player")) << log.dump();
    // The truck stays, no fine is added and the level neither ends nor fails, although a level is
    // running.
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_EQ(IngameManager::FineAmount, 0);
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    EXPECT_FALSE(IngameManager::IsLevelFail);
}

// The fuel help zone and the first refuel of level 1 go through the page
// switcher to the help page, which stops time until it is closed.
class FuelHelpTest : public HazardTest {
protected:
    void SetUp() override {
        GameObject* page = world.createObject("Help");
        // Page and switcher are both built inactive, so neither is live before its fields are set.
        page->setActive(false);
        help = page->addComponent<Help>();
        help->Tittel = world.createObject("Title", page)->addComponent<Text>();
        help->HelpText = world.createObject("Message", page)->addComponent<Text>();
        GameObject* switcher = world.createObject("UIManager");
        switcher->setActive(false);
        switcher->addComponent<UIManager>()->_helppage = help;
        page->setActive(true);
        switcher->setActive(true);
        // Hidden again after both have been active once, so a page seen later was opened by the
        // rules.
        page->setActive(false);

        zone = box("Fule_Info", {0, 0, 0}, {4, 4, 4}, true);
        zone->addComponent<CheckTrigger>();
        // Covers z = 35 to 45, well clear of the help zone around the origin, so the truck is
        // never in both.
        station = box("pump", {0, 0, 40}, {10, 4, 10}, true);
        station->setTag("FuelFillBar");
        truck = truckAt({0, 0, -20});
        truck->addComponent<CheckTrigger>();
        steps(1);
    }
    void enterZone() {
        // Moved out for one step first, so the second placement counts as a new entry wherever the
        // truck was before.
        truck->transform().setPosition({0, 0, -20});
        steps(1);
        truck->transform().setPosition({0, 0, 0});
        steps(1);
    }

    Help* help = nullptr;
    GameObject* zone = nullptr;
    GameObject* station = nullptr;
    GameObject* truck = nullptr;
};

TEST_F(FuelHelpTest, LowFuelHelpShowsUntilTheFirstRefuelOfLevelOneThenNeverAgain) {
    SelectlevelPage::CurrentLevel = 1;
    IngameManager::FuelAmount = 10;
    enterZone();
    EXPECT_TRUE(help->gameObject().activeSelf());
    EXPECT_EQ(help->Tittel->text, "LOW FUEL");
    EXPECT_EQ(help->HelpText->text, "Fillup your fuel tank \n to resume drive!");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Closing must hide the page and let time run again before the truck goes on to the station.
    help->Close();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(help->gameObject().activeSelf());

    // Straight onto the pump: the first refuel on level 1 goes from 10 to 100 at once and opens
    // the second help text.
    truck->transform().setPosition({0, 0, 40});
    steps(2);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 100);
    EXPECT_TRUE(help->gameObject().activeSelf());
    EXPECT_EQ(help->Tittel->text, "FULL TANK");
    EXPECT_EQ(help->HelpText->text, "Fuel tank full! \n Resume journey now.");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    help->Close();

    enterZone();
    EXPECT_FALSE(help->gameObject().activeSelf()) << "the low-fuel help is spent";
    // A time scale still at 1 confirms that no page was opened on this entry.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
