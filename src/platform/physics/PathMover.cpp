/*
 * Steers a kinematic car from waypoint to waypoint in fixed steps. fixedUpdate() skips reached
 * waypoints, turns the car by a limited angle, asks lookAhead() for the nearest obstacle on the
 * coming path and sets the speed from the gap to it. Cars that block each other are linked through
 * yieldingTo_, which waitsFor() follows to find rings and let one car go. The state behind
 * blocked(), gapAhead() and waitingFor() is rebuilt at the start of each fixed step.
 */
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
        .field("sensorTop", &PathMover::sensorTop)
        .field("sensorOffset", &PathMover::sensorOffset)
        .field("sensorWidth", &PathMover::sensorWidth)
        .field("sensorClearance", &PathMover::sensorClearance)
        .field("giveWayDistance", &PathMover::giveWayDistance)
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
    // Returning early also keeps the division below away from a zero angle. Otherwise a 90 degree
    // turn with 1.8 allowed gives a slerp factor of 0.02.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return slerp(from, to, maxDegrees / angle);
}

constexpr float kSweepDepth = 0.4f;
// Closer than this the car stops dead rather than gently: it never drives into what it sees.
constexpr float kMinGap = 0.3f;
// Surfaces facing up are road the car drives over (a ramp starting ahead), not obstacles.
constexpr float kGroundNormalY = 0.7f;
// Enough to find any wait cycle among the cars of a level.
constexpr int kMaxChain = 64;

BodyId bodyOf(const GameObject& o) {
    auto* rb = o.getComponent<Rigidbody>();
    return rb ? rb->physicsId() : kNoBody;
}

}  // namespace

void PathMover::awake() {
    auto* rb = getComponent<Rigidbody>();
    if (!rb) rb = gameObject().addComponent<Rigidbody>();
    // Scripted motion: it must push others, not be pushed.
    rb->isKinematic = true;
    // The mover sets the full position itself, height included, so gravity must not add to it.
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
    // A new start begins at the first waypoint even if the car was already under way or paused.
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
    // Progress in index_ survives a pause, but fixedUpdate() zeroes the speed, so the car halts at
    // once and accelerates from rest after resume().
    if (running_) paused_ = true;
}

void PathMover::resume() {
    if (running_) paused_ = false;
}

std::optional<PathMover::Obstacle> PathMover::lookAhead(PhysicsModule& m, Vec3 pos, Vec3 fwd) const {
    auto* rb = getComponent<Rigidbody>();
    const BodyId self = rb ? rb->physicsId() : kNoBody;
    const Vec3 up = Vec3::up();
    // Sorting the two heights lets them be authored in either order.
    const float bottom = std::min(sensorHeight, sensorTop), top = std::max(sensorHeight, sensorTop);
    const Vec3 size{std::max(0.1f, sensorWidth + 2 * std::max(0.0f, sensorClearance)), std::max(0.1f, top - bottom),
                    kSweepDepth};
    // Raises the box centre to the middle of the sensor band: 1.15 m for 0.3 to 2.0.
    const Vec3 lift = up * ((bottom + top) * 0.5f);
    // Along the path the car is about to drive, so a turn ahead looks round the corner.
    const float reach = std::max(0.0f, sensorOffset) + std::max(0.0f, sensorDistance);
    float travelled = 0;
    Vec3 from = pos;
    const int n = int(waypoints.size());
    int index = index_;
    // Visiting at most n waypoints ends the search on a looped path whose legs are too short to
    // use up the reach.
    for (int visited = 0; visited < n && travelled < reach; ++visited) {
        if (GameObject* w = waypoints[size_t(index)].get()) {
            Vec3 d = w->transform().position() - from;
            float len = d.length();
            if (len > 1e-3f) {
                // The last leg is cut to what remains: with a reach of 14.2 m and legs of 10 m,
                // the second sweep covers 4.2 m.
                float along = std::min(len, reach - travelled);
                Vec3 dir = d * (1.0f / len);
                // On an almost vertical leg, up would be nearly parallel to the direction and give
                // no usable rotation, so the car's forward stands in for it.
                Quat turn = Quat::lookRotation(dir, std::abs(dir.y) > 0.99f ? fwd : up);
                auto hits = m.physics().sweepBoxAll(
                    from + lift, turn, size, dir, along, std::uint32_t(sensorLayers),
                    stopForTriggers ? TriggerQuery::Collide : TriggerQuery::Ignore, self);
                // The first hit that is not ground ends the search, so the result is the nearest
                // one only if the hits come in order of distance.
                for (const RayHit& hit : hits) {
                    if (hit.normal.y > kGroundNormalY) continue;
                    // Stays null for anything but another PathMover, and the ring rule in
                    // fixedUpdate() then does not apply to it.
                    GameObject* car = nullptr;
                    if (Collider* c = m.colliderFromUser(hit.collider.user))
                        if (Rigidbody* other = m.rigidbodyOf(*c))
                            if (other->getComponent<PathMover>()) car = &other->gameObject();
                    // Converts the travel of the box centre into room ahead of the bumper. Half
                    // the box depth reaches its front face: a hit after 6 m on the first leg gives
                    // 6 + 0.2 - 2.2 = 4 m.
                    float gap = travelled + hit.distance + kSweepDepth * 0.5f - sensorOffset;
                    return Obstacle{std::max(0.0f, gap), car, hit.collider.body,
                                    hit.collider.bodyType == BodyType::Dynamic};
                }
                travelled += along;
                from = from + dir * along;
            }
        }
        // Follows the same order as fixedUpdate(): on to the next waypoint, round to the first
        // when looping, otherwise the path ends here.
        if (index + 1 < n) ++index;
        else if (loop) index = 0;
        else break;
    }
    return std::nullopt;
}

