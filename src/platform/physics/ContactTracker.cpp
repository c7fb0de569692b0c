#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace eng {

ContactTracker::Observation ContactTracker::ordered(const Observation& o) {
    if (o.a.collider <= o.b.collider) return o;
    Observation s = o;
    std::swap(s.a, s.b);
    std::swap(s.aIsTrigger, s.bIsTrigger);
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
    CollisionEvent e;
    e.phase = ContactPhase::Exit;
    e.a = o.a;
    e.b = o.b;
    collisions.push_back(e);
}

TriggerEvent ContactTracker::triggerEvent(ContactPhase phase, const Observation& o) {
    TriggerEvent e;
    e.phase = phase;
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
    triggers.clear();
    collisions.clear();
    triggers.swap(pendingTriggers_);
    collisions.swap(pendingCollisions_);

    for (const auto& [k, o] : previous_) {
        if (current_.count(k)) continue;
        addExit(o, triggers, collisions);
    }
    for (const auto& [k, o] : current_) {
        bool existed = previous_.count(k) != 0;
        if (o.trigger) {
            triggers.push_back(triggerEvent(existed ? ContactPhase::Stay : ContactPhase::Enter, o));
        } else if (!existed) {
            collisions.push_back({ContactPhase::Enter, o.a, o.b, o.point, o.normal,
                                  o.relativeVelocity, o.impulse});
        }
    }
    for (const Observation& o : transients_) {
        if (current_.count(key(o.a.collider, o.b.collider))) continue;
        if (previous_.count(key(o.a.collider, o.b.collider))) continue;
        if (o.trigger) {
            triggers.push_back(triggerEvent(ContactPhase::Enter, o));
            pendingTriggers_.push_back(triggerEvent(ContactPhase::Exit, o));
        } else {
            collisions.push_back({ContactPhase::Enter, o.a, o.b, o.point, o.normal,
                                  o.relativeVelocity, o.impulse});
            pendingCollisions_.push_back({ContactPhase::Exit, o.a, o.b, {}, {}, {}, 0});
        }
    }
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

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
    transients_.clear();
    pendingTriggers_.clear();
    pendingCollisions_.clear();
}

}  // namespace eng
