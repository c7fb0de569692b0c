/*
 * Drives CranePhysics with scripted keys and touches and measures how far the crane travels, turns
 * and tilts. The fixture builds a small world with input, physics and tween modules, and each call
 * of frames pushes input and steps the world at 60 frames a second. Expected values are therefore
 * speeds multiplied by time, with a tolerance for the frames at either end. Touch tests first
 * project a button's world position through the controls camera to find the pixel to press.
 */
#include <gtest/gtest.h>

#include "crane/CranePhysics.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/tween/TweenModule.h"

using namespace eng;

namespace {

// A crane on a track from z = 0 (front stop) to z = 20 (back stop), and its
// controls camera looking at the four button colliders from the origin.
class CranePhysicsTest : public ::testing::Test {
protected:
    CranePhysicsTest() {
        // The clock is shared by the whole process, so it is reset here and again in the
        // destructor to keep one test's time out of the next.
        Time::reset();
        input = world.addModule<InputModule>();
        world.addModule<PhysicsModule>();
        world.addModule<TweenModule>();
        // Only the base and the arm are handed to the component below. Blockers, camera and
        // buttons are tied to it by nothing but their names, so renaming one here breaks the link.
        world.createObject("FrontBlocker")->transform().setPosition({0, 0, 0});
        world.createObject("BackBlocker")->transform().setPosition({0, 0, 20});
        GameObject* cam = world.createObject("CraneControlsCam");
        cam->transform().setPosition({0, 100, 0});
        cam->addComponent<Camera>()->setEnabled(false);
        // Up in the middle of the view, Right beside it.
        button("Up", {0, 100, 10});
        // Both boxes are 2 wide, spanning x from -1 to 1 and from 5 to 7, so a ray aimed at one
        // centre misses the other.
        button("Right", {6, 100, 10});
        crane = world.createObject("Crane");
        crane->transform().setPosition({0, 0, 10});
        base = world.createObject("MachineBase", crane);
        arm = world.createObject("Hydrolics", base);
        physics = crane->addComponent<CranePhysics>();
        physics->MachineBase = base;
        physics->Hydrolics = arm;
        // One empty frame lets start-up finish before a test moves anything.
        frames(1);
    }
    ~CranePhysicsTest() override { Time::reset(); }

    GameObject* button(const char* name, Vec3 at) {
        GameObject* b = world.createObject(name);
        b->transform().setPosition(at);
        b->addComponent<BoxCollider>()->size = {2, 2, 0.5f};
        return b;
    }
    void frames(int n, ScriptedFrame f = {}) {
        for (int i = 0; i < n; ++i) {
            // One scripted frame goes in for each step, so the input is held for exactly n frames:
            // frames(60, f) is one second.
            input->script().push(f);
            world.step(1.0f / 60);
        }
    }
    float z() const { return crane->transform().position().z; }
    float yaw() const {
        float y = base->transform().localEulerAngles().y;
        // Maps the angle to a signed one, so a left turn read as 260 becomes -100.
        return y > 180 ? y - 360 : y;
    }
    Vec2 pixelOf(Vec3 p) {
        const Vec3 s = world.find("CraneControlsCam")->getComponent<Camera>()->worldToScreenPoint(p);
        return {s.x, s.y};
    }

    World world;
    InputModule* input = nullptr;
    GameObject* crane = nullptr;
    GameObject* base = nullptr;
    GameObject* arm = nullptr;
    CranePhysics* physics = nullptr;
};

TEST_F(CranePhysicsTest, KeysMoveTurnAndCancelEachOther) {
    struct Case {
        std::vector<Key> keys;
        float dz, dyaw;  // after one second
    };
    const Case cases[] = {
        {{Key::Up}, -5, 0},  {{Key::Down}, 5, 0},   {{Key::Right}, 0, 100}, {{Key::Left}, 0, -100},
        {{Key::Up, Key::Down}, 0, 0}, {{Key::Right, Key::Left}, 0, 0},
    };
    for (const Case& c : cases) {
        // The same crane serves all cases, so position and turn go back to their start values
        // first.
        crane->transform().setPosition({0, 0, 10});
        base->transform().setLocalEulerAngles({0, 0, 0});
        ScriptedFrame f;
        f.keys = c.keys;
        frames(60, f);
        // A frame without keys releases them before the next case begins.
        frames(1);
        EXPECT_NEAR(z() - 10, c.dz, 0.3f) << c.keys.size();
        EXPECT_NEAR(yaw(), c.dyaw, 5) << c.keys.size();
    }
    EXPECT_TRUE(world.find("CraneControlsCam")->getComponent<Camera>()->enabled()) << "start-up enables it";
}

TEST_F(CranePhysicsTest, TheTrackStopsPutTheBodyBackOnTheNextFrame) {
    crane->transform().setPosition({0, 0, 24});  // pushed past the back stop
    EXPECT_FLOAT_EQ(z(), 24);
    frames(1);
    EXPECT_FLOAT_EQ(z(), 20);
    ScriptedFrame forward;
    forward.keys = {Key::Up};
    // 300 frames at 5 units a second would cover 25 units, more than the 20 of track, so the crane
    // must end up against the stop.
    frames(300, forward);
    EXPECT_NEAR(z(), 0, 0.1f) << "held against the front stop";
}

TEST_F(CranePhysicsTest, FingersOnTheButtonsActWhileTheirRayHitsThem) {
    const Vec2 up = pixelOf({0, 100, 10});
    ScriptedFrame on;
    on.touches.push_back({0, up});
    frames(30, on);
    EXPECT_NEAR(z(), 10 - 2.5f, 0.2f);

    // Two fingers on one button go twice as fast.
    ScriptedFrame two = on;
    // Two pixels aside still hits the same button. The crane starts near z = 7.5 and ends near
    // 2.5, so the front stop does not cut the distance short.
    two.touches.push_back({1, up + Vec2{2, 0}});
    const float before = z();
    frames(30, two);
    EXPECT_NEAR(before - z(), 5, 0.3f);

    // Sliding off the button stops at once; a finger in its ended phase does nothing.
    ScriptedFrame off;
    off.touches.push_back({0, up + Vec2{0, 300}});
    frames(1, on);
    const float atSlide = z();
    frames(30, off);
    EXPECT_NEAR(z(), atSlide, 0.1f);

    // Right turns the base at the touch speed.
    ScriptedFrame right;
    right.touches.push_back({0, pixelOf({6, 100, 10})});
    frames(30, right);
    // 75 degrees in half a second is 150 a second, against 100 for the keys.
    EXPECT_NEAR(yaw(), 75, 5);
}

TEST_F(CranePhysicsTest, ArmTiltsBetweenItsAnglesAndCollidersSwitchOff) {
    frames(30);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 2.5f, 0.01f) << "starts lowered";
    physics->JointPosUp();
    // After 9 frames (0.15 s) the arm is still on its way; after 21 (0.35 s) it has arrived.
    frames(9);
    EXPECT_LT(arm->transform().localEulerAngles().x, 9);
    frames(12);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 9, 0.01f);

    GameObject* plain = world.createObject("NoCollider");
    GameObject* solid = button("Barrier", {50, 0, 0});
    // The object without a collider comes first, so the loop has to pass over it to reach the
    // barrier.
    physics->Colliders = {plain, solid};
    physics->DisableAllColliders();
    EXPECT_FALSE(solid->getComponent<BoxCollider>()->enabled());
}

}  // namespace
