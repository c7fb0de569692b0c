/*
 * Checks the link between game objects and the physics world in both directions: simulated bodies
 * move their objects, while writes to transforms, fields, layers and activation reach the bodies.
 * The tests build objects through the SceneTest fixture, advance time with frames or seconds, then
 * read transforms, ray hits or the events logged by an EventProbe. Writes are generally followed
 * by a frame before the physics side is queried. Several tests change the scene from inside an
 * event handler, so object lifetime and the order of delivery matter there.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

using namespace eng;
using namespace eng::test;

namespace {

TEST_F(SceneTest, DynamicBodyDrivesItsObjectAndBothSidesHearTheLanding) {
    GameObject* g = ground();
    auto* gp = g->addComponent<EventProbe>();
    // The last argument gives the crate a Rigidbody. Its centre should come to rest at 0.5, half
    // its height above the ground's top at y=0.
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1}, true);
    auto* cp = crate->addComponent<EventProbe>();
    seconds(2);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(cp->count("collision enter", g->getComponent<Collider>()), 1);
    EXPECT_EQ(gp->count("collision enter", crate->getComponent<Collider>()), 1);
    // Each side sees the normal pointing at itself.
    ASSERT_FALSE(cp->log.empty());
    EXPECT_GT(cp->log.front().collision.normal.y, 0.9f);
    EXPECT_LT(gp->log.front().collision.normal.y, -0.9f);
    // The collision names the other side's Rigidbody: the ground has none, so the crate sees null,
    // while the ground sees the crate's.
    EXPECT_EQ(cp->log.front().collision.rigidbody, nullptr);
    EXPECT_EQ(gp->log.front().collision.rigidbody, crate->getComponent<Rigidbody>());
    EXPECT_LT(cp->log.front().collision.relativeVelocity.y, -3);

    // Game code moving the object teleports the body.
    crate->transform().setPosition({5, 0.5f, 0});
    // The new position has to survive a frame in which the body writes its own pose back to the
    // object.
    frames(1);
    EXPECT_NEAR(crate->transform().position().x, 5, 1e-3f);
}

// A dynamic compound (parent with a Rigidbody, shapes on children) flies
// through a static trigger: each collider's object and the body's object hear it.
TEST_F(SceneTest, TriggersReachColliderObjectAndBodyObject) {
    // The zone spans z 9.85 to 10.15. Each 1-unit box overlaps it over 1.3 units of travel, and at
    // 40 units per second with a 0.02 step the cart moves 0.8 per step, so neither visit can fall
    // between two steps.
    GameObject* zone = box("Zone", {0, 0, 10}, {6, 6, 0.3f}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    GameObject* cart = world.createObject("Cart");
    auto* rb = cart->addComponent<Rigidbody>();
    rb->useGravity = false;
    auto* cartProbe = cart->addComponent<EventProbe>();
    GameObject* front = box("Front", {0, 0, 1}, {1, 1, 1}, false, false, cart);
    GameObject* back = box("Back", {0, 0, -1}, {1, 1, 1}, false, false, cart);
    auto* fp = front->addComponent<EventProbe>();
    frames(1);
    EXPECT_EQ(physics->bodyCount(), 2u) << "one compound body and one static trigger";
    // The shape sits on a child without a Rigidbody of its own and has to find the one on its
    // parent.
    EXPECT_EQ(front->getComponent<Collider>()->attachedRigidbody(), rb);
    rb->setVelocity({0, 0, 40});
    seconds(1.5f);
    Collider* frontC = front->getComponent<Collider>();
    Collider* backC = back->getComponent<Collider>();
    Collider* zoneC = zone->getComponent<Collider>();
    EXPECT_EQ(zp->count("trigger enter", frontC), 1);
    EXPECT_EQ(zp->count("trigger exit", frontC), 1);
    EXPECT_EQ(zp->count("trigger enter", backC), 1);
    EXPECT_EQ(zp->count("trigger exit", backC), 1);
    EXPECT_EQ(fp->count("trigger enter", zoneC), 1);
    EXPECT_EQ(fp->count("trigger exit", zoneC), 1);
    // The thin zone never holds both shapes at once: two separate visits for the body.
    EXPECT_EQ(cartProbe->count("trigger enter", zoneC), 2);
    EXPECT_EQ(cartProbe->count("trigger exit", zoneC), 2);
    EXPECT_GT(cart->transform().position().z, 40);
}

// Regression: a truck of several boxes parked across a sensor lost its flag when
// one box left while another was still inside. The body's object hears the zone
// once for as long as any of its colliders is in it.
TEST_F(SceneTest, CompoundBodyEntersAndLeavesADeepZoneOnce) {
    // The zone spans z 8 to 12, deeper than the whole cart, which is 3.4 long.
    GameObject* zone = box("Zone", {0, 0, 10}, {6, 6, 4}, false, true);
    GameObject* cart = world.createObject("Cart");
    auto* rb = cart->addComponent<Rigidbody>();
    rb->useGravity = false;
    auto* cartProbe = cart->addComponent<EventProbe>();
    // Centres at -1.2, 0 and 1.2 leave gaps of only 0.2, so some part is in the zone from the
    // first entry, with the cart at z=6.3, to the last exit at 13.7. Four seconds at speed 5 carry
    // it to about 20, well past that.
    for (int i = 0; i < 3; ++i) box("Part" + std::to_string(i), {0, 0, 1.2f * (i - 1)}, {1, 1, 1}, false, false, cart);
    frames(1);
    rb->setVelocity({0, 0, 5});
    seconds(4.0f);
    Collider* zoneC = zone->getComponent<Collider>();
    EXPECT_EQ(cartProbe->count("trigger enter", zoneC), 1);
    EXPECT_EQ(cartProbe->count("trigger exit", zoneC), 1);
    EXPECT_GT(cartProbe->stays, 0);
    EXPECT_GT(cart->transform().position().z, 16);
}

// The body's first collider leads it out of the zone: the body is still inside
// until its last collider has left.
TEST_F(SceneTest, CompoundBodyStaysInAZoneWhenItsFirstColliderLeaves) {
    GameObject* zone = box("Zone", {0, 0, 10}, {6, 6, 4}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    GameObject* cart = world.createObject("Cart");
    // The cart starts inside the zone, so the enter event has to come from being there, not from
    // crossing the edge.
    cart->transform().setPosition({0, 0, 10});
    auto* rb = cart->addComponent<Rigidbody>();
    rb->useGravity = false;
    auto* cartProbe = cart->addComponent<EventProbe>();
    std::vector<Collider*> parts;
    // The positions are in world space even though the cart is the parent: 8.8, 10 and 11.2, which
    // puts every part within the zone's 8 to 12.
    for (int i = 0; i < 3; ++i)
        parts.push_back(box("Part" + std::to_string(i), {0, 0, 10 + 1.2f * (i - 1)}, {1, 1, 1}, false, false, cart)
                            ->getComponent<Collider>());
    frames(2);
    Collider* zoneC = zone->getComponent<Collider>();
    EXPECT_EQ(cartProbe->count("trigger enter", zoneC), 1);
    rb->setVelocity({0, 0, -5});
    // Goes one frame at a time to stop right at the first part's exit. That part clears the zone
    // after 1.3 units of travel and the last one after 3.7, so at 0.1 per step there are many
    // frames between the two exits.
    for (int i = 0; i < 100 && zp->count("trigger exit", parts[0]) == 0; ++i) frames(1);
    ASSERT_EQ(zp->count("trigger exit", parts[0]), 1);
    EXPECT_EQ(zp->count("trigger exit", parts[2]), 0);
    EXPECT_EQ(cartProbe->count("trigger exit", zoneC), 0) << "two parts are still inside";
    // Another 10 units of travel take the remaining parts out, and only then may the body's own
    // exit arrive.
    seconds(2);
    EXPECT_EQ(zp->count("trigger exit", parts[2]), 1);
    EXPECT_EQ(cartProbe->count("trigger enter", zoneC), 1);
    EXPECT_EQ(cartProbe->count("trigger exit", zoneC), 1);
}

// Handlers may deactivate, destroy, re-parent or switch off colliders while
// events are being handed out; exits still arrive once.
enum class Reaction { Deactivate, Destroy, DisableCollider, Reparent, DestroyZone };

// Combines the scene fixture with a parameter, so the test body below runs once per Reaction in a
// fresh scene.
class SceneReaction : public SceneTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(SceneReaction, HandlersChangeTheSceneDuringDelivery) {
    ground();
    GameObject* zone = box("Zone", {0, 1, 0}, {4, 2, 4}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    // Placed inside the zone from the start, so the enter event arrives without the crate having
    // to move.
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* cp = crate->addComponent<EventProbe>();
    GameObject* holder = world.createObject("Holder");
    // Far off at x=30, so a re-parenting that kept the local position instead of the world one
    // would show in the crate's x.
    holder->transform().setPosition({30, 0, 0});
    Collider* crateC = crate->getComponent<Collider>();
    Reaction r = GetParam();
    int enters = 0;  // the zone's probe may not outlive the test
    zp->onEvent = [&](const std::string& what, Collider& other) {
        // The reactions themselves cause exits, which must not set off another reaction.
        if (what != "trigger enter") return;
        ++enters;
        switch (r) {
            case Reaction::Deactivate: other.gameObject().setActive(false); break;
            case Reaction::Destroy: world.destroy(&other.gameObject()); break;
            case Reaction::DisableCollider: other.setEnabled(false); break;
            // True keeps the world placement, so the overlap with the zone goes on without a
            // break.
            case Reaction::Reparent: other.gameObject().setParent(holder, true); break;
            case Reaction::DestroyZone: world.destroy(zone); break;
        }
    };
    seconds(1);
    EXPECT_EQ(enters, 1);
    switch (r) {
        case Reaction::Reparent:
            // Still inside, still one overlap; the body did not move.
            EXPECT_EQ(zp->count("trigger exit"), 0);
            EXPECT_EQ(crate->parent(), holder);
            EXPECT_NEAR(crate->transform().position().x, 0, 0.01f);
            break;
        // The zone and its probe are gone by now, so the exit is read from the crate's probe; zp
        // must not be touched here.
        case Reaction::DestroyZone:
            EXPECT_EQ(cp->count("trigger exit"), 1);
            break;
        // Deactivate, Destroy and DisableCollider all take the crate's collider out of the world,
        // and the zone must hear that exactly once.
        default:
            EXPECT_EQ(zp->count("trigger exit", crateC), 1);
            break;
    }
    if (r == Reaction::Deactivate) {
        // The handler is still attached and deactivates the crate again on its second entry, so
        // the count stops at 2.
        crate->setActive(true);
        frames(3);
        EXPECT_EQ(zp->count("trigger enter", crateC), 2) << "back inside";
    }
}

INSTANTIATE_TEST_SUITE_P(Reactions, SceneReaction,
                         ::testing::Values(Reaction::Deactivate, Reaction::Destroy,
                                           Reaction::DisableCollider, Reaction::Reparent,
                                           Reaction::DestroyZone));

TEST_F(SceneTest, KinematicAndParentedBodiesFollowTheirObjects) {
    ground();
    GameObject* pusher = box("Pusher", {0, 1, 0}, {2, 2, 2});
    pusher->addComponent<Rigidbody>()->isKinematic = true;
    GameObject* rider = box("Rider", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, false, false, pusher);
    GameObject* crate = box("Crate", {0, 0.5f, 5}, {1, 1, 1}, true);
    frames(10);
    for (int i = 0; i < 150; ++i) {
        // Moves 0.1 per frame, small enough to count as travel that pushes things; a large jump is
        // treated as a teleport, as KinematicJumpAcrossTheMapIsATeleport shows.
        pusher->transform().setPosition({0, 1, float(i) * 0.1f});
        frames(1);
    }
    EXPECT_GT(crate->transform().position().z, 15.5f) << "pushed ahead";
    // The rider's collider is part of the kinematic body and rides along.
    RaycastHit hit;
    // At y=3 the ray passes over the crate (top at 1) and the pusher (top at 2) and can only meet
    // the rider, which spans 2.75 to 3.25.
    ASSERT_TRUE(Physics::raycast({0, 3, 30}, {0, 0, -1}, &hit, 100));
    EXPECT_EQ(hit.collider, rider->getComponent<Collider>());
    // The last loop pass puts the pusher at z = 149 * 0.1 = 14.9, and the ray comes from +z, so it
    // meets the rider's far face, half of 0.5 further on.
    EXPECT_NEAR(hit.point.z, 14.9f + 0.25f, 0.05f);
    EXPECT_EQ(hit.rigidbody, pusher->getComponent<Rigidbody>());

    // A static collider under a moving parent follows it too.
    GameObject* sign = world.createObject("Sign");
    GameObject* plate = box("Plate", {0, 5, 0}, {1, 1, 1}, false, false, sign);
    // Lets the plate enter the physics world at its old place first, so the next frame tests a
    // move rather than a creation.
    frames(1);
    sign->transform().setPosition({40, 0, 0});
    frames(1);
    ASSERT_TRUE(Physics::raycast({40, 5, -10}, {0, 0, 1}, &hit, 100));
    EXPECT_EQ(hit.collider, plate->getComponent<Collider>());
}

// The physics world hears of what was written, not of what a look at every
// collider would find: a layer change alone, and a game-code change of a body's
// own object in the same step as a move the body asked for.
TEST_F(SceneTest, WritesWithoutAMoveOfTheColliderReachThePhysicsWorld) {
    GameObject* post = box("Post", {0, 0.5f, 0}, {1, 1, 1});
    GameObject* cart = world.createObject("Cart");
    cart->transform().setPosition({10, 0, 0});
    auto* rb = cart->addComponent<Rigidbody>();
    rb->useGravity = false;
    box("Deck", {10, 0.5f, 0}, {1, 1, 1}, false, false, cart);
    frames(2);
    // Returns -1 for a miss. Everything in this scene lies above y=0 and there is no ground, so a
    // negative result can only mean that nothing was hit.
    auto topAt = [](float x) {
        RaycastHit hit;
        return Physics::raycast({x, 10, 0}, {0, -1, 0}, &hit) ? hit.point.y : -1.0f;
    };
    EXPECT_NEAR(topAt(0), 1, 0.01f);
    EXPECT_NEAR(topAt(10), 1, 0.01f);

    post->setLayer(2);
    frames(1);
    EXPECT_LT(topAt(0), 0) << "layer 2 is left out by default";
    cart->transform().setLocalScale({1, 3, 1});
    // Asks for the place the body already has, so the scale is the only real change and must not
    // be lost to the body's own move.
    rb->movePosition({10, 0, 0});
    frames(1);
    // The deck sits 0.5 above the cart's origin, so a scale of 3 moves its centre to 1.5 and its
    // half height to 1.5, which puts the top at 3.
    EXPECT_NEAR(topAt(10), 3, 0.01f) << "the deck grew with its body";
}

TEST_F(SceneTest, ReparentingADynamicBodyKeepsItsWorldPlacement) {
    ground();
    GameObject* mover = world.createObject("Mover");
    mover->transform().setPosition({3, 0, 0});
    GameObject* crate = box("Crate", {0, 2, 0}, {1, 1, 1}, true);
    frames(5);
    Vec3 before = crate->transform().position();
    // The parent is at x=3 and the crate at x=0; mixing up local and world coordinates would shift
    // the crate by 3.
    crate->setParent(mover, true);
    EXPECT_NEAR(distance(crate->transform().position(), before), 0, 1e-4f);
    frames(1);
    // One more step of falling, no jump sideways.
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-3f);
    // Drags the parent on to x=12.8 while the crate finishes its fall.
    for (int i = 0; i < 50; ++i) {
        mover->transform().setPosition({3 + float(i) * 0.2f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(crate->transform().position().x, 0, 0.02f) << "physics drives it, not the parent";
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(SceneTest, ActivationAddsAndRemovesBodies) {
    ground();
    GameObject* zone = box("Zone", {0, 1, 0}, {4, 2, 4}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
    frames(3);
    // Ground, zone and crate.
    EXPECT_EQ(physics->bodyCount(), 3u);
    crate->setActive(false);
    // Checked with no frame in between: the body goes as soon as setActive returns, while the exit
    // event is looked for only after the frames below.
    EXPECT_EQ(physics->bodyCount(), 2u);
    frames(2);
    EXPECT_EQ(zp->count("trigger exit"), 1);
    crate->setActive(true);
    frames(2);
    EXPECT_EQ(physics->bodyCount(), 3u);
    EXPECT_EQ(zp->count("trigger enter"), 2);
    // Losing the Rigidbody leaves the collider behind as a static one.
    world.destroy(crate->getComponent<Rigidbody>());
    frames(2);
    // The count stays at 3 because the crate's collider now has a static body of its own in place
    // of the dynamic one.
    EXPECT_EQ(physics->bodyCount(), 3u);
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), nullptr);
    world.destroy(crate);
    frames(2);
    EXPECT_EQ(physics->bodyCount(), 2u);
}

TEST_F(SceneTest, ChangedFieldsReachThePhysicsWorld) {
    ground();
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* c = crate->getComponent<BoxCollider>();
    frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 1, 0.01f);
    c->size = {1, 3, 1};
    crate->transform().setLocalScale({1, 2, 1});
    // Size and scale are written without any call to the physics world, so a frame has to pass
    // before the query can see them.
    frames(1);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit));
    // Height is size times scale, 3 * 2 = 6, and half of that above the centre at 0.5 gives 3.5.
    EXPECT_NEAR(hit.point.y, 0.5f + 3, 0.01f);
    c->isTrigger = true;
    frames(1);
    EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit, 100, Physics::kDefaultRaycastLayers,
                                 TriggerQuery::Collide));
    EXPECT_EQ(hit.collider, c);
    // With triggers ignored the ray goes on to the ground, so it still hits, only not this
    // collider.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit, 100, Physics::kDefaultRaycastLayers,
                                 TriggerQuery::Ignore));
    EXPECT_NE(hit.collider, c);
    crate->setLayer(2);
    // Solid again in the same frame as the layer change, so only the layer can keep the ray from
    // hitting it.
    c->isTrigger = false;
    frames(1);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NE(hit.collider, c) << "layer 2 is left out by default";
}

TEST_F(SceneTest, ScreenPointRayPicksWhatTheCameraSees) {
    GameObject* cam = world.createObject("Camera");
    cam->transform().setPosition({0, 1, -10});
    auto* camera = cam->addComponent<Camera>();
    GameObject* target = world.createObject("Target");
    target->transform().setPosition({0, 1, 0});
    auto* sphere = target->addComponent<SphereCollider>();
    sphere->radius = 1;
    frames(1);
    RaycastHit hit;
    // The camera keeps its default rotation and the target lies 10 units ahead along +z at the
    // same height, so the middle of the screen looks straight at it. The near side of a sphere of
    // radius 1 is at z=-1.
    Vec2 centre = Camera::screenSize() * 0.5f;
    ASSERT_TRUE(Physics::screenRaycast(*camera, centre, &hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.point.z, -1, 0.02f);
    EXPECT_NEAR(hit.point.y, 1, 0.02f);
    // From 10 units away the sphere reaches less than 6 degrees off the view axis, so a ray
    // through the screen corner misses it.
    EXPECT_FALSE(Physics::screenRaycast(*camera, {0, 0}, &hit));
}

TEST_F(SceneTest, ExplosionThroughTheRigidbody) {
    ground();
    GameObject* crate = box("Crate", {4, 0.5f, 0}, {1, 1, 1}, true);
    auto* rb = crate->getComponent<Rigidbody>();
    rb->mass = 20;
    frames(5);
    // With the linear falloff the speed is 400 * (1 - 4 / 10) / 20 = 12. The upwards value of 2
    // tilts it along (4, 2, 0), about 10.7 sideways and 5.4 up, which leaves room above the limits
    // below.
    rb->addExplosionForce(400, {0, 0.5f, 0}, 10, 2, ForceMode::Impulse);
    frames(1);
    EXPECT_GT(rb->velocity().x, 5);
    EXPECT_GT(rb->velocity().y, 2);
    seconds(2);
    EXPECT_GT(crate->transform().position().x, 8);
}

TEST_F(SceneTest, InterpolatedBodyIsDrawnBetweenSteps) {
    GameObject* ball = world.createObject("Ball");
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    frames(1);
    rb->setVelocity({10, 0, 0});
    frames(2);
    // The Rigidbody reports the simulated position, while the transform holds the one that is
    // drawn.
    float stepped = rb->position().x;
    world.step(0.01f);  // half a fixed step, no step runs
    float drawn = ball->transform().position().x;
    EXPECT_LT(drawn, stepped);
    // One step covers 10 * 0.02 = 0.2, so the drawn position has to lie within the last step.
    EXPECT_GT(drawn, stepped - 0.2f);
}

}  // namespace

namespace {

// An AI car hit by the player turns dynamic and is blown away from inside
// its collision handler; the force must land on the now dynamic body.
TEST_F(SceneTest, HandlerTurnsKinematicBodyDynamicAndBlowsItAway) {
    ground();
    GameObject* car = box("Car", {0, 0.8f, 0}, {1.8f, 1.4f, 4});
    auto* rb = car->addComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* probe = car->addComponent<EventProbe>();
    box("Player", {0, 1, 8}, {2.4f, 2, 6}, true)->getComponent<Rigidbody>()->mass = 7000;
    int hits = 0;
    probe->onEvent = [&](const std::string& what, Collider&) {
        // The post-increment lets only the first landing of a blow through; later enters are
        // counted but do not set off another explosion.
        if (what != "collision enter" || hits++) return;
        // The switch to dynamic and the new mass are plain field writes, so the force added right
        // after them has to act on the updated body even though no step has run in between.
        rb->isKinematic = false;
        rb->mass = 50;
        // The centre is the car's own position, so the direction comes entirely from the upwards
        // value, which puts the source 20 units below and sends the car straight up.
        rb->addExplosionForce(rb->mass * 800, car->transform().position(), 30, 20);
    };
    // The car's front, 2 ahead of its centre, reaches the player's near face at z=5 when the car
    // is at about z=3, some 30 frames in. The loop ends with the hit, because another setPosition
    // would overwrite the motion the explosion gave the car.
    for (int i = 0; i < 100 && hits == 0; ++i) {
        car->transform().setPosition({0, 0.8f, float(i) * 0.1f});
        frames(1);
    }
    ASSERT_EQ(hits, 1);
    frames(1);
    EXPECT_GT(rb->velocity().y, 3) << "thrown upwards";
    seconds(0.3f);
    EXPECT_GT(car->transform().position().y, 1.5f);
}

}  // namespace

namespace {

TEST_F(SceneTest, KinematicJumpAcrossTheMapIsATeleport) {
    GameObject* zone = box("Zone", {0, 0, 50}, {10, 10, 1}, false, true);
    auto* zp = zone->addComponent<EventProbe>();
    GameObject* car = box("Car", {0, 0, 0}, {2, 2, 4});
    car->addComponent<Rigidbody>()->isKinematic = true;
    frames(2);
    // The zone at z=50 lies right on the line of this jump, so a body swept from 0 to 100 would
    // pass through it.
    car->transform().setPosition({0, 0, 100});
    frames(2);
    EXPECT_EQ(zp->count("trigger enter"), 0) << "jumped, did not drive through";
    // The distance jumped must not turn into speed either: 100 units in one 0.02 step would be
    // 5000 per second.
    EXPECT_NEAR(car->getComponent<Rigidbody>()->velocity().length(), 0, 1e-3f);
    // Small moves still travel, and meet what is on the way.
    for (int i = 0; i < 30; ++i) {
        // Drives back from 100 to 42 at 2 units per frame. The car is 4 long, so it cannot step
        // over the zone, and it ends fully on the other side after a single entry.
        car->transform().setPosition({0, 0, 100 - float(i) * 2});
        frames(1);
    }
    EXPECT_EQ(zp->count("trigger enter"), 1);
}

}  // namespace
