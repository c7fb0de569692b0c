/*
 * Drives a TruckRig through a PhysicsWorld and checks how it settles, accelerates, brakes, steers
 * and keeps its cargo. A test sets inputs on the Vehicle and lets TruckScene::run advance time;
 * the callback given to run comes before each step, so helpers such as holdSpeed can correct the
 * inputs from the latest state. Several limits are worked out from simple physics, such as an
 * ideal stopping distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/TruckRig.h"

using namespace eng;
using namespace eng::test;

namespace {

Vec3 forwardOf(PhysicsWorld& w, BodyId b) { return w.rotation(b) * Vec3::forward(); }

template <class S>
float w_z(S& s, BodyId b) { return s.w.position(b).z; }

// 0 when facing +z and 90 when facing +x. The result stays within -180 to 180, so a turn beyond
// 180 comes back negative.
float yawDeg(PhysicsWorld& w, BodyId b) {
    Vec3 f = forwardOf(w, b);
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// Throttle and brake towards a target speed, gently, as a careful driver would.
void holdSpeed(Vehicle& v, float targetKmh, float maxThrottle = 0.5f) {
    // The clamps let at most one pedal act. At 20 km/h with a target of 30, throttle would be 0.8
    // and is cut to maxThrottle; at 32 km/h throttle is 0 and brake is 2 * 0.05 = 0.1.
    float err = targetKmh - v.speedKmh();
    v.setThrottle(std::clamp(err * 0.08f, 0.0f, maxThrottle));
    v.setBrake(std::clamp(-err * 0.05f, 0.0f, 1.0f));
}

// Pure pursuit towards a point `lookahead` metres further along a circle.
void steerAlongCircle(PhysicsWorld& w, TruckRig& t, Vec3 center, float radius, float lookahead) {
    Vec3 p = w.position(t.body());
    Vec3 rel = Vec3{p.x - center.x, 0, p.z - center.z};
    // Lookahead is an arc length, so 8 m on a 25 m circle is 0.32 rad, about 18 degrees further
    // on.
    float ang = std::atan2(rel.z, rel.x) + lookahead / radius;  // counter-clockwise from above
    Vec3 target = center + Vec3{std::cos(ang) * radius, 0, std::sin(ang) * radius};
    Vec3 local = w.rotation(t.body()).inverse() * (target - p);
    // The floor of 1 keeps the division below from blowing up when the target is almost at the
    // truck.
    float ld2 = std::max(1.0f, local.x * local.x + local.z * local.z);
    // The arc through the target has curvature 2x / distance squared; scaled by 4.8 it is the
    // tangent of the wheel angle. A target at x -1, z 8 gives -2 / 65 * 4.8 = -0.148, about -8.4
    // degrees.
    float wheelAngle = std::atan(2 * local.x / ld2 * 4.8f) * kRad2Deg;
    // setSteering takes a share of the largest wheel angle, not degrees. That angle is asked for
    // on each call because it shrinks with speed.
    t.vehicle().setSteering(wheelAngle / std::max(1.0f, t.vehicle().maxSteerAngleDeg()));
}

struct TruckScene {
    PhysicsWorld w;
    TruckRig truck;
    // Members are built in declaration order, so w exists before truck. The comma expression lays
    // the ground first and then passes w on, so the rig is created above existing ground.
    explicit TruckScene(TruckRigDesc d = {}) : w(), truck((addGround(w, 2000), w), d) {}
    void run(float seconds, const std::function<void()>& each = {}) {
        // Rounded to whole steps, so run(1) is 50 steps; the fuel hook test counts on that.
        int steps = int(seconds / PhysicsWorld::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            if (each) each();
            w.step();
        }
    }
};

TEST(Vehicle, SettlesOnItsWheelsEvenOverATrigger) {
    PhysicsWorld w;
    addGround(w);
    // A trigger volume around the truck's wheels must not hold the truck up.
    addBox(w, BodyType::Static, {0, 0.5f, 0}, {20, 1, 20}, true);
    TruckRig truck(w);
    for (int i = 0; i < 150; ++i) w.step();
    for (size_t i = 0; i < truck.vehicle().wheelCount(); ++i) {
        EXPECT_TRUE(truck.vehicle().wheelGrounded(i)) << "wheel " << i;
        // The trigger box reaches from y 0 to 1. Wheels resting on it would sit about 1 m higher
        // than this.
        EXPECT_NEAR(truck.vehicle().wheelPosition(i).y, 0.52f, 0.06f) << "wheel " << i;
    }
    EXPECT_NEAR(w.position(truck.body()).y, 0, 0.15f);
    EXPECT_LT(std::fabs(truck.vehicle().speedKmh()), 0.3f);
    EXPECT_NEAR(truck.vehicle().engineRpm(), truck.vehicle().drivetrain().desc().idleRpm, 30);
}

TEST(Vehicle, AcceleratesShiftsBrakesAndReverses) {
    TruckScene s;
    Vehicle& v = s.truck.vehicle();
    BodyId b = s.truck.body();
    s.run(1);
    v.setThrottle(1);
    float peakRpm = 0;
    int topGear = 0;
    // Sampled before every step, because engine speed falls again at a gear change and the last
    // value could miss the peak.
    s.run(8, [&] {
        peakRpm = std::max(peakRpm, v.engineRpm());
        topGear = std::max(topGear, v.gearIndex());
    });
    EXPECT_GT(v.speedKmh(), 30);
    EXPECT_LT(v.speedKmh(), 75) << "a loaded truck does not sprint";
    EXPECT_GE(topGear, 2) << "the gearbox should have shifted up";
    EXPECT_GT(peakRpm, 1800);
    EXPECT_GT(w_z(s, b), 30);

    v.setThrottle(0);
    v.setBrake(1);
    float zAtBrake = w_z(s, b);
    float kmhAtBrake = v.speedKmh();
    s.run(6);
    EXPECT_LT(std::fabs(v.speedKmh()), 0.5f);
    float stopping = w_z(s, b) - zAtBrake;
    // v squared / 2g is the distance when braking at 1 g. From 50 km/h that is 13.9 * 13.9 /
    // 19.62, about 9.8 m, so the limit would be some 29 m.
    float ideal = (kmhAtBrake / 3.6f) * (kmhAtBrake / 3.6f) / (2 * 9.81f);
    EXPECT_LT(stopping, ideal * 3) << "brakes too weak";
    EXPECT_LT(v.gearIndex(), 2) << "should have shifted down while stopping";

    v.setBrake(0);
    // This selects reverse: the same positive throttle must now give a negative speed.
    v.setGear(1);
    v.setThrottle(1);
    float zBefore = w_z(s, b);
    s.run(6);
    EXPECT_LT(v.speedKmh(), -5);
    EXPECT_GT(v.speedKmh(), -(v.drivetrain().desc().maxReverseKmh + 2));
    EXPECT_LT(w_z(s, b), zBefore - 5);
    EXPECT_GT(dot(forwardOf(s.w, b), Vec3::forward()), 0.99f) << "reversing straight";
}

TEST(Vehicle, SteersRightForPositiveInputAndLessAtSpeed) {
    TruckScene s;
    Vehicle& v = s.truck.vehicle();
    s.run(0.5f);
    v.setThrottle(0.6f);
    v.setSteering(1);
    float lowSpeedAngle = 0;
    s.run(3, [&] { lowSpeedAngle = std::max(lowSpeedAngle, v.steerAngleDeg()); });
    EXPECT_GT(yawDeg(s.w, s.truck.body()), 20) << "positive steering turns towards +x";
    EXPECT_GT(s.w.position(s.truck.body()).x, 1);

    // A fresh truck reaches speed in a straight line before it steers. If the slow one got to 30
    // degrees, full input here must stay below 18.
    TruckScene fast;
    Vehicle& f = fast.truck.vehicle();
    f.setThrottle(1);
    fast.run(14);
    ASSERT_GT(f.speedKmh(), 50);
    f.setSteering(-1);
    fast.run(1);
    EXPECT_LT(f.steerAngleDeg(), 0);
    EXPECT_LT(std::fabs(f.steerAngleDeg()), 0.6f * lowSpeedAngle);
}

TEST(Vehicle, CreepsAndStopsPrecisely) {
    TruckScene s;
    Vehicle& v = s.truck.vehicle();
    BodyId b = s.truck.body();
    s.run(1);
    s.run(6, [&] { holdSpeed(v, 4, 0.3f); });
    EXPECT_NEAR(v.speedKmh(), 4, 1.0f);
    v.setThrottle(0);
    v.setBrake(0.3f);
    // 4 km/h is 1.1 m/s, so rolling on for three seconds would cover about 3.3 m.
    float z0 = w_z(s, b);
    s.run(3);
    EXPECT_LT(w_z(s, b) - z0, 1.0f);
    // Parked: it does not creep away.
    v.setBrake(0);
    float z1 = w_z(s, b);
    s.run(5);
    EXPECT_NEAR(w_z(s, b), z1, 0.02f);
}

TEST(Vehicle, HandbrakeAloneStopsTheTruck) {
    TruckScene s;
    Vehicle& v = s.truck.vehicle();
    s.run(1);
    s.run(10, [&] { holdSpeed(v, 25); });
    ASSERT_GT(v.speedKmh(), 20);
    v.setThrottle(0);
    v.setBrake(0);
    v.setHandbrake(true);
    float z0 = w_z(s, s.truck.body());
    s.run(6);
    EXPECT_LT(std::fabs(v.speedKmh()), 0.5f);
    // Rolling out at a deceleration of 0.015 g takes 6.94 * 6.94 / 0.294, about 164 m, which gives
    // the handbrake 41 m.
    float coast = (25 / 3.6f) * (25 / 3.6f) / (2 * 9.81f * 0.015f);
    EXPECT_LT(w_z(s, s.truck.body()) - z0, coast / 4) << "much shorter than rolling out";
    EXPECT_GT(dot(forwardOf(s.w, s.truck.body()), Vec3::forward()), 0.98f) << "straight line";
}

TEST(Vehicle, FuelHookSeesEngineSpeedEveryStep) {
    TruckScene s;
    Vehicle& v = s.truck.vehicle();
    int calls = 0;
    float lastRpm = 0;
    v.onEngineUpdated = [&](Vehicle& self) {
        ++calls;
        lastRpm = self.engineRpm();
    };
    v.setThrottle(1);
    s.run(1);
    EXPECT_EQ(calls, 50);
    // Exact equality holds only if the hook runs once the step's engine speed is final.
    EXPECT_EQ(lastRpm, v.engineRpm());
    EXPECT_GT(lastRpm, v.drivetrain().desc().idleRpm);
}

TEST(Vehicle, InertWhenItsBodyGoes) {
    TruckScene s;
    BodyId b = s.truck.body();
    // The body goes without the rig being told. The vehicle must notice, and afterwards accept
    // inputs and steps with no effect.
    s.w.destroyBody(b);
    EXPECT_FALSE(s.truck.vehicle().attached());
    s.truck.vehicle().setThrottle(1);
    s.run(1);
    EXPECT_EQ(s.truck.vehicle().speedKmh(), 0);
}

struct Cargo {
    TruckScene s;
    std::vector<BodyId> boxes;
    // The truck settles before loading, and the boxes get a second to come to rest before a test
    // drives off.
    Cargo() {
        s.run(1);
        boxes = s.truck.loadCargo(8);
        s.run(1);
    }
    int onBed() {
        int n = 0;
        for (BodyId b : boxes) n += s.truck.isOnBed(s.w.position(b));
        return n;
    }
};

// A minute of driving round a 25 m circle at 30 km/h: all eight boxes stay.
TEST(VehicleCargo, LooseBoxesStayOnThroughNormalTurns) {
    Cargo c;
    ASSERT_EQ(c.onBed(), 8);
    Vehicle& v = c.s.truck.vehicle();
    Vec3 start = c.s.w.position(c.s.truck.body());
    const float radius = 25;
    // The centre is 25 m towards -x of a truck facing +z, so the truck starts on the circle at
    // angle 0, already heading along it, and turns left.
    Vec3 center = start - Vec3{radius, 0, 0};
    float travelled = 0;
    Vec3 last = start;
    float fastest = 0;
    c.s.run(60, [&] {
        holdSpeed(v, 30);
        steerAlongCircle(c.s.w, c.s.truck, center, radius, 8);
        Vec3 p = c.s.w.position(c.s.truck.body());
        travelled += distance(p, last);
        last = p;
        fastest = std::max(fastest, v.speedKmh());
    });
    // One minute at 30 km/h is 500 m, and a lap is 157 m; 400 leaves room for getting up to speed.
    // The distance is summed step by step, so it follows the curve.
    EXPECT_GT(travelled, 400) << "should have driven about three laps";
    EXPECT_NEAR(v.speedKmh(), 30, 3);
    EXPECT_LT(fastest, 34);
    EXPECT_NEAR(distance(c.s.w.position(c.s.truck.body()), center), radius, 3)
        << "the controller should have kept to the circle";
    EXPECT_EQ(c.onBed(), 8);
    for (size_t i = 0; i < v.wheelCount(); ++i) EXPECT_TRUE(v.wheelGrounded(i));
}

TEST(VehicleCargo, RecklessTurnThrowsBoxesOff) {
    Cargo c;
    Vehicle& v = c.s.truck.vehicle();
    c.s.run(25, [&] { holdSpeed(v, 60, 0.6f); });
    ASSERT_GT(v.speedKmh(), 50);
    ASSERT_EQ(c.onBed(), 8) << "straight driving should not lose cargo";
    v.setThrottle(0.6f);
    v.setSteering(1);
    float lowestUp = 1;
    c.s.run(4, [&] {
        // The y part of the truck's up vector is the cosine of its tilt: 0.9 is about 26 degrees.
        lowestUp = std::min(lowestUp, (c.s.w.rotation(c.s.truck.body()) * Vec3::up()).y);
    });
    EXPECT_LE(c.onBed(), 6);
    EXPECT_GT(lowestUp, 0.9f) << "the low, heavy truck itself stays on its wheels";
}

}  // namespace
