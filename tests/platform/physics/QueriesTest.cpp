/*
 * Drives PhysicsWorld directly through body and collider ids, with no game objects involved. Each
 * test builds its own world, applies poses, velocities or forces, steps where the result needs
 * simulating, and reads the outcome back from queries and getters. The ray and overlap tests share
 * the RayScene layout, whose distances along z are the expected values; the others cover
 * explosions, rejected input, body state and friction per collider.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/app/Log.h"

using namespace eng;
using namespace eng::test;

namespace {

// A row of walls along +z: solid at z=5 (layer 1), trigger at z=10, a
// compound at z=15 whose second shape is hit first, solid at z=20 (layer 2).
struct RayScene {
    PhysicsWorld w;
    BodyId wall1, zone, compound, wall2;
    ColliderId compoundNear, compoundFar;
    RayScene() {
        wall1 = addBox(w, BodyType::Static, {0, 0, 5}, {4, 4, 0.5f}, false, 1, 1);
        zone = addBox(w, BodyType::Static, {0, 0, 10}, {4, 4, 1}, true, 1, 1);
        BodyDesc bd;
        bd.type = BodyType::Kinematic;
        bd.position = {0, 0, 15};
        compound = w.createBody(bd);
        // Added first although the ray meets it second, so a result in creation order would fail
        // the sorting test.
        ColliderDesc far;
        far.shape = Shape::box({2, 2, 0.5f});
        far.center = {0, 0, 1};
        far.layer = 3;
        compoundFar = w.addCollider(compound, far);
        // Starts as a copy of the far shape, so centre, shape and layer all have to be
        // overwritten.
        ColliderDesc near = far;
        near.center = {0, 0, -1};
        near.shape = Shape::sphere(0.5f);
        near.layer = 4;
        compoundNear = w.addCollider(compound, near);
        wall2 = addBox(w, BodyType::Static, {0, 0, 20}, {4, 4, 0.5f}, false, 1, 2);
    }
};

TEST(Raycast, FirstHitHonoursLayersTriggersAndIgnoredBody) {
    RayScene s;
    struct Case {
        const char* name;
        std::uint32_t mask;
        TriggerQuery triggers;
        BodyId ignore;
        BodyId body;
        float distance;
    };
    // Each distance is a front surface, the centre minus half the depth: wall1 5 - 0.25 = 4.75,
    // zone 10 - 0.5 = 9.5, near sphere 14 - 0.5 = 13.5, far box 16 - 0.25 = 15.75, wall2 20 - 0.25
    // = 19.75. The zone shares layer 1 with wall1, so its case has to ignore wall1 to see past it.
    const Case cases[] = {
        {"everything", kAllLayers, TriggerQuery::Ignore, kNoBody, s.wall1, 4.75f},
        {"skip layer 1", ~(1u << 1), TriggerQuery::Ignore, kNoBody, s.compound, 13.5f},
        {"triggers, layer 1 off", ~(1u << 1), TriggerQuery::Collide, kNoBody, s.compound, 13.5f},
        {"triggers only zone layer", 1u << 1, TriggerQuery::Collide, s.wall1, s.zone, 9.5f},
        {"far shape only", 1u << 3, TriggerQuery::Ignore, kNoBody, s.compound, 15.75f},
        {"ignore compound", ~(1u << 1), TriggerQuery::Ignore, s.compound, s.wall2, 19.75f},
    };
    for (const Case& c : cases) {
        auto hit = s.w.raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers, c.ignore);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider.body, c.body) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 0.02f) << c.name;
        EXPECT_NEAR(hit->point.z, c.distance, 0.02f) << c.name;
        EXPECT_LT(hit->normal.z, -0.99f) << c.name;
    }
    // The nearest face is at 4.75, out of reach for a ray of length 4.
    EXPECT_FALSE(s.w.raycast({0, 0, 0}, {0, 0, 1}, 4, kAllLayers).has_value());
    EXPECT_FALSE(s.w.raycast({0, 0, 0}, {0, 1, 0}, 100).has_value());
    EXPECT_FALSE(s.w.raycast({0, 0, 0}, {0, 0, 0}, 100).has_value()) << "zero direction";
}

TEST(Raycast, AllHitsSortedAndEachColliderNamed) {
    RayScene s;
    auto hits = s.w.raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, TriggerQuery::Collide);
    // Two of the hits share a body, so only collider ids can tell them apart.
    std::vector<ColliderId> order;
    for (const RayHit& h : hits) order.push_back(h.collider.collider);
    std::vector<ColliderId> expected{s.w.bodyColliders(s.wall1).front(),
                                     s.w.bodyColliders(s.zone).front(), s.compoundNear,
                                     s.compoundFar, s.w.bodyColliders(s.wall2).front()};
    EXPECT_EQ(order, expected);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);

    auto solid = s.w.raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    EXPECT_EQ(solid.size(), 4u) << "the trigger is left out by default";
}

TEST(Raycast, FollowsMovedKinematicBody) {
    RayScene s;
    // At x=10 the ray passes beside the walls, which reach only 2 units to each side of x=0.
    s.w.setPose(s.compound, {10, 0, 15}, Quat{});
    s.w.step();
    auto hit = s.w.raycast({10, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.collider, s.compoundNear);
}

TEST(OverlapSphere, FindsCollidersInsideOnly) {
    RayScene s;
    // Covers z from 13.8 to 16.2, which cuts the near sphere (13.5 to 14.5) and the far box (15.75
    // to 16.25).
    auto found = s.w.overlapSphere({0, 0, 15}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    // This sphere, z 9.7 to 10.3, lies wholly within the zone's 9.5 to 10.5 and touches no
    // surface, so containment has to count as overlap.
    auto inside = s.w.overlapSphere({0, 0, 10}, 0.3f, kAllLayers, TriggerQuery::Collide);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.front().body, s.zone);
    EXPECT_TRUE(s.w.overlapSphere({0, 0, 10}, 0.3f).empty());
}

TEST(Explosion, PushesAwayAndUpFallingOffWithDistance) {
    struct Case {
        Vec3 bodyAt;
        float upwards;
        bool moves;
    };
    const Case cases[] = {
        {{3, 0.5f, 0}, 0, true},   {{3, 0.5f, 0}, 2, true},  {{0, 0.5f, -6}, 1, true},
        {{11, 0.5f, 0}, 1, false},  // beyond the radius
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        addGround(w);
        BodyId crate = addBox(w, BodyType::Dynamic, c.bodyAt, {1, 1, 1}, false, 10);
        w.step();
        w.addExplosionForce(crate, 300, {0, 0.5f, 0}, 10, c.upwards, ForceMode::Impulse);
        w.step();
        Vec3 v = w.velocity(crate);
        Vec3 away = Vec3{c.bodyAt.x, 0, c.bodyAt.z}.normalized();
        if (!c.moves) {
            EXPECT_LT(v.length(), 0.05f);
            continue;
        }
        Vec3 centre{0, 0.5f, 0};
        // The falloff is linear up to the radius: at 3 units 300 * 0.7 / 10 = 21, at 6 units 300 *
        // 0.4 / 10 = 12.
        float expected = 300 * (1 - distance(c.bodyAt, centre) / 10) / 10;  // falloff / mass
        // The upwards value lowers the point the push comes from but leaves the falloff distance
        // alone. With 2, the push on a crate at (3, 0.5, 0) comes from (0, -1.5, 0), along (3, 2,
        // 0).
        Vec3 dir = (c.bodyAt - (centre - Vec3{0, c.upwards, 0})).normalized();
        EXPECT_GT(dot(v, away), 0.5f * expected);
        EXPECT_NEAR(v.length(), expected, expected * 0.1f);
        EXPECT_GT(dot(v.normalized(), dir), 0.98f);
        if (c.upwards > 0) {
            EXPECT_GT(v.y, 0.1f * expected);
        }
    }
    // Nearer means harder.
    PhysicsWorld w;
    BodyId nearBox = addBox(w, BodyType::Dynamic, {2, 0, 0}, {1, 1, 1});
    BodyId farBox = addBox(w, BodyType::Dynamic, {-6, 0, 0}, {1, 1, 1});
    for (BodyId b : {nearBox, farBox}) {
        // Without gravity the speeds compared below come from the explosion alone.
        w.setGravityEnabled(b, false);
        w.addExplosionForce(b, 50, {}, 10, 0, ForceMode::Impulse);
    }
    w.step();
    EXPECT_GT(w.velocity(nearBox).length(), 2 * w.velocity(farBox).length());
}

TEST(BadInput, IsReportedAndReplaced) {
    // The switch is static and outlasts this test, so it is turned back on at the end.
    Log::setStderrEnabled(false);
    Log::Capture capture;
    PhysicsWorld w;
    BodyDesc bd;
    bd.mass = -3;
    // A bad mass is reported but still yields a body, which the rest of the test uses.
    BodyId b = w.createBody(bd);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "mass"));
    ColliderDesc cd;
    // Two bad fields in one description: both must be reported, and the collider still gets an id.
    cd.shape = Shape::box({1, std::nanf(""), 1});
    cd.layer = 40;
    ColliderId c = w.addCollider(b, cd);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "collider " + std::to_string(c)));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "size.y"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "layer 40"));
    EXPECT_EQ(w.addCollider(999, cd), kNoCollider);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "body 999"));
    w.setPose(b, {std::nanf(""), 0, 0}, Quat{});
    // A NaN that got into the pose would survive every later step, so the position is read after
    // ten of them.
    for (int i = 0; i < 10; ++i) w.step();
    Vec3 p = w.position(b);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Stale ids are harmless.
    w.destroyBody(b);
    w.destroyBody(b);
    w.removeCollider(c);
    w.addForce(b, {1, 0, 0});
    EXPECT_FALSE(w.hasBody(b));
    Log::setStderrEnabled(true);
}

TEST(Bodies, ReparentingShapesKeepsWorldPose) {
    PhysicsWorld w;
    BodyId b = addBox(w, BodyType::Dynamic, {3, 4, 5}, {1, 1, 1});
    w.setGravityEnabled(b, false);
    Quat r = Quat::euler(0, 30, 0);
    w.teleport(b, {3, 4, 5}, r);
    ColliderDesc extra;
    extra.shape = Shape::box({1, 1, 1});
    extra.center = {0, 0, 4};
    w.addCollider(b, extra);
    // The explicit centre has to hold despite the second collider 4 units off. It is given in body
    // space; a turn about y leaves (0, -1, 0) unchanged, so the world result is (3, 3, 5).
    w.setCenterOfMass(b, {0, -1, 0});
    EXPECT_NEAR(distance(w.position(b), {3, 4, 5}), 0, 1e-4f);
    EXPECT_LT(angleBetween(w.rotation(b), r), 0.1f);
    Vec3 com = w.centerOfMass(b);
    EXPECT_NEAR(distance(com, Vec3{3, 3, 5}), 0, 1e-4f);
}

TEST(Bodies, SleepAndWake) {
    PhysicsWorld w;
    addGround(w);
    BodyId b = addBox(w, BodyType::Dynamic, {0, 0.5f, 0}, {1, 1, 1});
    // The bound of 200 makes a body that never settles fail the check instead of looping forever.
    for (int i = 0; i < 200 && !w.isSleeping(b); ++i) w.step();
    EXPECT_TRUE(w.isSleeping(b));
    w.addForce(b, {0, 500, 0}, ForceMode::Impulse);
    // The impulse has to wake the body at once, before a step runs.
    EXPECT_FALSE(w.isSleeping(b));
    w.step();
    EXPECT_GT(w.position(b).y, 0.6f);
}

}  // namespace

namespace {

// One static body, two floor halves: ice on the left, rubber on the right.
TEST(Materials, EachColliderOfACompoundKeepsItsOwnFriction) {
    PhysicsWorld w;
    BodyDesc floor;
    floor.type = BodyType::Static;
    BodyId f = w.createBody(floor);
    // The description is reused for both halves, which meet at x=0 with their tops at y=0.
    ColliderDesc half;
    half.shape = Shape::box({20, 1, 100});
    half.center = {-10, -0.5f, 0};
    half.friction = 0.0f;
    w.addCollider(f, half);
    half.center = {10, -0.5f, 0};
    half.friction = 1.0f;
    w.addCollider(f, half);
    BodyId onIce = addBox(w, BodyType::Dynamic, {-10, 0.5f, 0}, {1, 1, 1});
    BodyId onRubber = addBox(w, BodyType::Dynamic, {10, 0.5f, 0}, {1, 1, 1});
    // Lets both boxes settle before they are pushed. They share the same default friction, so any
    // difference in speed comes from the floor.
    for (int i = 0; i < 10; ++i) w.step();
    for (BodyId b : {onIce, onRubber}) w.setVelocity(b, {0, 0, 5});
    for (int i = 0; i < 100; ++i) w.step();
    EXPECT_GT(w.velocity(onIce).z, 4.5f) << "slides on";
    EXPECT_LT(w.velocity(onRubber).z, 0.1f) << "stops";
}

}  // namespace