// Cars waiting in a ring (at a crossing, each in the other's way) would wait for ever:
// the one of the ring with the lowest body id goes first, the others keep waiting.
bool PathMover::waitsFor(const GameObject& car) const {
    // Follows the chain of cars that yield to one another, starting with the obstacle. For a ring
    // of bodies 3, 5 and 7, car 3 gets false and drives, while 5 and 7 get true and wait.
    const BodyId me = bodyOf(gameObject());
    bool first = true;
    const GameObject* at = &car;
    // The hop limit is needed because the chain can run into a ring that this car is not part of
    // and would then never come back to it.
    for (int hops = 0; at && hops < kMaxChain; ++hops) {
        if (at == &gameObject()) return !first;
        if (bodyOf(*at) < me) first = false;
        auto* m = at->getComponent<PathMover>();
        // A car that is stopped, paused or not a PathMover will not clear the way by itself, so
        // there is no ring to break.
        if (!m || !m->moving()) return true;
        at = m->yieldingTo_.get();
    }
    return true;
}

void PathMover::fixedUpdate() {
    // Cleared before the early return too, so a paused or stopped car does not go on reporting an
    // old obstacle or hold a place in another car's chain.
    blocked_ = false;
    gap_ = sensorDistance;
    yieldingTo_ = nullptr;
    waitingFor_ = kNoBody;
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
    // Bounded so that a loop whose waypoints are all missing or within reach ends the search;
    // target is then null and the step does nothing more.
    for (size_t guard = 0; guard <= waypoints.size(); ++guard) {
        target = waypoints[size_t(index_)].get();
        if (target) {
            Vec3 d = target->transform().position() - pos;
            // Only the horizontal distance counts, so a waypoint above or below the car's origin
            // can still be reached.
            if (std::sqrt(d.x * d.x + d.z * d.z) > arriveDistance) break;
        }
        target = nullptr;
        if (index_ + 1 < int(waypoints.size())) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        } else {
            // The last waypoint of a path that does not loop ends the run; index_ stays on it.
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
    // The car moves along its limited heading, not straight at the waypoint, so it drives a curve
    // while turning.
    Vec3 fwd = next * Vec3::forward();

    float desired = speed;
    float limit = speed;
    if (PhysicsModule* m = PhysicsModule::find(world())) {
        std::optional<Obstacle> ahead = lookAhead(*m, pos, fwd);
        // An obstacle car that is itself held up by this one is ignored when this car has priority
        // in the ring.
        if (ahead && ahead->car && !waitsFor(*ahead->car)) ahead.reset();
        if (ahead) {
            blocked_ = true;
            gap_ = ahead->gap;
            yieldingTo_ = ahead->car;
            waitingFor_ = ahead->body;
            // Something that drives itself (the player's truck) may be turning across the
            // lane: stand back far enough for it to finish the turn.
            float keep = ahead->drives ? std::max(stopDistance, giveWayDistance) : stopDistance;
            // The minimum keeps the division valid when the distance to keep is as long as the
            // sensor range.
            float room = std::max(0.01f, sensorDistance - keep);
            // Falls linearly from full speed at sensor range to zero at the distance to keep. With
            // the defaults and a gap of 7.25 m that is 8 * 4.75 / 9.5 = 4 m/s.
            desired = speed * std::clamp((gap_ - keep) / room, 0.0f, 1.0f);
            // The speed that would use up the gap, less the minimum, within this one step: 0.34 m
            // at 0.02 s allows 2 m/s.
            limit = std::max(0.0f, gap_ - kMinGap) / dt;
        }
    }
    // Approaches the desired speed without passing it, with separate rates for speeding up and
    // slowing down.
    if (desired > current_) current_ = std::min(desired, current_ + acceleration * dt);
    else current_ = std::max(desired, current_ - braking * dt);
    // Something that cut in closer than the car can brake for: stop short of it anyway.
    current_ = std::min(current_, limit);

    Vec3 newPos = pos + fwd * (current_ * dt);
    if (auto* rb = getComponent<Rigidbody>()) {
        // Moving through the body lets physics see the motion; writing the transform directly is
        // the fallback for an object that no longer has one.
        rb->movePosition(newPos);
        rb->moveRotation(next);
    } else {
        t.setPositionAndRotation(newPos, next);
    }
}

}  // namespace eng
