/*
 * Builds bodies with one collider each and records trigger events. The box, sphere and ground
 * helpers all end in addBody, which returns the body id. A test steps the world itself and hands
 * it to TriggerLog::collect.
 */
#pragma once
// Small helpers for building physics scenes in tests.
#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace eng::test {

// The collider id is dropped; bodyColliders gives it back when a test needs it.
inline BodyId addBody(PhysicsWorld& w, BodyType type, Vec3 pos, const Shape& shape, float mass, bool trigger = false,
                      int layer = 0) {
    BodyDesc bd;
    bd.type = type;
    bd.position = pos;
    bd.mass = mass;
    BodyId b = w.createBody(bd);
    ColliderDesc cd;
    cd.shape = shape;
    cd.trigger = trigger;
    cd.layer = layer;
    w.addCollider(b, cd);
    return b;
}

// Trigger comes before mass here but after it in addBody, and bool and float convert silently.
inline BodyId addBox(PhysicsWorld& w, BodyType type, Vec3 pos, Vec3 size, bool trigger = false,
                     float mass = 1, int layer = 0) {
    return addBody(w, type, pos, Shape::box(size), mass, trigger, layer);
}

inline BodyId addSphere(PhysicsWorld& w, BodyType type, Vec3 pos, float radius, float mass = 1) {
    return addBody(w, type, pos, Shape::sphere(radius), mass);
}

// Centred at y=-0.5 and 1 thick, so the top is y=0.
inline BodyId addGround(PhysicsWorld& w, float size = 400) {
    return addBox(w, BodyType::Static, {0, -0.5f, 0}, {size, 1, size});
}

// Every trigger event over a run, so a test can count per pair.
struct TriggerLog {
    std::vector<TriggerEvent> events;
    void collect(const PhysicsWorld& w) {
        events.insert(events.end(), w.triggerEvents().begin(), w.triggerEvents().end());
    }
    // The roles matter: the same pair swapped does not match.
    int count(ContactPhase phase, ColliderId trigger, ColliderId other) const {
        return int(std::count_if(events.begin(), events.end(), [&](const TriggerEvent& e) {
            return e.phase == phase && e.trigger.collider == trigger && e.other.collider == other;
        }));
    }
    int count(ContactPhase phase) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const TriggerEvent& e) { return e.phase == phase; }));
    }
};

}  // namespace eng::test
