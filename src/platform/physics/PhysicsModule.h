#pragma once
// Runs the physics world in the core's fixed step: brings moved objects into
// it, steps it, writes dynamic bodies back to their objects and hands the
// trigger and collision events to the components involved.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Module.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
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
    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
    };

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
    void deliverEvents();
    void deliverRemovalExits();
    void deliverTrigger(ContactPhase phase, Collider& self, Collider& other);
    void deliverCollision(ContactPhase phase, Collider& self, Collider& other,
                          const CollisionEvent& e, bool selfIsA);
    static std::uint64_t pairKey(ColliderId a, ColliderId b);

    std::unique_ptr<PhysicsWorld> physics_;
    std::unordered_map<const GameObject*, std::unique_ptr<Body>> bodies_;
    std::unordered_map<const Collider*, std::unique_ptr<Shape>> shapes_;
    std::unordered_map<ColliderId, Collider*> byId_;
    std::unordered_map<std::uint64_t, Pair> overlaps_;
    // A rigid body's object hears of another collider once, however many of the
    // body's own colliders touch it: counts per (body object, other collider).
    struct BodyContact {
        int count = 0;
        std::uint64_t stayStep = 0;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, BodyContact> bodyContacts_[2];  // triggers, collisions
    std::uint64_t stepCount_ = 0;
    bool bodyContactEdge(int kind, ContactPhase phase, const GameObject& body, const Collider& other);
    std::vector<Pair> removalExits_;
};

}  // namespace eng
