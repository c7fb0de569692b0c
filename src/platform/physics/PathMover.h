#pragma once
// Drives an AI car along authored waypoints on a kinematic body, so it pushes
// and fires triggers, slowing down and stopping for whatever is ahead on its path.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class PhysicsModule;

class PathMover : public Component {
public:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    std::vector<Handle<GameObject>> waypoints;
    float speed = 8;          // m/s
    float acceleration = 3;   // m/s^2
    float braking = 8;        // m/s^2
    float turnSpeed = 90;     // degrees per second
    float arriveDistance = 1.5f;
    bool loop = true;
    bool playOnStart = true;
    // The look-ahead: a box the car's width (plus sensorClearance each side) and
    // sensorHeight..sensorTop above its base, swept along the path from its front.
    float sensorDistance = 12;
    float stopDistance = 2.5f;
    float sensorHeight = 0.3f;
    float sensorTop = 2.0f;
    float sensorOffset = 2.2f;  // centre to front bumper
    float sensorWidth = 1.6f;
    float sensorClearance = 0.3f;
    float giveWayDistance = 5;  // kept from a dynamic body, as the player's truck is
    int32_t sensorLayers = ~(1 << 2);
    bool stopForTriggers = true;  // red-light zones are triggers

    void startMoving();  // from the first waypoint
    void stop();         // halts and forgets progress
    void pause();
    void resume();

    bool moving() const { return running_ && !paused_; }
    bool finished() const { return finished_; }
    int currentWaypoint() const { return index_; }
    float currentSpeed() const { return current_; }
    bool blocked() const { return blocked_; }
    // Room from the front bumper to what it stops for; sensorDistance when clear.
    float gapAhead() const { return gap_; }
    // The body it stands or slows for, or kNoBody.
    BodyId waitingFor() const { return waitingFor_; }

private:
    struct Obstacle {
        float gap;
        GameObject* car;  // the object of another PathMover, or null
        BodyId body;
        bool drives;      // a dynamic body
    };
    // The nearest thing on the path within the look-ahead, in path order.
    std::optional<Obstacle> lookAhead(PhysicsModule& m, Vec3 pos, Vec3 fwd) const;
    bool waitsFor(const GameObject& car) const;

    int index_ = 0;
    float current_ = 0;
    float gap_ = 0;
    Handle<GameObject> yieldingTo_;  // the car this one waits behind
    BodyId waitingFor_ = kNoBody;
    bool running_ = false, paused_ = false, finished_ = false, blocked_ = false;
};

}  // namespace eng
