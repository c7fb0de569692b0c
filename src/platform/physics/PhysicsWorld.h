#pragma once
// Rigid bodies, triggers, contact events and ray casts over Bullet. Knows
// nothing about scene objects: callers keep their own handle in the user
// values of bodies and colliders.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace eng {

struct PhysicsWorldImpl;
class Vehicle;

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances exactly one fixed step and rebuilds the event lists.
    void step();
    std::uint64_t stepCount() const;

    // Events of the last step, plus exits caused by removals since then.
    const std::vector<TriggerEvent>& triggerEvents() const;
    const std::vector<CollisionEvent>& collisionEvents() const;
    // Exits of a removed collider wait for the next lists; one about to be freed
    // (named by its user value) takes them out now, appended to these.
    void takeExitsOf(std::uint64_t colliderUser, std::vector<TriggerEvent>& triggers,
                     std::vector<CollisionEvent>& collisions);

    BodyId createBody(const BodyDesc& desc);
    // Also ends the overlaps of all its colliders (exits in the next list).
    void destroyBody(BodyId body);
    bool hasBody(BodyId body) const;
    std::size_t bodyCount() const;

    ColliderId addCollider(BodyId body, const ColliderDesc& desc);
    void removeCollider(ColliderId collider);
    bool hasCollider(ColliderId collider) const;
    void setColliderEnabled(ColliderId collider, bool enabled);
    void setColliderTrigger(ColliderId collider, bool trigger);
    void setColliderLayer(ColliderId collider, int layer);
    void setColliderShape(ColliderId collider, const Shape& shape, Vec3 center, Quat rotation);
    void setColliderMaterial(ColliderId collider, float friction, float restitution);
    void setColliderUser(ColliderId collider, std::uint64_t user);
    std::optional<ColliderDesc> colliderDesc(ColliderId collider) const;
    ColliderRef colliderRef(ColliderId collider) const;
    std::vector<ColliderId> bodyColliders(BodyId body) const;

    BodyType bodyType(BodyId body) const;
    void setBodyType(BodyId body, BodyType type);
    float mass(BodyId body) const;
    void setMass(BodyId body, float mass);
    // Overrides the centre of mass the colliders imply (body frame).
    void setCenterOfMass(BodyId body, Vec3 local);
    Vec3 centerOfMass(BodyId body) const;  // world space
    void setDamping(BodyId body, float linear, float angular);
    void setGravityEnabled(BodyId body, bool enabled);
    void setBodyUser(BodyId body, std::uint64_t user);
    std::uint64_t bodyUser(BodyId body) const;

    Vec3 position(BodyId body) const;
    Quat rotation(BodyId body) const;
    // Kinematic bodies travel to the pose during the next step, pushing
    // what is in the way; other bodies jump there.
    void setPose(BodyId body, Vec3 position, Quat rotation);
    // Jumps there, for kinematic bodies too (no push, no velocity).
    void teleport(BodyId body, Vec3 position, Quat rotation);

    Vec3 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec3 v);
    Vec3 angularVelocity(BodyId body) const;  // radians per second
    void setAngularVelocity(BodyId body, Vec3 w);
    Vec3 pointVelocity(BodyId body, Vec3 worldPoint) const;

    void addForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId body, Vec3 force, Vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(BodyId body, Vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from a point `upwardsModifier` below `position`, full at
    // the centre and falling off linearly to zero at `radius` (<= 0: no falloff).
    void addExplosionForce(BodyId body, float force, Vec3 position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool isSleeping(BodyId body) const;
    void sleep(BodyId body);
    void wakeUp(BodyId body);

    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = kAllLayers,
                                  TriggerQuery triggers = TriggerQuery::Ignore,
                                  BodyId ignoreBody = kNoBody) const;
    // Sorted by distance.
    std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Ignore,
                                   BodyId ignoreBody = kNoBody) const;

    // The colliders a box (full edge lengths, turned by rotation) meets when moved
    // along direction, nearest first; distance is how far the box has travelled.
    // What the box already overlaps where it starts is not reported.
    std::vector<RayHit> sweepBoxAll(Vec3 center, Quat rotation, Vec3 size, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Ignore,
                                   BodyId ignoreBody = kNoBody) const;

    // Colliders overlapping a sphere, each once.
    std::vector<ColliderRef> overlapSphere(Vec3 center, float radius,
                                           std::uint32_t layerMask = kAllLayers,
                                           TriggerQuery triggers = TriggerQuery::Ignore) const;

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace eng
