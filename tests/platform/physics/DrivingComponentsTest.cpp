/*
 * Tests VehicleController on a hand-built truck, PathMover on a simple car, and finally two
 * authored truck templates. The hand-built truck is driven by writing to the controller's input
 * directly, while the templates read keys and so get a key script. World time moves only through
 * frames and seconds, so inputs are set first, time is run, and then the motion is checked.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/input/InputModule.h"
#include "platform/app/Log.h"
#include "platform/scene/Templates.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TruckRig.h"
#include "platform/physics/Vehicle.h"
#include "platform/physics/VehicleController.h"

using namespace eng;
using namespace eng::test;

namespace {

class DrivingTest : public SceneTest {
protected:
    // The truck as a scene file would author it: body, three boxes, six wheel models.
    GameObject* truck(bool withWheelModels) {
        GameObject* t = world.createObject("Truck");
        auto* rb = t->addComponent<Rigidbody>();
        rb->mass = 7500;
        auto part = [&](const char* name, Vec3 size, Vec3 at) {
            GameObject* p = box(name, at, size, false, false, t);
            p->getComponent<Collider>()->friction = 0.8f;
        };
        part("Bed", {2.4f, 0.2f, 5}, {0, 1.275f, -1.2f});
        part("Frame", {2.2f, 0.35f, 7.4f}, {0, 1.0f, 0});
        part("Cab", {2.4f, 2.1f, 1.9f}, {0, 2.25f, 2.55f});
        controller = t->addComponent<VehicleController>();
        if (withWheelModels) {
            int i = 0;
            // The wheel models take place, flags and radius from the TruckRig description, in its
            // order, so index i in controller->wheels is the object named Wheel plus i.
            for (const WheelDesc& wd : TruckRig::vehicleDesc().wheels) {
                GameObject* w = world.createObject("Wheel" + std::to_string(i++), t);
                w->transform().setLocalPosition(wd.connection - Vec3{0, 0.29f, 0});
                controller->wheels.push_back({w, wd.steered, wd.driven, wd.handbrake, wd.radius});
            }
        }
        return t;
    }
    VehicleController* controller = nullptr;
};

TEST_F(DrivingTest, TruckDrivesReversesAndIgnoresInputWhenDisabled) {
    ground();
    GameObject* t = truck(true);
    int hookCalls = 0;
    float rpmSeen = 0;
    controller->onEngineStep = [&](VehicleController& v) {
        ++hookCalls;
        rpmSeen = v.engineRpm();
    };
    seconds(1);
    // The hook fires once per physics step: 50 calls for one second means a step of 0.02 s.
    EXPECT_EQ(hookCalls, 50);
    for (size_t i = 0; i < controller->wheels.size(); ++i) {
        GameObject* w = controller->wheels[i].wheel.get();
        EXPECT_NEAR(w->transform().position().y, 0.52f, 0.08f) << "wheel model " << i;
    }
    controller->input.throttle = 1;
    seconds(4);
    EXPECT_GT(controller->speedKmh(), 15);
    EXPECT_GT(t->transform().position().z, 8) << "forward is +z";
    EXPECT_GT(rpmSeen, 1000);

    // The throttle stays at 1 here, so the falling speed has to come from control being off.
    controller->controlEnabled = false;
    float fast = controller->speedKmh();
    seconds(2);
    EXPECT_LT(controller->speedKmh(), fast - 1) << "throttle ignored while control is off";
    controller->controlEnabled = true;
    controller->input.throttle = 0;
    controller->input.brake = 1;
    seconds(4);
    EXPECT_LT(std::fabs(controller->speedKmh()), 0.5f);

    controller->input.brake = 0;
    // Goes through the call by method name, with the argument as an explicit int32_t. Gear 1 is
    // reverse, so the same throttle now gives a negative speed.
    EXPECT_TRUE(controller->callMethod("SetGear", int32_t(1)));
    controller->input.throttle = 1;
    float z = t->transform().position().z;
    seconds(3);
    EXPECT_LT(controller->speedKmh(), -4);
    EXPECT_LT(t->transform().position().z, z - 3);
}

TEST_F(DrivingTest, SteeringModesSwitchAtRunTime) {
    ground();
    truck(false);
    frames(2);
    struct Case {
        SteeringMode mode;
        VehicleInput in;
        float seconds;
        float expected;
    };
    VehicleInput wheel;
    wheel.steeringWheel = -0.4f;
    VehicleInput rightButton;
    rightButton.steerRight = true;
    VehicleInput tilt;
    tilt.tilt = 0.25f;
    VehicleInput tinyTilt;
    tinyTilt.tilt = 0.03f;
    const Case cases[] = {
        {SteeringMode::SteeringWheel, wheel, 0.1f, -0.4f},
        {SteeringMode::Buttons, rightButton, 0.2f, 0.5f},  // ramps at 2.5 per second
        {SteeringMode::Buttons, rightButton, 1.0f, 1.0f},
        {SteeringMode::Buttons, VehicleInput{}, 1.0f, 0.0f},  // released: back to centre
        {SteeringMode::Tilt, tilt, 0.1f, 0.4f},
        {SteeringMode::Tilt, tinyTilt, 0.1f, 0.0f},  // inside the dead zone
    };
    for (const Case& c : cases) {
        controller->setSteeringMode(int32_t(c.mode));
        controller->input = c.in;
        seconds(c.seconds);
        // The tolerance is tighter than one step of the button ramp, 2.5 x 0.02 = 0.05, so a ramp
        // one step short gives 0.45 instead of 0.5 and fails.
        EXPECT_NEAR(controller->steering(), c.expected, 0.03f) << int(c.mode) << " for " << c.seconds;
    }
}

TEST_F(DrivingTest, NextViewCyclesCameraPoints) {
    GameObject* t = truck(false);
    GameObject* cam = world.createObject("Cam");
    GameObject* a = world.createObject("Behind", t);
    a->transform().setLocalPosition({0, 4, -10});
    GameObject* b = world.createObject("Cabin", t);
    b->transform().setLocalPosition({0, 2.5f, 2.5f});
    controller->cameraPoints = {a, b};
    controller->viewCamera = cam;
    // The first call picks the first point, and the third wraps round from the last to the first.
    for (GameObject* expected : {a, b, a}) {
        EXPECT_TRUE(controller->callMethod("NextView"));
        // The camera becomes a child of the point, so it rides along with the truck; the distance
        // check shows that no offset is kept.
        EXPECT_EQ(cam->parent(), expected);
        EXPECT_NEAR(distance(cam->transform().position(), expected->transform().position()), 0, 1e-4f);
    }
}

class PathTest : public SceneTest {
protected:
    GameObject* car(Vec3 at) {
        GameObject* c = box("Car", at, {1.8f, 1.4f, 4});
        mover = c->addComponent<PathMover>();
        mover->speed = 8;
        return c;
    }
    GameObject* waypoint(Vec3 at) {
        GameObject* w = world.createObject("Waypoint");
        w->transform().setPosition(at);
        return w;
    }
    PathMover* mover = nullptr;
};

TEST_F(PathTest, FollowsWaypointsInOrderAndStopsAtTheEndWithoutLoop) {
    ground();
    GameObject* c = car({0, 0.7f, 0});
    std::vector<GameObject*> pts{waypoint({0, 0.7f, 30}), waypoint({30, 0.7f, 30}),
                                 waypoint({30, 0.7f, 0})};
    for (GameObject* p : pts) mover->waypoints.push_back(p);
    mover->loop = false;
    std::vector<int> visited;
    // The path is 90 m, about 11 s at speed 8, so 1500 frames of 0.02 s leave ample time. The loop
    // ends early on arrival.
    for (int i = 0; i < 1500 && !mover->finished(); ++i) {
        frames(1);
        // Notes an index only when it changes, so hundreds of frames shrink to the order of visit
        // and a skipped or repeated waypoint shows up.
        if (visited.empty() || visited.back() != mover->currentWaypoint())
            visited.push_back(mover->currentWaypoint());
    }
    EXPECT_TRUE(mover->finished());
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_LT(distance(c->transform().position(), pts.back()->transform().position()), 2);
    EXPECT_TRUE(c->getComponent<Rigidbody>()->isKinematic);
}

// A red light is a trigger across the lane: the car waits in front of it
// while it is on and drives through once it goes off.
TEST_F(PathTest, WaitsForRedLightAndForThePlayer) {
    ground();
    GameObject* c = car({0, 0.7f, 0});
    mover->waypoints = {waypoint({0, 0.7f, 200})};
    GameObject* light = box("RedLight", {0, 1, 40}, {6, 2, 0.5f}, false, true);
    auto* lp = light->addComponent<EventProbe>();
    // 12 s at speed 8 would cover 96 m, so a car that halts before 40 has been stopped by the
    // light, not by lack of time.
    seconds(12);
    // The position is the car's centre; half its 4 m length gives the front. The light's near face
    // is at 40 - 0.25 = 39.75.
    float front = c->transform().position().z + 2;
    EXPECT_LT(front, 40 - 0.25f) << "must not enter the red light";
    EXPECT_GT(front, 40 - 0.25f - mover->stopDistance - 1.0f) << "stops close to it";
    EXPECT_NEAR(mover->currentSpeed(), 0, 0.05f);
    EXPECT_EQ(lp->count("trigger enter"), 0);

    // Green: the trigger is switched off, the car goes on.
    light->getComponent<Collider>()->setEnabled(false);
    // The player's truck stands in the lane further on.
    // Half in the lane: the middle ray misses it, an edge ray does not.
    GameObject* player = box("Player", {1.5f, 1, 80}, {2.4f, 2, 7}, true);
    // The player spans x 0.3 to 2.7 and the car -0.9 to 0.9, an overlap of 0.6 m that leaves the
    // car's centre line free.
    player->getComponent<Rigidbody>()->mass = 7500;
    seconds(20);
    float carFront = c->transform().position().z + 2;
    EXPECT_GT(carFront, 60);
    // The player is 7 m long, so its rear is at 76.5.
    EXPECT_LT(carFront, 80 - 3.5f) << "stops behind the player";
    EXPECT_NEAR(player->transform().position().z, 80, 0.2f) << "and does not shove it";
    EXPECT_NEAR(player->transform().position().x, 1.5f, 0.2f);
}

TEST_F(PathTest, PauseResumeStopAndTriggersOnTheWay) {
    ground();
    GameObject* c = car({0, 0.7f, 0});
    mover->waypoints = {waypoint({0, 0.7f, 100})};
    // Otherwise the checkpoint, a trigger across the lane, would hold the car like a red light.
    mover->stopForTriggers = false;
    GameObject* zone = box("Checkpoint", {0, 1, 30}, {6, 2, 1}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    seconds(2);
    // After 2 s at speed 8 the front is at about 18 at most, so the pause comes before the zone at
    // 29.5 and both trigger events must follow the resume.
    mover->pause();
    float z = c->transform().position().z;
    seconds(1);
    EXPECT_NEAR(c->transform().position().z, z, 1e-3f);
    EXPECT_TRUE(c->getComponent<Collider>()->attachedRigidbody());
    EXPECT_TRUE(mover->callMethod("Resume"));
    seconds(8);
    EXPECT_GT(c->transform().position().z, 40);
    EXPECT_EQ(zp->count("trigger enter"), 1);
    EXPECT_EQ(zp->count("trigger exit"), 1);
    // Ten seconds of driving cover about 80 m of the 100, so stop acts on a car that is still
    // under way.
    mover->stop();
    z = c->transform().position().z;
    seconds(1);
    EXPECT_NEAR(c->transform().position().z, z, 1e-3f);
    EXPECT_FALSE(mover->moving());
}

}  // namespace

namespace {

// The trucks the levels use, as authored: they stand on their six wheels and drive.
TEST_F(DrivingTest, AuthoredTruckTemplatesStandAndDrive) {
    Log::setStderrEnabled(false);  // the game's scripts complain without a level around them
    ground();
    // The templates read the player's keys, so the test presses them.
    auto* input = world.addModule<InputModule>();
    for (const char* name : {"Truck_0", "Truck_5"}) {
        GameObject* t = Templates::instantiate(world, name);
        ASSERT_TRUE(t) << name;
        t->transform().setPosition({0, 0, 0});
        auto* vc = t->getComponent<VehicleController>();
        ASSERT_TRUE(vc) << name;
        seconds(1.5f);
        ASSERT_TRUE(vc->vehicle()) << name;
        for (size_t i = 0; i < vc->vehicle()->wheelCount(); ++i)
            EXPECT_TRUE(vc->vehicle()->wheelGrounded(i)) << name << " wheel " << i;
        EXPECT_NEAR(t->transform().position().y, -0.05f, 0.12f) << name;
        // A y of 0.999 for the turned up vector allows a lean of about 2.5 degrees.
        EXPECT_GT((t->transform().rotation() * Vec3::up()).y, 0.999f) << name;
        ScriptedFrame accelerate;
        accelerate.keys = {Key::Up};
        // 200 frames of 0.02 s hold the key for the whole 4 s run next.
        input->script().pushRepeated(accelerate, 200);
        seconds(4);
        EXPECT_GT(vc->speedKmh(), 10) << name;
        EXPECT_GT(t->transform().position().z, 5) << name;
        for (const VehicleWheel& w : vc->wheels)
            EXPECT_NEAR(w.wheel->transform().position().y, w.radius, 0.1f) << name;
        // Both templates are stood at the origin, so the first is destroyed and a frame run before
        // the next is created.
        world.destroy(t);
        frames(1);
    }
    Log::setStderrEnabled(true);
}

}  // namespace
