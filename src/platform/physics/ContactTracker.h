#pragma once
// The one record of who touches whom. Turns the overlaps seen in each step into
// enter/stay/exit lists: one entry per collider pair however many manifolds
// Bullet keeps for it, and per body the edges of "any of my colliders touches X".
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace eng {

class ContactTracker {
public:
    struct Observation {
        ColliderRef a, b;
        bool trigger = false;  // at least one side is a trigger
        bool aIsTrigger = false;
        bool bIsTrigger = false;
        float depth = 0;       // penetration, larger is deeper
        Vec3 point, normal, relativeVelocity;  // normal from b towards a
        float impulse = 0;
    };

    // Records one contact point of a pair for the current step.
    void observe(const Observation& o);
    // A pair that overlapped only between two steps (a fast body swept
    // through a thin trigger): enter now, exit in the next list.
    void observeTransient(const Observation& o);
    bool isObserved(ColliderId a, ColliderId b) const;
    bool wasOverlapping(ColliderId a, ColliderId b) const;

    // Compares this step with the previous one and fills the lists.
    void finish(std::vector<TriggerEvent>& triggers, std::vector<CollisionEvent>& collisions);

    // The collider is gone or disabled: its overlaps end in the next list.
    void forgetCollider(ColliderId id);
    // Hands out now the exits still waiting for the next list that name the
    // collider with this user value (it is about to be freed).
    void takeExitsOf(std::uint64_t user, std::vector<TriggerEvent>& triggers,
                     std::vector<CollisionEvent>& collisions);
    void clear();

    std::size_t overlapCount() const { return previous_.size(); }

private:
    enum class ContactKind { Trigger, Collision };
    struct BodyTouch {
        int colliders = 0;  // of the body touching the other collider
        std::uint64_t stayStep = 0;
    };
    using BodyTouchKey = std::tuple<BodyId, ColliderId, ContactKind>;

    static std::uint64_t key(ColliderId a, ColliderId b) {
        if (a > b) std::swap(a, b);
        return (std::uint64_t(a) << 32) | b;
    }
    static Observation ordered(const Observation& o);
    static TriggerEvent triggerEvent(ContactPhase phase, const Observation& o);
    static CollisionEvent collisionEvent(ContactPhase phase, const Observation& o);
    static void addExit(const Observation& o, std::vector<TriggerEvent>& triggers,
                        std::vector<CollisionEvent>& collisions);
    // Events are counted per body when they go out, in list order.
    void release(TriggerEvent& e);
    void release(CollisionEvent& e);
    bool bodyEdge(ContactPhase phase, ContactKind kind, const ColliderRef& self, const ColliderRef& other);

    std::unordered_map<std::uint64_t, Observation> current_;
    std::unordered_map<std::uint64_t, Observation> previous_;
    std::vector<Observation> transients_;
    std::vector<TriggerEvent> pendingTriggers_;
    std::vector<CollisionEvent> pendingCollisions_;
    std::map<BodyTouchKey, BodyTouch> bodyTouches_;
    std::uint64_t step_ = 0;
};

}  // namespace eng
