// AI traffic against the real truck template: the car's look-ahead has to see a body
// whose lowest collider rides above the road on its wheels, and must never touch it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PathMover.h"
#include "platform/scene/Templates.h"

using namespace eng;
using namespace eng::test;

namespace {

constexpr float kCarLength = 4.2f;

class TrafficTest : public SceneTest {
protected:
    TrafficTest() { Log::setStderrEnabled(false); }  // the truck's scripts miss their level
    ~TrafficTest() override { Log::setStderrEnabled(true); }

    // As the levels author a car: base on the road, body collider above it.
    PathMover* car(const std::string& name, Vec3 at, float yawDegrees, std::vector<Vec3> path) {
        GameObject* c = world.createObject(name);
        c->transform().setPositionAndRotation(at, Quat::euler({0, yawDegrees, 0}));
        auto* rb = c->addComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        auto* col = c->addComponent<BoxCollider>();
        col->size = {1.8f, 1.45f, kCarLength};
        col->center = {0, 0.35f + 1.45f / 2, 0};
        auto* m = c->addComponent<PathMover>();
        m->speed = 8;
        m->sensorOffset = kCarLength / 2;
        m->sensorWidth = 1.8f * 0.9f;
        m->loop = false;
        for (Vec3 p : path) {
            GameObject* w = world.createObject(name + "Waypoint");
            w->transform().setPosition(p);
            m->waypoints.push_back(w);
        }
        return m;
    }

    GameObject* truck(Vec3 at, float yawDegrees) {
        GameObject* t = Templates::instantiate(world, "Truck_0");
        if (!t) return nullptr;
        t->transform().setPositionAndRotation(at, Quat::euler({0, yawDegrees, 0}));
        return t;
    }

    // Holds the throttle for the given time.
    void drive(float s) {
        ScriptedFrame accelerate;
        accelerate.keys = {Key::Up};
        input->script().pushRepeated(accelerate, int(s / 0.02f + 0.5f));
        seconds(s);
    }

    float along(const PathMover* m, Vec3 dir) const {
        return dot(m->gameObject().transform().position(), dir);
    }

    InputModule* input = world.addModule<InputModule>();
};

// The lane runs north along x = 0, or turns west at z = 40 (the truck then stands
// round the corner, out of a straight look). Each truck drives off forwards.
TEST_F(TrafficTest, CarStopsShortOfTheStandingTruckWithoutTouchingAndGoesOnWhenItLeaves) {
    struct Case {
        const char* what;
        Vec3 truckAt;
        float truckYaw;
        bool corner;
    };
    const Case cases[] = {
        {"in the lane, facing along it", {0, 0, 45}, 0, false},
        {"across the lane", {0, 0, 45}, 90, false},
        {"partly in the lane", {1.9f, 0, 45}, 0, false},
        {"at an angle over the lane edge", {1.8f, 0, 45}, 30, false},
        {"round a corner", {-14, 0, 40}, -90, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* g = ground();
        GameObject* t = truck(k.truckAt, k.truckYaw);
        ASSERT_TRUE(t);
        auto* probe = t->addComponent<EventProbe>();
        seconds(1.5f);  // the truck settles on its wheels
        const Vec3 parked = t->transform().position();

        std::vector<Vec3> path = k.corner ? std::vector<Vec3>{{0, 0, 40}, {-120, 0, 40}}
                                          : std::vector<Vec3>{{0, 0, 140}};
        PathMover* m = car("Car", {0, 0, 0}, 0, path);
        seconds(14);
        EXPECT_NEAR(m->currentSpeed(), 0, 0.05f) << "drove on with the truck in its way";
        EXPECT_TRUE(m->blocked());
        EXPECT_GT(m->gapAhead(), m->giveWayDistance - 0.5f) << "no room left for the truck to turn";
        EXPECT_EQ(probe->count("collision enter"), 0) << "touched the truck";
        EXPECT_LT(distance(t->transform().position(), parked), 0.05f) << "shoved the truck";

        drive(12);
        Vec3 out = k.corner ? Vec3{-1, 0, 0} : Vec3{0, 0, 1};
        float beyond = k.corner ? 14.0f + 2 : k.truckAt.z + 2;
        EXPECT_GT(along(m, out), beyond) << "did not go on once the way was clear";
        EXPECT_EQ(probe->count("collision enter"), 0) << "touched the truck driving off";

        world.destroy(&m->gameObject());
        world.destroy(t);
        world.destroy(g);
        frames(1);
    }
}

// Beside the lane, the same truck is not in the way: traffic passes it at full speed.
TEST_F(TrafficTest, CarPassesATruckStandingInTheNextLane) {
    ground();
    GameObject* t = truck({4.5f, 0, 45}, 0);
    ASSERT_TRUE(t);
    auto* probe = t->addComponent<EventProbe>();
    seconds(1.5f);
    PathMover* m = car("Car", {0, 0, 0}, 0, {{0, 0, 140}});
    float slowest = 100;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        if (i > 150) slowest = std::min(slowest, m->currentSpeed());
    }
    EXPECT_GT(along(m, {0, 0, 1}), 60);
    EXPECT_NEAR(slowest, 8, 0.01f) << "slowed for a truck that is not in its way";
    EXPECT_EQ(probe->count("collision enter"), 0);
}

// Cars queue behind a standing truck, one behind the other, and all move on after it.
TEST_F(TrafficTest, QueueBehindTheTruckWithoutTouchingAndClearsAfterIt) {
    ground();
    GameObject* t = truck({0, 0, 60}, 0);
    ASSERT_TRUE(t);
    auto* truckProbe = t->addComponent<EventProbe>();
    seconds(1.5f);
    std::vector<PathMover*> queue;
    for (int i = 0; i < 3; ++i) {
        queue.push_back(car("Car" + std::to_string(i), {0, 0, -12.0f * float(i)}, 0, {{0, 0, 190}}));
        queue.back()->gameObject().addComponent<EventProbe>();
    }
    seconds(20);
    for (size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(queue[i]->currentSpeed(), 0, 0.05f);
        EXPECT_GT(queue[i]->gapAhead(), 0.5f);
        if (i > 0) {
            float gap = along(queue[i - 1], {0, 0, 1}) - along(queue[i], {0, 0, 1}) - kCarLength;
            EXPECT_GT(gap, 1.0f) << "too close to the car in front";
        }
    }
    drive(20);
    for (size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(along(queue[i], {0, 0, 1}), 62) << "stayed behind after the truck left";
        EXPECT_EQ(queue[i]->gameObject().getComponent<EventProbe>()->count("collision enter"), 0);
    }
    EXPECT_EQ(truckProbe->count("collision enter"), 0);
}

// Two cars reaching a crossing together each see the other in the way; waiting for
// each other would hold them there for ever.
TEST_F(TrafficTest, CarsThatWaitForEachOtherAtACrossingBothGetThrough) {
    ground();
    PathMover* north = car("North", {0, 0, -14}, 0, {{0, 0, 80}});
    PathMover* east = car("East", {-14, 0, 0}, 90, {{80, 0, 0}});
    seconds(25);
    EXPECT_GT(along(north, {0, 0, 1}), 20);
    EXPECT_GT(along(east, {1, 0, 0}), 20);
}

}  // namespace
