#pragma once
// Plain values exchanged with PhysicsWorld. No Bullet types here, so game
// code can include this cheaply.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// Ids are never reused, so a stale id simply stops resolving.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;
constexpr BodyId kNoBody = 0;
constexpr ColliderId kNoCollider = 0;
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr int kPhysicsLayerCount = 32;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ShapeType { Box, Sphere, Capsule };
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
enum class TriggerQuery { Ignore, Collide };
enum class ContactPhase { Enter, Stay, Exit };

struct Shape {
    ShapeType type = ShapeType::Box;
    Vec3 size{1, 1, 1};   // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: total length along local y, caps included

    static Shape box(Vec3 size) { return {ShapeType::Box, size, 0.5f, 2.0f}; }
    static Shape sphere(float radius) { return {ShapeType::Sphere, {}, radius, 0}; }
    static Shape capsule(float radius, float height) {
        return {ShapeType::Capsule, {}, radius, height};
    }
};

struct ColliderDesc {
    Shape shape;
    Vec3 center;    // placement in the body's frame
    Quat rotation;
    bool trigger = false;
    bool enabled = true;
    int layer = 0;
    std::uint64_t user = 0;
    float friction = 0.6f;
    float restitution = 0.0f;
};

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vec3 position;
    Quat rotation;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool useGravity = true;
    bool canSleep = true;
    std::uint64_t user = 0;
};

// Copied into events so that exits of removed colliders still say who they were.
struct ColliderRef {
    ColliderId collider = kNoCollider;
    BodyId body = kNoBody;
    std::uint64_t user = 0;
    std::uint64_t bodyUser = 0;
    BodyType bodyType = BodyType::Static;
};

// A body hears of another collider once, however many of its own colliders
// touch it: the edge flags mark an event that is news to that side's body (its
// first collider in, its last out, its first stay of the step).
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderRef trigger;  // when both are triggers, the one with the lower id
    ColliderRef other;
    bool triggerBodyEdge = false;
    bool otherBodyEdge = false;
};

struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderRef a, b;
    // Enter only: the deepest contact, the normal pointing from b towards a,
    // the velocity of a relative to b at that point before the step's
    // response, and the total impulse the solver applied.
    Vec3 point, normal, relativeVelocity;
    float impulse = 0;
    bool aBodyEdge = false;
    bool bBodyEdge = false;
};

struct RayHit {
    ColliderRef collider;
    Vec3 point, normal;
    float distance = 0;
};

}  // namespace eng
