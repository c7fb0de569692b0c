/*
 * Runs a PhysicsWorld step by step and checks the trigger and collision events it hands out.
 * Events are gathered after each step and counted by phase and collider at the end, so a missing
 * event and a repeated one both show up. The trigger tests cover flying through, staying inside,
 * ending an overlap and entering again; the collision tests cover the contact data and which shape
 * of a compound body is named. Where a body has several shapes, the collider id tells their events
 * apart.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace eng;
using namespace eng::test;

namespace {

struct PassCase {
    const char* name;
    float speed;      // m/s
    bool compound;    // two solid shapes on one body
    float thickness;  // of the trigger slab
};

class TriggerPassThrough : public ::testing::TestWithParam<PassCase> {};

// A body flies through a slab trigger on a static object: every collider
// of the body gets exactly one enter and one exit, whatever its speed.
TEST_P(TriggerPassThrough, OneEnterAndOneExitPerColliderPair) {
    const PassCase& c = GetParam();
    PhysicsWorld w;
    BodyId slab = addBox(w, BodyType::Static, {0, 0, 10}, {6, 6, c.thickness}, true);
    ColliderId slabCollider = w.bodyColliders(slab).front();

    BodyDesc bd;
    bd.position = {0, 0, 0};
    // Without gravity the body keeps its speed and a straight path along z through the middle of
    // the slab.
    bd.useGravity = false;
    BodyId mover = w.createBody(bd);
    ColliderDesc part;
    part.shape = Shape::box({0.5f, 0.5f, 0.5f});
    std::vector<ColliderId> parts{w.addCollider(mover, part)};
    if (c.compound) {
        // The sphere spans x 0.7 to 1.3, clear of the box that ends at 0.25 and well within the
        // slab's half width of 3, so both parts have to cross the trigger.
        part.center = {1.0f, 0, 0};
        part.shape = Shape::sphere(0.3f);
        parts.push_back(w.addCollider(mover, part));
    }
    w.setVelocity(mover, {0, 0, c.speed});

    TriggerLog log;
    // The slab is at z 10, and going on to 40 leaves room for the exit. The slowest case needs
    // about 1000 steps at 0.04 m each, so the cap of 2000 ends a run whose body got stuck.
    for (int i = 0; i < 2000 && w.position(mover).z < 40; ++i) {
        w.step();
        log.collect(w);
    }
    // These extra steps pick up an exit that is reported after the move that caused it, and would
    // show a second enter.
    for (int i = 0; i < 3; ++i) {
        w.step();
        log.collect(w);
    }
    ASSERT_GT(w.position(mover).z, 20) << "the body did not get through";
    EXPECT_NEAR(w.velocity(mover).z, c.speed, c.speed * 0.01f) << "a trigger must not push";
    for (ColliderId p : parts) {
        EXPECT_EQ(log.count(ContactPhase::Enter, slabCollider, p), 1) << c.name;
        EXPECT_EQ(log.count(ContactPhase::Exit, slabCollider, p), 1) << c.name;
    }
    // The counts per part could be right while another pair is reported as well; the total rules
    // that out.
    EXPECT_EQ(log.count(ContactPhase::Enter), int(parts.size()));
    for (const TriggerEvent& e : log.events) EXPECT_EQ(e.other.body, mover);
}

// At 50 steps a second the slow box moves 0.04 m a step and spends many steps inside the slab. At
// 300 m/s it moves 6 m a step, far more than the slab's 0.05 m plus its own 0.5 m, so it can be in
// front of the slab before a step and behind it after, without ever overlapping at a step's end.
INSTANTIATE_TEST_SUITE_P(
    Speeds, TriggerPassThrough,
    ::testing::Values(PassCase{"slow box", 2, false, 0.5f}, PassCase{"fast box", 60, false, 0.2f},
                      PassCase{"bullet box", 300, false, 0.05f},
                      PassCase{"slow compound", 3, true, 0.5f},
                      PassCase{"fast compound", 150, true, 0.1f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "slow box"
        // becomes "slow_box".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(TriggerEvents, StayEveryStepWhileInsideAndNoDuplicateEnter) {
    PhysicsWorld w;
    addGround(w);
    BodyId zone = addBox(w, BodyType::Static, {0, 1, 0}, {4, 2, 4}, true);
    BodyId box = addBox(w, BodyType::Dynamic, {0, 0.5f, 0}, {1, 1, 1});
    TriggerLog log;
    // Of these 100 steps one goes to the enter, so the 95 stays wanted below leave room for four
    // steps without one.
    for (int i = 0; i < 100; ++i) {
        w.step();
        log.collect(w);
    }
    ColliderId z = w.bodyColliders(zone).front(), b = w.bodyColliders(box).front();
    EXPECT_EQ(log.count(ContactPhase::Enter, z, b), 1);
    EXPECT_EQ(log.count(ContactPhase::Exit, z, b), 0);
    // Resting bodies go to sleep; the overlap must still hold.
    EXPECT_GE(log.count(ContactPhase::Stay, z, b), 95);
}

// Whatever ends an overlap, the exit arrives once, in the next list.
enum class Ending { DestroyBody, RemoveCollider, DisableCollider, DisableTrigger, DestroyTrigger };

class TriggerEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(TriggerEnding, ProducesOneExitInTheNextList) {
    PhysicsWorld w;
    addGround(w);
    BodyId zone = addBox(w, BodyType::Static, {0, 1, 0}, {4, 2, 4}, true);
    BodyId box = addBox(w, BodyType::Dynamic, {0, 0.5f, 0}, {1, 1, 1});
    // Taken before the ending, because the exit is matched by id when the body or collider itself
    // may be gone.
    ColliderId z = w.bodyColliders(zone).front(), b = w.bodyColliders(box).front();
    TriggerLog log;
    for (int i = 0; i < 5; ++i) {
        w.step();
        log.collect(w);
    }
    ASSERT_EQ(log.count(ContactPhase::Enter, z, b), 1);
    // Each ending happens between two steps. The first three act on the box, the last two on the
    // trigger, and the exit must look the same from either side.
    switch (GetParam()) {
        case Ending::DestroyBody: w.destroyBody(box); break;
        case Ending::RemoveCollider: w.removeCollider(b); break;
        case Ending::DisableCollider: w.setColliderEnabled(b, false); break;
        case Ending::DisableTrigger: w.setColliderEnabled(z, false); break;
        case Ending::DestroyTrigger: w.destroyBody(zone); break;
    }
    w.step();
    int exitsNow = 0;
    // Reads the world's own list instead of the log, so that events of this one step alone are
    // counted.
    for (const TriggerEvent& e : w.triggerEvents()) {
        EXPECT_NE(e.phase, ContactPhase::Enter);
        if (e.phase == ContactPhase::Exit && e.trigger.collider == z && e.other.collider == b) {
            ++exitsNow;
            // The exit must still name both bodies, even if one was destroyed before the step that
            // reports it.
            EXPECT_EQ(e.other.body, box);
            EXPECT_EQ(e.trigger.body, zone);
        }
    }
    EXPECT_EQ(exitsNow, 1);
    // With the log emptied, twenty more steps show that the exit is not repeated and that nothing
    // enters again.
    log.events.clear();
    for (int i = 0; i < 20; ++i) {
        w.step();
        log.collect(w);
    }
    EXPECT_EQ(log.count(ContactPhase::Exit), 0);
    EXPECT_EQ(log.count(ContactPhase::Enter), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEnding,
                         ::testing::Values(Ending::DestroyBody, Ending::RemoveCollider,
                                           Ending::DisableCollider, Ending::DisableTrigger,
                                           Ending::DestroyTrigger));

TEST(TriggerEvents, ReEnablingAColliderInsideEntersAgain) {
    PhysicsWorld w;
    addGround(w);
    BodyId zone = addBox(w, BodyType::Static, {0, 1, 0}, {4, 2, 4}, true);
    BodyId box = addBox(w, BodyType::Dynamic, {0, 0.5f, 0}, {1, 1, 1});
    ColliderId b = w.bodyColliders(box).front();
    for (int i = 0; i < 5; ++i) w.step();
    w.setColliderEnabled(b, false);
    // One step with the collider off ends the overlap. Gravity moves the box by only about 9.81 *
    // 0.02 * 0.02 = 0.004 m in that time, so it is still inside the zone when the collider comes
    // back.
    w.step();
    w.setColliderEnabled(b, true);
    // Started only now, so the enter from before the switch-off is not counted.
    TriggerLog log;
    for (int i = 0; i < 5; ++i) {
        w.step();
        log.collect(w);
    }
    EXPECT_EQ(log.count(ContactPhase::Enter, w.bodyColliders(zone).front(), b), 1);
}

// A trigger riding on a kinematic body (an AI car's sensor) meets a static
// one (a traffic light zone), and the car's solid shape pushes a crate.
TEST(TriggerEvents, KinematicBodyFiresStaticTriggersAndPushes) {
    PhysicsWorld w;
    addGround(w);
    BodyId light = addBox(w, BodyType::Static, {0, 1, 10}, {6, 2, 0.5f}, true);
    BodyDesc bd;
    bd.type = BodyType::Kinematic;
    bd.position = {0, 0.8f, 0};
    BodyId car = w.createBody(bd);
    ColliderDesc body;
    body.shape = Shape::box({1.8f, 1.4f, 4});
    ColliderId carSolid = w.addCollider(car, body);
    ColliderDesc sensor;
    sensor.shape = Shape::box({1, 1, 2});
    // The sensor reaches from z 2 to 4, ahead of the solid box that ends at 2, so the two shapes
    // meet the light at different times and need separate events.
    sensor.center = {0, 0, 3};
    sensor.trigger = true;
    ColliderId carSensor = w.addCollider(car, sensor);
    BodyId crate = addBox(w, BodyType::Dynamic, {0, 0.5f, 20}, {1, 1, 1}, false, 50);

    TriggerLog log;
    std::vector<CollisionEvent> hits;
    float z = 0;
    for (int i = 0; i < 200; ++i) {
        // 10 m/s is 0.2 m a step, so 200 steps take the car 40 m: through the light at 10 and into
        // the crate at 20. The pose is set before each step so that the step sees the movement.
        z += 10 * PhysicsWorld::kFixedStep;
        w.setPose(car, {0, 0.8f, z}, Quat{});
        w.step();
        log.collect(w);
        for (const CollisionEvent& e : w.collisionEvents()) hits.push_back(e);
    }
    ColliderId lightCollider = w.bodyColliders(light).front();
    EXPECT_EQ(log.count(ContactPhase::Enter, lightCollider, carSolid), 1);
    EXPECT_EQ(log.count(ContactPhase::Exit, lightCollider, carSolid), 1);
    // Trigger meets trigger: the pair is reported once, the lower id as `trigger`.
    auto [lo, hi] = std::minmax(lightCollider, carSensor);
    EXPECT_EQ(log.count(ContactPhase::Enter, lo, hi), 1);
    EXPECT_EQ(log.count(ContactPhase::Exit, lo, hi), 1);
    // The car's front ends at 40 + 2 = 42, so a crate pushed along the whole way is far past 25.
    EXPECT_GT(w.position(crate).z, 25) << "the kinematic car should have pushed the crate";
    // Either body may be a or b in an event, so both orders count.
    bool crateHit = std::any_of(hits.begin(), hits.end(), [&](const CollisionEvent& e) {
        return e.phase == ContactPhase::Enter && (e.a.body == crate || e.b.body == crate) &&
               (e.a.body == car || e.b.body == car);
    });
    EXPECT_TRUE(crateHit);
}

TEST(CollisionEvents, LandingReportsPointNormalAndApproachSpeed) {
    PhysicsWorld w;
    BodyId ground = addGround(w);
    BodyId ball = addSphere(w, BodyType::Dynamic, {2, 5, 3}, 0.5f);
    std::vector<CollisionEvent> events;
    // 150 steps are 3 s. The fall takes about 0.96 s, which leaves two seconds of rest in which a
    // second enter would show.
    for (int i = 0; i < 150; ++i) {
        w.step();
        for (const CollisionEvent& e : w.collisionEvents()) events.push_back(e);
    }
    ASSERT_EQ(events.size(), 1u) << "resting contact must not re-enter";
    const CollisionEvent& e = events.front();
    EXPECT_EQ(e.phase, ContactPhase::Enter);
    // Which body is a is not fixed, so the directions below are flipped to suit. The normal points
    // from b to a, and relativeVelocity is a's velocity seen from b.
    bool ballIsA = e.a.body == ball;
    EXPECT_EQ(ballIsA ? e.b.body : e.a.body, ground);
    Vec3 upFromGround = ballIsA ? e.normal : -e.normal;
    EXPECT_GT(upFromGround.y, 0.99f);
    EXPECT_NEAR(e.point.x, 2, 0.05f);
    EXPECT_NEAR(e.point.z, 3, 0.05f);
    EXPECT_NEAR(e.point.y, 0, 0.2f) << "within the step's penetration";
    // Fell about 4.5 m: approaching at roughly 9.4 m/s.
    Vec3 ballRel = ballIsA ? e.relativeVelocity : -e.relativeVelocity;
    // The root is about 9.4, the speed before the contact stops the ball. Gravity adds about 0.2
    // m/s per step, so 0.6 allows for an impact that falls between steps.
    EXPECT_NEAR(ballRel.y, -std::sqrt(2 * 9.81f * 4.5f), 0.6f);
    EXPECT_GT(e.impulse, 0);

    // Lifting it away ends the contact once.
    w.teleport(ball, {2, 10, 3}, Quat{});
    // Five steps are 0.1 s, in which the ball falls about 5 cm from y 10, so no new contact can
    // begin.
    int exits = 0;
    for (int i = 0; i < 5; ++i) {
        w.step();
        for (const CollisionEvent& c : w.collisionEvents()) exits += c.phase == ContactPhase::Exit;
    }
    EXPECT_EQ(exits, 1);
}

TEST(CollisionEvents, CompoundReportsEachTouchingCollider) {
    PhysicsWorld w;
    addGround(w);
    BodyDesc bd;
    bd.position = {0, 1, 0};
    BodyId table = w.createBody(bd);
    std::vector<ColliderId> legs;
    for (float x : {-1.0f, 1.0f}) {
        ColliderDesc leg;
        leg.shape = Shape::box({0.2f, 1, 0.2f});
        // A leg spans local y -1 to 0, so with the body at y 1 both feet start at ground level.
        leg.center = {x, -0.5f, 0};
        legs.push_back(w.addCollider(table, leg));
    }
    ColliderDesc top;
    top.shape = Shape::box({2.4f, 0.1f, 1});
    // The underside of the top is 1 m above the ground and touches only the legs of its own body.
    // It must therefore appear in no event, either against the ground or against a leg.
    top.center = {0, 0.05f, 0};
    ColliderId topId = w.addCollider(table, top);
    std::vector<CollisionEvent> events;
    for (int i = 0; i < 100; ++i) {
        w.step();
        for (const CollisionEvent& e : w.collisionEvents()) events.push_back(e);
    }
    for (ColliderId leg : legs) {
        int n = int(std::count_if(events.begin(), events.end(), [&](const CollisionEvent& e) {
            return e.phase == ContactPhase::Enter && (e.a.collider == leg || e.b.collider == leg);
        }));
        EXPECT_EQ(n, 1) << "leg " << leg;
    }
    for (const CollisionEvent& e : events) {
        EXPECT_NE(e.a.collider, topId);
        EXPECT_NE(e.b.collider, topId);
        EXPECT_TRUE(e.a.body == table || e.b.body == table);
    }
}

}  // namespace
