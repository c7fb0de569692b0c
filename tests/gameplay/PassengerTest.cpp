/*
 * Plays a passenger's pick-up and drop against the clock and checks the figure, the camera state
 * and the truck's controls along the way. A test sets the shared passenger state and calls the
 * behaviour once; everything after that call happens by itself as physics steps pass. A pick-up
 * has to run its full four seconds before a drop makes sense, because the drop starts from a
 * hidden figure. The game state decides whether the driver loses the view at the start and gets it
 * back at the end. The last test leaves the ride aside and checks the figure's animation choices
 * alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RulesFixture.h"
#include "cameras/CamaraSettings.h"
#include "gameplay/AnimationHandler.h"
#include "gameplay/PassengerScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/VehicleController.h"

using namespace eng;

namespace {

// A truck with its camera points and boarding point, the driving camera rig tagged
// "CamaraParent", and a passenger group with its figure on the game's own animator.
class PassengerTest : public RulesTest {
protected:
    // Builds the scene from the truck outwards, since the camera rig and the passenger are
    // switched on last and must find the tagged objects already there.
    PassengerTest() {
        truck = world.createObject("Truck");
        truck->setTag("Player");
        truck->transform().setPosition({10, 0, 0});
        vc = truck->addComponent<VehicleController>();
        for (const char* tag : {"gFPS", "gTPS", "TopViewCamera", "PPC", "RVC", "gMirror"}) {
            GameObject* p = world.createObject(tag, truck);
            p->setTag(tag);
        }
        world.findWithTag("PPC")->transform().setLocalPosition({3, 2, 1});
        getpoint = world.createObject("Getpoint", truck);
        getpoint->setTag("Getpoint");
        getpoint->transform().setLocalPosition({-1.5f, 0, 0});  // world (8.5, 0, 0)

        GameObject* rig = world.createObject("CamaraParent");
        rig->setTag("CamaraParent");
        // Kept inactive while the component's fields are filled, so that it does not start with an
        // empty pivot or parent; switching the rig on afterwards starts it complete.
        rig->setActive(false);
        pivot = world.createObject("Pivot", rig);
        camera = rig->addComponent<CamaraSettings>();
        camera->gPivot = pivot;
        camera->gParentCAm = rig;
        rig->setActive(true);

        GameObject* group = world.createObject("Passenger1");
        // The same order as for the camera rig: the figure and the drop point are assigned before
        // the group becomes active.
        group->setActive(false);
        passenger = group->addComponent<PassengerScript>();
        figure = world.createObject("PassengerFigure", group);
        figure->transform().setPosition({0, 0, 6});
        for (const char* part : {"Body", "LegL", "LegR"}) world.createObject(part, figure);
        for (const char* part : {"ArmL", "ArmR", "Head"}) world.createObject(part, figure->find("Body"));
        anim = figure->addComponent<Animator>();
        figure->addComponent<AnimationHandler>();
        anim->setController("Passenger");
        dropPoint = world.createObject("DropPoint", group);
        dropPoint->transform().setPosition({8.5f, 0, -12});
        passenger->_goPassenger = figure;
        passenger->DropPOint = dropPoint;
        group->setActive(true);
        seconds(0.1f);  // first frames: the camera settles in third person
    }

    // Distance on the ground plane; height is left out so that a boarding point at another height
    // would not count as a gap.
    static float flat(Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }
    // Degrees between the figure's heading and the direction to `to`, on the ground.
    float headingOff(Vec3 to) const {
        Vec3 f = figure->transform().forward();
        Vec3 d = to - figure->transform().position();
        f.y = d.y = 0;
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN, so it is clamped first.
        return std::acos(std::clamp(dot(f.normalized(), d.normalized()), -1.0f, 1.0f)) * kRad2Deg;
    }
    void pickUp() {
        // The behaviour takes no argument and reads this static, so it has to be set before the
        // call.
        PassengerScript::mPassengerstate = ePassengerState::Pickup;
        passenger->PassengerBehaviuor();
    }
    void dropOff() {
        PassengerScript::mPassengerstate = ePassengerState::Drop;
        passenger->PassengerBehaviuor();
    }

    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
    GameObject* getpoint = nullptr;
    GameObject* pivot = nullptr;
    CamaraSettings* camera = nullptr;
    PassengerScript* passenger = nullptr;
    GameObject* figure = nullptr;
    Animator* anim = nullptr;
    GameObject* dropPoint = nullptr;
};

TEST_F(PassengerTest, PickUpWalksToTheTruckInThreeSecondsAndBoardsAtFour) {
    ASSERT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
    const Vec3 start = figure->transform().position();
    // Both ends of the walk are taken before it starts, because the figure's own position changes
    // from the first step on.
    const Vec3 board = getpoint->transform().position();
    pickUp();
    // A drop is allowed from here on, not only once the figure is in.
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Oncar);
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Parking);
    EXPECT_FALSE(vc->controlEnabled) << "the driver waits while the passenger gets in";
    steps(1);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_LT(headingOff(board), 1.0f) << "walks facing the truck";
    EXPECT_NEAR(figure->transform().position().y, 0, 1e-4f) << "stays upright on the ground";

    seconds(1.5f);
    // The walk goes from (0, 6) to (8.5, 0) in x and z, about 10.4 units. After 1.52 s of 3 s it
    // has covered about 5.27, close enough to the half of 5.2.
    EXPECT_NEAR(flat(figure->transform().position(), start), flat(board, start) / 2, 0.2f) << "linear: halfway at 1.5 s";
    seconds(1.6f);
    EXPECT_LT(flat(figure->transform().position(), board), 0.01f);
    // Only the start of the name is compared, because the idle is picked at random and its number
    // varies.
    EXPECT_EQ(anim->currentState().rfind("Idle", 0), 0u) << "idles at the door, got " << anim->currentState();
    EXPECT_TRUE(figure->activeSelf()) << "still outside until 4 s";

    seconds(1.0f);  // 4.1 s
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson) << "the driver's own view back";
    EXPECT_TRUE(vc->controlEnabled);
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Oncar);
}

TEST_F(PassengerTest, DropShowsTheFigureAtTheDoorAfterASecondAndWalksItToTheDropPoint) {
    pickUp();
    seconds(4.2f);
    ASSERT_FALSE(figure->activeSelf());
    truck->transform().setPosition({10, 0, -4});  // driven on: the boarding point moved with it
    // Read after the truck has moved: the boarding point is its child and is now at (8.5, 0, -4),
    // 8 units from the drop point.
    const Vec3 door = getpoint->transform().position();

    dropOff();
    EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::None);
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Parking);
    seconds(0.9f);
    EXPECT_FALSE(figure->activeSelf()) << "hidden for the first second";
    seconds(0.2f);
    ASSERT_TRUE(figure->activeSelf());
    EXPECT_EQ(anim->currentState(), "Walk");
    // The walk waits while the figure is hidden: it steps out of the door, not out of thin air.
    const float total = flat(dropPoint->transform().position(), door);
    // At 1.1 s the walk has run for only 0.1 s of its three, about 0.27 of 8 units, well under the
    // limit of 0.8. A walk begun at the drop itself would already be near 2.9.
    EXPECT_LT(flat(figure->transform().position(), door), 0.1f * total);
    EXPECT_LT(headingOff(dropPoint->transform().position()), 1.0f);
    seconds(1.5f);
    // 2.6 s after the drop is 1.6 s into the walk, about 4.27 units against the half of 4, inside
    // the tolerance of 0.8.
    EXPECT_NEAR(flat(figure->transform().position(), door), total / 2, 0.1f * total);

    seconds(1.5f);  // 4.1 s after the drop
    EXPECT_LT(flat(figure->transform().position(), dropPoint->transform().position()), 0.01f);
    EXPECT_EQ(anim->currentState().rfind("Idle", 0), 0u) << "idles at the drop point, got " << anim->currentState();
    // Regression: with the controls left off after a drop, a second fare could never be reached.
    EXPECT_TRUE(vc->controlEnabled) << "the driver's view and controls back once the passenger is out";
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
}

TEST_F(PassengerTest, ADropThatEndsTheLevelLeavesTheControlsOff) {
    pickUp();
    seconds(4.2f);
    dropOff();
    // Set while the drop is still running, so the test depends on the state being looked at when
    // the drop ends and not only when it begins.
    StaticVAriables::mGameState = eGAME_STATE::LevelComplete;  // the last delivery
    seconds(4.5f);
    EXPECT_FALSE(vc->controlEnabled);
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Parking);
}

TEST_F(PassengerTest, OnlyPickupAndDropMoveTheFigure) {
    for (ePassengerState s : {ePassengerState::None, ePassengerState::Oncar}) {
        PassengerScript::mPassengerstate = s;
        passenger->PassengerBehaviuor();
        // Longer than the four seconds of a full pick-up or drop, so a sequence started by mistake
        // would have shown itself by now.
        seconds(4.5f);
        EXPECT_NEAR(figure->transform().position().z, 6, 1e-4f);
        EXPECT_TRUE(figure->activeSelf());
        EXPECT_EQ(PassengerScript::mPassengerstate, s);
        EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
    }
}

TEST_F(PassengerTest, APickUpOutsideGamePlayStillBoardsButKeepsTheDriversView) {
    StaticVAriables::mGameState = eGAME_STATE::Pause;
    pickUp();
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
    EXPECT_TRUE(vc->controlEnabled);
    // The game resumes only after the call, which shows that the view is decided at the moment of
    // the pick-up while the boarding runs on regardless.
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    seconds(4.2f);
    EXPECT_FALSE(figure->activeSelf());
}

TEST_F(PassengerTest, RandomIdlePicksEachOfTheThreeIdlesAndNoOther) {
    AnimationHandler* handler = figure->getComponent<AnimationHandler>();
    std::set<int> seen;
    // Sixty draws make a missing idle practically impossible: with even odds the chance of never
    // seeing one of the three is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        handler->RandomIdle();
        steps(1);
        const int type = anim->getInteger("IdleType");
        seen.insert(type);
        EXPECT_EQ(anim->currentState(), "Idle" + std::to_string(type));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    handler->WalkToCar();
    steps(1);
    EXPECT_EQ(anim->currentState(), "Walk");
}

}  // namespace
