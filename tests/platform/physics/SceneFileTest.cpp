/*
 * Loads two scene texts through SceneLoader into the fixture's world and checks what came of them
 * after some simulated time. The first test reads back fields, references and resting positions;
 * the second gives values outside their range and looks for them in the captured log. Loading and
 * running are separate steps: the load result speaks for the text alone, while positions and
 * logged errors are examined after frames have been stepped.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehicleController.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;
using namespace eng::test;

namespace {

// Every physics component can be written in a scene file, references included.
const char* kScene = R"({ "objects": [
  { "name": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [300, 1, 300], "friction": 0.9 } ] },
  { "name": "Light", "layer": 9, "position": [0, 1, 40],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [6, 2, 0.5] } ] },
  { "name": "P0", "id": "p0", "position": [0, 0.7, 100] },
  { "name": "Car", "position": [0, 0.7, 0],
    "components": [
      { "type": "BoxCollider", "size": [1.8, 1.4, 4] },
      { "type": "Rigidbody", "isKinematic": true, "interpolation": "Interpolate" },
      { "type": "PathMover", "speed": 6, "loop": false, "sensorLayers": 512,
        "waypoints": [ {"ref": "p0"} ] } ] },
  { "name": "Ball", "position": [10, 3, 0],
    "components": [ { "type": "SphereCollider", "radius": 0.25 },
                    { "type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "center": [0, 1, 0] },
                    { "type": "Rigidbody", "mass": 3, "drag": 0.1 } ] },
  { "name": "Truck", "id": "truck", "position": [-20, 0, 0],
    "components": [
      { "type": "Rigidbody", "mass": 7500 },
      { "type": "VehicleController", "steeringMode": "Buttons", "gameStarted": true,
        "DecreaseFuelAmount": 0.05, "cameraPoints": [ {"path": "Truck/Behind"} ] } ],
    "children": [
      { "name": "Body", "position": [0, 1.6, 0],
        "components": [ { "type": "BoxCollider", "size": [2.4, 1.4, 7.4] } ] },
      { "name": "Behind", "position": [0, 4, -10] } ] }
] })";

TEST_F(SceneTest, SceneFilesAuthorEveryPhysicsComponent) {
    SceneLoadResult r = SceneLoader::loadText(world, kScene, "physics.json");
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    seconds(1);
    GameObject* car = world.find("Car");
    auto* mover = car->getComponent<PathMover>();
    ASSERT_TRUE(mover);
    EXPECT_FLOAT_EQ(mover->speed, 6);
    ASSERT_EQ(mover->waypoints.size(), 1u);
    // The waypoint's "ref" is matched against the "id" p0, while find() looks the same object up
    // by its name P0.
    EXPECT_EQ(mover->waypoints[0].get(), world.find("P0"));
    EXPECT_EQ(car->getComponent<Rigidbody>()->interpolation, RigidbodyInterpolation::Interpolate);

    GameObject* ball = world.find("Ball");
    auto* capsule = ball->getComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->attachedRigidbody(), ball->getComponent<Rigidbody>());
    // The ground's top is at -0.5 + 1/2 = 0, so the sphere of radius 0.25 rests with its centre at
    // 0.25. The capsule is centred 1 m higher and stays clear. Falling 2.75 m takes about 0.75 s,
    // which fits in the second already run.
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f) << "fell onto the ground";

    auto* vc = world.find("Truck")->getComponent<VehicleController>();
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->steeringMode, SteeringMode::Buttons);
    EXPECT_TRUE(vc->gameStarted);
    EXPECT_FLOAT_EQ(vc->DecreaseFuelAmount, 0.05f);
    ASSERT_EQ(vc->cameraPoints.size(), 1u);
    // A "path" reference names the object through its parent, unlike the id used for the waypoint.
    EXPECT_EQ(vc->cameraPoints[0].get(), world.find("Truck/Behind"));
    // The underside of Body is 1.6 - 1.4/2 = 0.9 above the truck's origin, so without wheel
    // support the truck would sink to about -0.9.
    EXPECT_NEAR(world.find("Truck")->transform().position().y, 0, 0.2f) << "on its wheels";

    // The light is on layer 9, which the car's sensor looks for: it waits.
    seconds(10);
    // z + 2 is the car's front, as its box is 4 long, and the light's near face is at 40 - 0.5/2 =
    // 39.75. The sensor mask 512 is 1 << 9, the light's layer. Eleven seconds at speed 6 would
    // cover 66 m, so a car that missed the light would be far beyond it.
    EXPECT_LT(car->transform().position().z + 2, 39.75f);
    EXPECT_GT(car->transform().position().z + 2, 35);
}

TEST_F(SceneTest, BadPhysicsValuesAreReportedWithTheObject) {
    // This switch belongs to Log as a whole and outlasts the test, so the last line turns it on
    // again.
    Log::setStderrEnabled(false);
    Log::Capture capture;
    const char* text = R"({ "objects": [
      { "name": "Broken", "components": [ { "type": "BoxCollider", "size": [1, -2, 1] },
                                          { "type": "Rigidbody", "mass": 0 } ] } ] })";
    SceneLoadResult r = SceneLoader::loadText(world, text, "broken.json");
    // Values out of range do not fail the load; they show up as logged errors instead.
    ASSERT_TRUE(r.ok());
    frames(2);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "/Broken")) << capture.dump();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Rigidbody.mass")) << capture.dump();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "size.y")) << capture.dump();
    Log::setStderrEnabled(true);
}

}  // namespace
