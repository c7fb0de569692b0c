#pragma once
// Runs the physics world in the core's fixed step: brings moved objects into
// it, steps it, writes dynamic bodies back to their objects and hands the
// trigger and collision events to the components involved.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/TransformChanges.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
class World;

class PhysicsModule : public Module {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    // The world's module, added on first use when the runner did not install one.
    static PhysicsModule& of(World& world);
    static PhysicsModule* find(World& world);

    PhysicsWorld& physics() { return *physics_; }

    void fixedStep(World& world) override;
    void update(World& world) override;

    // Pushes moved objects and changed fields into the physics world now
    // (done at every step anyway); queries right after a teleport want it.
    void syncTransforms();

    // Called by the components.
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c);
    void rigidbodyEnabled(Rigidbody& rb);
    void rigidbodyDisabled(Rigidbody& rb);
    // Applies changed Rigidbody fields at once, so a force added right after
    // switching off isKinematic lands on a dynamic body.
    void applyFields(Rigidbody& rb);

    Rigidbody* rigidbodyOf(const Collider& c) const;
    // The collider a physics user value names, if it is still in the world.
    Collider* colliderFromUser(std::uint64_t user) const;
    Collider* colliderFromId(ColliderId id) const;

    std::size_t bodyCount() const { return bodies_.size(); }

private:
    struct Body;
    struct Shape;

    Body& staticBodyFor(GameObject& object);
    void attach(Collider& c, const Rigidbody* exclude = nullptr);
    void detach(Collider& c);
    void destroyBodyIfEmpty(const GameObject* key);
    Rigidbody* ownerOf(const Collider& c, const Rigidbody* exclude) const;
    ColliderDesc describe(const Collider& c, const GameObject& bodyObject) const;
    void syncBody(Body& b);
    void syncFields(Body& b);
    void syncCollider(Collider& c, Shape& s);
    void writeBack();
    void writePose(Transform& t, Vec3 position, Quat rotation);
    void markMoved(GameObject& o);
    void markDirty(Collider& c);
    void deliverEvents();
    void deliver(const std::vector<TriggerEvent>& triggers, const std::vector<CollisionEvent>& collisions);
    // Who hears one side of an event: the collider's own object (returned) and,
    // on news to a rigid body, the body's object.
    GameObject* receiver(ContactPhase phase, const ColliderRef& self, bool bodyEdge, GameObject*& bodyObject) const;
    void deliverTrigger(ContactPhase phase, const ColliderRef& self, const ColliderRef& other, bool bodyEdge);
    void deliverCollision(const CollisionEvent& e, const ColliderRef& self, const ColliderRef& other, bool bodyEdge,
                          bool selfIsA);

    std::unique_ptr<PhysicsWorld> physics_;
    std::unordered_map<const GameObject*, std::unique_ptr<Body>> bodies_;
    std::unordered_map<const Collider*, std::unique_ptr<Shape>> shapes_;
    std::unordered_map<ColliderId, Collider*> byId_;
    std::vector<Body*> rigid_;  // by depth, parents first
    TransformChanges changes_;
    std::uint64_t seenFieldWrites_ = ~std::uint64_t(0);
    std::uint64_t seenLayerChanges_ = ~std::uint64_t(0);
    // Scratch lists of one sync, kept for their capacity.
    std::vector<GameObject*> moved_;
    std::vector<Body*> dirtyBodies_;
    std::vector<Collider*> dirtyColliders_;
    const Collider* freeing_ = nullptr;  // in colliderDestroyed
};

}  // namespace eng
