/*
 * Compares the pairs seen in this step with those of the step before and turns the differences
 * into events. Observations gather in current_ and transients_ until finish() consumes them and
 * makes current_ the new previous_. Exits that arise outside that comparison wait in the pending
 * lists, which open the next finish() or leave early through takeExitsOf(). An event is counted
 * per body only when it is handed out, so bodyTouches_ follows what the receivers have been told.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace eng {

ContactTracker::Observation ContactTracker::ordered(const Observation& o) {
    // The lower collider id becomes side a, so a pair reported as (7, 3) and later as (3, 7)
    // merges with consistent sides.
    if (o.a.collider <= o.b.collider) return o;
    Observation s = o;
    std::swap(s.a, s.b);
    std::swap(s.aIsTrigger, s.bIsTrigger);
    // Normal and relative velocity are directed between the sides, so swapping the sides negates
    // both.
    s.normal = -o.normal;
    s.relativeVelocity = -o.relativeVelocity;
    return s;
}

void ContactTracker::addExit(const Observation& o, std::vector<TriggerEvent>& triggers,
                             std::vector<CollisionEvent>& collisions) {
    if (o.trigger) {
        triggers.push_back(triggerEvent(ContactPhase::Exit, o));
        return;
    }
    // Point, normal, velocity and impulse stay at their defaults, since an exit has no contact to
    // describe.
    CollisionEvent e;
    e.phase = ContactPhase::Exit;
    e.a = o.a;
    e.b = o.b;
    collisions.push_back(e);
}

CollisionEvent ContactTracker::collisionEvent(ContactPhase phase, const Observation& o) {
    CollisionEvent e;
    e.phase = phase;
    e.a = o.a;
    e.b = o.b;
    e.point = o.point;
    e.normal = o.normal;
    e.relativeVelocity = o.relativeVelocity;
    e.impulse = o.impulse;
    return e;
}

bool ContactTracker::bodyEdge(ContactPhase phase, ContactKind kind, const ColliderRef& self,
                              const ColliderRef& other) {
    // Counts how many colliders of self's body touch the one other collider. With two wheels on
    // one plate, the first Enter is an edge (0 to 1) and the second is not; the first Exit leaves
    // 1 and is silent, the second reaches 0 and is the edge.
    BodyTouchKey k{self.body, other.collider, kind};
    switch (phase) {
        case ContactPhase::Enter: return bodyTouches_[k].colliders++ == 0;
        case ContactPhase::Stay: {
            auto it = bodyTouches_.find(k);
            // stayStep remembers the step already answered, so several touching colliders give the
            // body one Stay per step.
            if (it == bodyTouches_.end() || it->second.stayStep == step_) return false;
            it->second.stayStep = step_;
            return true;
        }
        case ContactPhase::Exit: {
            auto it = bodyTouches_.find(k);
            if (it == bodyTouches_.end() || --it->second.colliders > 0) return false;
            bodyTouches_.erase(it);
            return true;
        }
    }
    return false;
}

void ContactTracker::release(TriggerEvent& e) {
    e.triggerBodyEdge = bodyEdge(e.phase, ContactKind::Trigger, e.trigger, e.other);
    e.otherBodyEdge = bodyEdge(e.phase, ContactKind::Trigger, e.other, e.trigger);
}

void ContactTracker::release(CollisionEvent& e) {
    e.aBodyEdge = bodyEdge(e.phase, ContactKind::Collision, e.a, e.b);
    e.bBodyEdge = bodyEdge(e.phase, ContactKind::Collision, e.b, e.a);
}

TriggerEvent ContactTracker::triggerEvent(ContactPhase phase, const Observation& o) {
    TriggerEvent e;
    e.phase = phase;
    // If both sides are triggers, side a takes the trigger role; the fixed id order keeps the
    // roles the same from phase to phase.
    if (o.aIsTrigger) {
        e.trigger = o.a;
        e.other = o.b;
    } else {
        e.trigger = o.b;
        e.other = o.a;
    }
    return e;
}

void ContactTracker::observe(const Observation& raw) {
    Observation o = ordered(raw);
    auto [it, inserted] = current_.try_emplace(key(o.a.collider, o.b.collider), o);
    if (inserted) return;
    Observation& kept = it->second;
    // Summed before kept may be overwritten: depths 0.01 and 0.02 with impulses 3 and 4 leave the
    // second contact's point and normal with impulse 7.
    float impulse = kept.impulse + o.impulse;
    if (o.depth > kept.depth) kept = o;
    kept.impulse = impulse;
}

void ContactTracker::observeTransient(const Observation& raw) {
    Observation o = ordered(raw);
    for (const Observation& t : transients_)
        if (t.a.collider == o.a.collider && t.b.collider == o.b.collider) return;
    transients_.push_back(o);
}

bool ContactTracker::isObserved(ColliderId a, ColliderId b) const {
    return current_.count(key(a, b)) != 0;
}

bool ContactTracker::wasOverlapping(ColliderId a, ColliderId b) const {
    return previous_.count(key(a, b)) != 0;
}

void ContactTracker::finish(std::vector<TriggerEvent>& triggers,
                            std::vector<CollisionEvent>& collisions) {
    ++step_;
    triggers.clear();
    collisions.clear();
    // After the swap the waiting exits head the caller's lists and the pending lists are empty,
    // ready for the exits of this step's transients.
    triggers.swap(pendingTriggers_);
    collisions.swap(pendingCollisions_);

    for (const auto& [k, o] : previous_) {
        if (current_.count(k)) continue;
        addExit(o, triggers, collisions);
    }
    for (const auto& [k, o] : current_) {
        bool existed = previous_.count(k) != 0;
        // Trigger pairs report Stay as long as they overlap; solid pairs report only their Enter
        // and Exit.
        if (o.trigger) {
            triggers.push_back(triggerEvent(existed ? ContactPhase::Stay : ContactPhase::Enter, o));
        } else if (!existed) {
            collisions.push_back(collisionEvent(ContactPhase::Enter, o));
        }
    }
    for (const Observation& o : transients_) {
        // A pair in current_ already has its event above, and one only in previous_ has just been
        // given its Exit, so neither may enter again as a transient.
        if (current_.count(key(o.a.collider, o.b.collider))) continue;
        if (previous_.count(key(o.a.collider, o.b.collider))) continue;
        if (o.trigger) triggers.push_back(triggerEvent(ContactPhase::Enter, o));
        else collisions.push_back(collisionEvent(ContactPhase::Enter, o));
        addExit(o, pendingTriggers_, pendingCollisions_);
    }
    // Runs once the lists are complete. Exits come before enters, so a body that swaps one
    // touching collider for another in the same step gets an Exit edge and then a new Enter edge.
    for (TriggerEvent& e : triggers) release(e);
    for (CollisionEvent& e : collisions) release(e);
    transients_.clear();
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::forgetCollider(ColliderId id) {
    for (auto it = previous_.begin(); it != previous_.end();) {
        const Observation& o = it->second;
        if (o.a.collider != id && o.b.collider != id) {
            ++it;
            continue;
        }
        // The pair is erased along with queuing its Exit, otherwise finish() would report the same
        // Exit again.
        addExit(o, pendingTriggers_, pendingCollisions_);
        it = previous_.erase(it);
    }
    // Observations of this step are discarded too, so nothing re-enters.
    std::erase_if(current_, [id](const auto& kv) {
        return kv.second.a.collider == id || kv.second.b.collider == id;
    });
    std::erase_if(transients_, [id](const Observation& o) {
        return o.a.collider == id || o.b.collider == id;
    });
}

void ContactTracker::takeExitsOf(std::uint64_t user, std::vector<TriggerEvent>& triggers,
                                 std::vector<CollisionEvent>& collisions) {
    // Matching exits are released here and removed from the queue, so finish() cannot count them
    // down a second time. The caller's lists are appended to, not cleared.
    std::erase_if(pendingTriggers_, [&](TriggerEvent& e) {
        if (e.trigger.user != user && e.other.user != user) return false;
        release(e);
        triggers.push_back(e);
        return true;
    });
    std::erase_if(pendingCollisions_, [&](CollisionEvent& e) {
        if (e.a.user != user && e.b.user != user) return false;
        release(e);
        collisions.push_back(e);
        return true;
    });
}

void ContactTracker::clear() {
    // Drops all touches without reporting exits; the counts must go together with the pairs they
    // were built from.
    bodyTouches_.clear();
    current_.clear();
    previous_.clear();
    transients_.clear();
    pendingTriggers_.clear();
    pendingCollisions_.clear();
}

}  // namespace eng
