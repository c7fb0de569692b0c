/*
 * Drives a truck through scripted keys instead of setting the controller's input, so the path from
 * key to DriverInput to VehicleController is covered. hold queues the frames and then runs the
 * world for the same time. The last test drives one script in two separate worlds and demands
 * identical end positions.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/input/InputModule.h"
#include "platform/physics/DriverInput.h"
#include "platform/physics/VehicleController.h"

using namespace eng;
using namespace eng::test;

namespace {

class DriverInputTest : public SceneTest {
protected:
    GameObject* truck() {
        GameObject* t = world.createObject("Truck");
        t->transform().setPosition({0, 0.2f, 0});
        t->addComponent<Rigidbody>()->mass = 7500;
        box("Frame", {0, 1.0f, 0}, {2.2f, 0.35f, 7.4f}, false, false, t);
        box("Cab", {0, 2.25f, 2.55f}, {2.4f, 2.1f, 1.9f}, false, false, t);
        controller = t->addComponent<VehicleController>();
        t->addComponent<DriverInput>();
        return t;
    }
    void hold(std::vector<Key> keys, float secondsHeld) {
        ScriptedFrame f;
        f.keys = std::move(keys);
        // One scripted frame covers a 0.02 s step. Adding 0.5 before the cast rounds to the
        // nearest count: 1.5 s gives 75 frames, not 74 if the division falls just short.
        input->script().pushRepeated(f, int(secondsHeld / 0.02f + 0.5f));
        seconds(secondsHeld);
    }
    InputModule* input = world.addModule<InputModule>();
    VehicleController* controller = nullptr;
};

}  // namespace

TEST_F(DriverInputTest, KeysDriveTheTruckLikeAPlayer) {
    ground();
    GameObject* t = truck();
    seconds(1);  // settle on the wheels

    hold({Key::Up}, 4);
    EXPECT_GT(controller->speedKmh(), 8);
    EXPECT_GT(t->transform().position().z, 3);

    hold({Key::W, Key::A}, 0.5f);
    EXPECT_LT(controller->input.steeringWheel, -0.5f) << "the wheel turns while a steering key is held";
    hold({}, 1.0f);
    EXPECT_NEAR(controller->input.steeringWheel, 0, 1e-3) << "and returns when it is let go";

    hold({Key::Down}, 5);
    EXPECT_LT(std::fabs(controller->speedKmh()), 1.0f) << "the brake stops the truck";

    // R is pressed for a single frame, unlike the held pedals; gear 1 is reverse, as the drive
    // below shows.
    ScriptedFrame press;
    press.keys = {Key::R};
    input->script().push(press);
    frames(2);
    EXPECT_EQ(controller->gear(), 1);
    float zBefore = t->transform().position().z;
    hold({Key::Up}, 4);
    EXPECT_LT(t->transform().position().z, zBefore - 1) << "in reverse the accelerator backs the truck up";
}

namespace {

// Drives a fresh world through a fixed key script and returns where the truck ended.
Vec3 driveScript() {
    struct Run : DriverInputTest {
        // TestBody is pure virtual in the test base class and needs a body before Run can be
        // created by hand.
        void TestBody() override {}
        Vec3 go() {
            ground();
            GameObject* t = truck();
            seconds(0.5f);
            hold({Key::Up}, 3);
            hold({Key::Up, Key::Right}, 2);
            hold({Key::Down, Key::Left}, 1.5f);
            return t->transform().position();
        }
    };
    Run run;
    return run.go();
}

}  // namespace

TEST(DriverInputDeterminism, TheSameKeyScriptEndsInTheSamePlace) {
    Vec3 a = driveScript();
    Vec3 b = driveScript();
    // Without this a truck that never moved would pass the exact comparisons below.
    EXPECT_GT(a.z, 3.0f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}
