#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/ContactTracker.h"

using namespace eng;

namespace {

using Observation = ContactTracker::Observation;

ColliderRef ref(ColliderId collider, BodyId body, BodyType type = BodyType::Dynamic) {
    return {collider, body, collider * 100u, body * 100u, type};
}

// `a` touches `b`; `b` is the trigger when there is one.
Observation touch(ColliderRef a, ColliderRef b, bool trigger) {
    Observation o;
    o.a = a;
    o.b = b;
    o.trigger = trigger;
    o.bIsTrigger = trigger;
    o.depth = 0.1f;
    return o;
}

Observation swapped(Observation o) {
    std::swap(o.a, o.b);
    std::swap(o.aIsTrigger, o.bIsTrigger);
    return o;
}

struct Step {
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> collisions;
    int count(ContactPhase phase) const {
        int n = 0;
        for (const auto& e : triggers) n += e.phase == phase;
        for (const auto& e : collisions) n += e.phase == phase;
        return n;
    }
};

Step finish(ContactTracker& t) {
    Step s;
    t.finish(s.triggers, s.collisions);
    return s;
}

const ColliderRef kZone = ref(9, 7, BodyType::Static);

// Bullet reports a pair once per manifold point, from either side, step after
// step; the lists must still say "enter" once.
TEST(ContactTracker, RepeatedContactsOfAPairEnterOnce) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        ContactTracker t;
        Observation o = touch(ref(1, 5), kZone, trigger);
        for (int step = 0; step < 3; ++step) {
            t.observe(o);
            t.observe(swapped(o));
            t.observe(o);
            Step s = finish(t);
            EXPECT_EQ(s.count(ContactPhase::Enter), step == 0 ? 1 : 0) << "step " << step;
            EXPECT_EQ(s.count(ContactPhase::Stay), trigger && step > 0 ? 1 : 0) << "step " << step;
            EXPECT_EQ(s.count(ContactPhase::Exit), 0);
        }
        // Seen again as a transient while already inside: no second enter either.
        t.observe(o);
        t.observeTransient(o);
        EXPECT_EQ(finish(t).count(ContactPhase::Enter), 0);
        Step gone = finish(t);
        EXPECT_EQ(gone.count(ContactPhase::Exit), 1);
        EXPECT_EQ(gone.count(ContactPhase::Enter), 0);
    }
}

// Body 5 owns colliders 1 and 2. Its edges follow "any of mine is in the zone",
// whichever collider goes first.
TEST(ContactTracker, BodyEdgesFollowItsFirstColliderInAndLastOut) {
    ContactTracker t;
    Observation one = touch(ref(1, 5), kZone, true);
    Observation two = touch(ref(2, 5), kZone, true);
    auto bodyEdges = [](const Step& s, ContactPhase phase) {
        int n = 0;
        for (const auto& e : s.triggers) n += e.phase == phase && e.otherBodyEdge;
        return n;
    };

    t.observe(one);
    Step s = finish(t);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Enter), 1);

    t.observe(one);
    t.observe(two);
    s = finish(t);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Enter), 0) << "already inside";
    EXPECT_EQ(bodyEdges(s, ContactPhase::Stay), 1) << "one stay per step";

    t.observe(two);  // the first collider leaves
    s = finish(t);
    EXPECT_EQ(s.count(ContactPhase::Exit), 1);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Exit), 0);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Stay), 1);

    t.observe(two);
    t.observe(one);  // back in
    finish(t);
    t.forgetCollider(2);  // removed while inside: its exit is not the body's
    t.observe(one);
    s = finish(t);
    EXPECT_EQ(s.count(ContactPhase::Exit), 1);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Exit), 0);

    s = finish(t);
    EXPECT_EQ(bodyEdges(s, ContactPhase::Exit), 1);
    EXPECT_EQ(t.overlapCount(), 0u);
}

}  // namespace
