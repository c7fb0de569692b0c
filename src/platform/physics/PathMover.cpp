#include "platform/physics/PathMover.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

ENG_COMPONENT(PathMover) {
    r.field("waypoints", &PathMover::waypoints)
        .field("speed", &PathMover::speed)
        .field("acceleration", &PathMover::acceleration)
        .field("braking", &PathMover::braking)
        .field("turnSpeed", &PathMover::turnSpeed)
        .field("arriveDistance", &PathMover::arriveDistance)
        .field("loop", &PathMover::loop)
        .field("playOnStart", &PathMover::playOnStart)
        .field("sensorDistance", &PathMover::sensorDistance)
        .field("stopDistance", &PathMover::stopDistance)
        .field("sensorHeight", &PathMover::sensorHeight)
        .field("sensorOffset", &PathMover::sensorOffset)
        .field("sensorWidth", &PathMover::sensorWidth)
        .field("sensorLayers", &PathMover::sensorLayers)
        .field("stopForTriggers", &PathMover::stopForTriggers)
        .method("StartMoving", &PathMover::startMoving)
        .method("Stop", &PathMover::stop)
        .method("Pause", &PathMover::pause)
        .method("Resume", &PathMover::resume);
}

namespace {

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return slerp(from, to, maxDegrees / angle);
}

}  // namespace

void PathMover::awake() {
    auto* rb = getComponent<Rigidbody>();
    if (!rb) rb = gameObject().addComponent<Rigidbody>();
    // Scripted motion: it must push others, not be pushed.
    rb->isKinematic = true;
    rb->useGravity = false;
}

void PathMover::start() {
    if (playOnStart && !running_) startMoving();
}

void PathMover::startMoving() {
    if (waypoints.empty()) {
        Log::warning("PathMover on " + gameObject().path() + " has no waypoints; it stays put");
        return;
    }
    index_ = 0;
    running_ = true;
    paused_ = false;
    finished_ = false;
}

void PathMover::stop() {
    running_ = false;
    paused_ = false;
    current_ = 0;
    index_ = 0;
}

void PathMover::pause() {
    if (running_) paused_ = true;
}

void PathMover::resume() {
    if (running_) paused_ = false;
}

void PathMover::fixedUpdate() {
    blocked_ = false;
    if (!running_ || paused_ || waypoints.empty()) {
        current_ = 0;
        return;
    }
    float dt = Time::fixedDeltaTime();
    Transform& t = transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();

    // Skip missing and reached waypoints.
    GameObject* target = nullptr;
    for (size_t guard = 0; guard <= waypoints.size(); ++guard) {
        target = waypoints[size_t(index_)].get();
        if (target) {
            Vec3 d = target->transform().position() - pos;
            if (std::sqrt(d.x * d.x + d.z * d.z) > arriveDistance) break;
        }
        target = nullptr;
        if (index_ + 1 < int(waypoints.size())) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        } else {
            running_ = false;
            finished_ = true;
            current_ = 0;
            return;
        }
    }
    if (!target) return;

    Vec3 to = target->transform().position() - pos;
    Quat want = Quat::lookRotation(to.normalized(), Vec3::up());
    Quat next = rotateTowards(rot, want, turnSpeed * dt);
    Vec3 fwd = next * Vec3::forward();

    float desired = speed;
    auto* rb = getComponent<Rigidbody>();
    if (PhysicsModule* m = PhysicsModule::find(world())) {
        Vec3 origin = pos + Vec3::up() * sensorHeight + fwd * sensorOffset;
        Vec3 side = (next * Vec3::right()) * (std::max(0.0f, sensorWidth) * 0.5f);
        BodyId self = rb ? rb->physicsId() : kNoBody;
        float nearest = sensorDistance;
        for (Vec3 o : {origin, origin - side, origin + side}) {
            auto hit = m->physics().raycast(o, fwd, sensorDistance, std::uint32_t(sensorLayers),
                                            stopForTriggers ? TriggerQuery::Collide
                                                            : TriggerQuery::Ignore,
                                            self);
            if (hit && hit->distance < nearest) {
                nearest = hit->distance;
                blocked_ = true;
            }
        }
        if (blocked_) {
            float room = std::max(0.01f, sensorDistance - stopDistance);
            desired = speed * std::clamp((nearest - stopDistance) / room, 0.0f, 1.0f);
        }
    }
    if (desired > current_) current_ = std::min(desired, current_ + acceleration * dt);
    else current_ = std::max(desired, current_ - braking * dt);

    Vec3 newPos = pos + fwd * (current_ * dt);
    if (rb) {
        rb->movePosition(newPos);
        rb->moveRotation(next);
    } else {
        t.setPositionAndRotation(newPos, next);
    }
}

}  // namespace eng
