/*
 * Drives a truck into trigger boxes and checks when each kind of level objective counts, fails or
 * waits. Each test first builds a level with one objective, then adds the triggers it needs and
 * teleports the truck between them. The rules keep flags and timers on the truck, while the level
 * manager holds the list of open objectives, so a test usually reads both sides. The shared game
 * state sits between them: contact may be recorded in other states, but progress is made in
 * GamePlay. The far parking place at x = 100 is where the truck goes to leave a trigger.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RulesFixture.h"
#include "gameplay/GAmeplayScript.h"
#include "levels/LevelData.h"
#include "platform/app/Log.h"
#include "platform/scene/Templates.h"

using namespace eng;

namespace {

// A level root with one objective, the level manager that sets it up, and the
// truck it creates from a template, far from every trigger.
class PlayerRulesTest : public RulesTest {
protected:
    // The manager sets the level up when it becomes active, so everything it reads is in place
    // before that: objective, start position, the test's own additions and the truck template.
    // Triggers that are not part of the level data can be added after this returns.
    void makeLevel(eLEVEL_TYPE type, int count = 1, const std::function<void(LevelData&)>& author = {}) {
        root = world.createObject("Level2");
        auto* data = root->addComponent<LevelData>();
        LevelObjects objective;
        objective._LevelType = type;
        objective._iTargetCount = count;
        objective._iTimeforLevel = 500;
        data->_LevelTargets._levelObjects.push_back(objective);
        GameObject* startPos = world.createObject("StartPos", root);
        startPos->transform().setPosition({100, 0, 0});
        data->_LevelTargets._StartPOS = startPos;
        // Runs while the manager does not exist yet, which makes it the place to add targets the
        // manager must see at its start. The root is already set here.
        if (author) author(*data);

        GameObject* truckTemplate = box("Truck", {0, 0, 0}, {2, 1, 4}, false);
        truckTemplate->setTag("Player");
        // Kinematic, so the truck stays where a test puts it instead of falling or being pushed.
        body(truckTemplate, true);
        truckTemplate->addComponent<GAmeplayScript>();
        // The template stays off, so it neither runs the rules nor touches triggers at the origin
        // itself.
        truckTemplate->setActive(false);

        GameObject* managerObject = world.createObject("LevelManager");
        managerObject->setActive(false);
        manager = managerObject->addComponent<LevelManagerScript>();
        // The fixture selects level 2 and the root is the second entry; the first is not needed
        // and stays null.
        manager->_goLevelData = {nullptr, root};
        eng::Templates::add(world, "Truck", *truckTemplate);
        manager->_goCars = {{"Truck"}};
        managerObject->setActive(true);
        truck = manager->_goPlayerCar.get();
        // A failed assertion here leaves only this helper, not the calling test.
        ASSERT_NE(truck, nullptr);
        rules = truck->getComponent<GAmeplayScript>();
        steps(1);
    }
    GameObject* trigger(const std::string& name, Vec3 at, GameObject* parent, const char* tag = nullptr) {
        GameObject* t = box(name, at, {3, 3, 3}, true, parent);
        if (tag) t->setTag(tag);
        return t;
    }
    // A jump, not a drive: triggers between the two places are not touched. The one step lets
    // physics report what was entered and left.
    void moveTruck(Vec3 at) {
        truck->transform().setPosition(at);
        steps(1);
    }
    bool objectiveOpen() const { return !manager->_LevelTargetsobjects.empty(); }

    GameObject* root = nullptr;
    LevelManagerScript* manager = nullptr;
    GameObject* truck = nullptr;
    GAmeplayScript* rules = nullptr;
};

TEST_F(PlayerRulesTest, ParkingFlagsAreRecordedOutsideGamePlayAndCountedOnlyInIt) {
    makeLevel(eLEVEL_TYPE::Parking);
    GameObject* slot = world.createObject("Slot", root);
    // With a depth of 3, the sensors cover z 0 to 3 and -3 to 0, so the truck, from -2 to 2,
    // touches both at once.
    trigger("Front", {0, 0, 1.5f}, slot);
    trigger("Back", {0, 0, -1.5f}, slot);
    steps(1);

    StaticVAriables::mGameState = eGAME_STATE::Instruction;
    moveTruck({0, 0, 0});
    // Twice the second that parking needs, yet the timer must still be 0 because the game is not
    // being played.
    seconds(2);
    EXPECT_TRUE(rules->mbFrontpark);
    EXPECT_TRUE(rules->mbBackpark);
    EXPECT_EQ(rules->mitimer, 0);
    EXPECT_TRUE(objectiveOpen());

    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    seconds(0.9f);
    EXPECT_TRUE(objectiveOpen());
    EXPECT_TRUE(slot->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(objectiveOpen());
    EXPECT_FALSE(slot->activeSelf());
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None) << "level complete";
}

TEST_F(PlayerRulesTest, LeavingOneSensorRestartsTheParkingSecond) {
    makeLevel(eLEVEL_TYPE::Parking);
    GameObject* slot = world.createObject("Slot", root);
    // Here the sensors start 1.5 from the middle. The truck overlaps both by 0.5 at z = 0, and at
    // z = 4 it reaches from 2 to 6 and has left the back one.
    trigger("Front", {0, 0, 3}, slot);
    trigger("Back", {0, 0, -3}, slot);
    // Both sensors at z = 0, the front alone at z = 4.
    moveTruck({0, 0, 0});
    seconds(0.9f);
    moveTruck({0, 0, 4});
    EXPECT_FALSE(rules->mbBackpark);
    EXPECT_EQ(rules->mitimer, 0);
    moveTruck({0, 0, 0});
    // Together with the earlier 0.9 s this would be well over a second, so an objective still open
    // proves that the count began again.
    seconds(0.9f);
    EXPECT_TRUE(objectiveOpen());
    seconds(0.2f);
    EXPECT_FALSE(objectiveOpen());
}

TEST_F(PlayerRulesTest, AiCarTriggerFailsTheLevelOnlyInGamePlay) {
    makeLevel(eLEVEL_TYPE::Parking);
    trigger("Taxi", {0, 0, 20}, root, "AICARS");

    // GamePlay comes last because its failure ends the run.
    for (auto [state, fails] : {std::pair{eGAME_STATE::Instruction, false}, std::pair{eGAME_STATE::Pause, false},
                                std::pair{eGAME_STATE::GamePlay, true}}) {
        StaticVAriables::mGameState = state;
        Log::Capture log;
        moveTruck({0, 0, 20});
        // Leaves the trigger again, so that the next state begins with a fresh entry.
        moveTruck({100, 0, 0});
        EXPECT_EQ(log.containsAny("JitttTaxi"), fails) << int(state);
        EXPECT_EQ(StaticVAriables::mGameState == eGAME_STATE::None, fails) << int(state);
        EXPECT_TRUE(objectiveOpen());
    }
}

TEST_F(PlayerRulesTest, DropWaitsForThePassengerWhileTheTruckStaysInTheArea) {
    makeLevel(eLEVEL_TYPE::Target_Based);
    GameObject* group = world.createObject("PassengerGroup", root);
    GameObject* drop = trigger("DropArea", {0, 0, 0}, group);
    moveTruck({0, 0, 0});
    // Past the three seconds in the area, after which the drop is tried and refused on every step
    // until somebody is on board.
    seconds(3.1f);
    Log::Capture log;
    steps(5);
    int refusals = 0;
    for (const auto& line : log.lines()) refusals += line.text == "You should pickup passenger";
    EXPECT_EQ(refusals, 5);
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_TRUE(objectiveOpen());

    // The truck has not moved: staying inside is enough, and no new entry is needed once the
    // passenger is in.
    PassengerScript::mPassengerstate = ePassengerState::Oncar;
    steps(1);
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Drop);
    EXPECT_FALSE(objectiveOpen());
}

TEST_F(PlayerRulesTest, RunEndCountsOnlyAfterItsStartAndOnlyInGamePlay) {
    makeLevel(eLEVEL_TYPE::Tailing);
    trigger("StartLine", {0, 0, 0}, root, "Start");
    trigger("EndLine", {0, 0, 50}, root, "End");

    moveTruck({0, 0, 50});
    moveTruck({100, 0, 0});
    EXPECT_FALSE(rules->mbEnd) << "an end before the start is ignored";

    StaticVAriables::mGameState = eGAME_STATE::Instruction;
    moveTruck({0, 0, 0});
    moveTruck({0, 0, 50});
    // The flag is set in any state, but the objective closes only on the first step of GamePlay,
    // with the truck still standing in the end trigger.
    EXPECT_TRUE(rules->mbEnd);
    steps(3);
    EXPECT_TRUE(objectiveOpen());
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    steps(1);
    EXPECT_FALSE(objectiveOpen());
}

TEST_F(PlayerRulesTest, CheckpointsArePassedOneAfterAnotherAndEachIsSwitchedOff) {
    std::vector<GameObject*> checkpoints;
    makeLevel(eLEVEL_TYPE::CheckPoint, 3, [&](LevelData& data) {
        for (int i = 0; i < 3; ++i) {
            GameObject* cp = world.createObject("CP" + std::to_string(i), root);
            trigger("Gate", {0, 0, 20.0f * float(i + 1)}, cp, "Checkpoint");
            checkpoints.push_back(cp);
            // Has to be filled before the manager starts, since that is when all checkpoints but
            // the first are switched off.
            data._LevelTargets._TargetsOnMap.emplace_back(cp);
        }
    });
    auto active = [&] {
        std::vector<bool> on;
        for (GameObject* cp : checkpoints) on.push_back(cp->activeSelf());
        return on;
    };
    ASSERT_EQ(active(), (std::vector<bool>{true, false, false}));
    const std::vector<std::vector<bool>> after = {{false, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(objectiveOpen()) << "before checkpoint " << i;
        // The gates are 20 apart while the truck is 4 long and a gate 3 deep, so one jump can
        // touch only one of them.
        moveTruck({0, 0, 20.0f * float(i + 1)});
        steps(1);
        // The flag is used up within these steps; left set, it would pass the next checkpoint
        // without a touch.
        EXPECT_FALSE(rules->mbCheckpoint);
        EXPECT_EQ(active(), after[size_t(i)]) << "after checkpoint " << i;
        moveTruck({100, 0, 0});
    }
    EXPECT_FALSE(objectiveOpen());
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None) << "level complete";
}

TEST_F(PlayerRulesTest, PickupNeedsThreeSecondsInTheAreaAndTouchingThePassengerHidesIt) {
    makeLevel(eLEVEL_TYPE::Target_Based);
    GameObject* group = world.createObject("PassengerGroup", root);
    GameObject* pickup = trigger("PickupArea", {0, 0, 0}, group);
    GameObject* figure = trigger("Passenger", {0, 0, 30}, group);

    moveTruck({0, 0, 0});
    // Half a second short of the three needed. If the count survived leaving, the second visit
    // would finish long before its 2.9 s are over.
    seconds(2.5f);
    moveTruck({100, 0, 0});
    EXPECT_EQ(rules->miCarpicktime, 0) << "leaving the area restarts the count";
    moveTruck({0, 0, 0});
    // Both references are taken on entry, before the waiting time has passed.
    EXPECT_EQ(rules->go_PassengerParent.get(), group);
    EXPECT_EQ(rules->DeletePArkingArea.get(), pickup);
    seconds(2.9f);
    EXPECT_TRUE(pickup->activeSelf());
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::None);
    seconds(0.2f);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_FALSE(rules->mbpicked);
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Pickup);
    EXPECT_TRUE(objectiveOpen()) << "the pick-up alone counts nothing";

    moveTruck({0, 0, 30});
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_FALSE(figure->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(rules->go_passenger.get(), figure);
    EXPECT_EQ(rules->DeletingObjct.get(), figure);
}

}  // namespace
