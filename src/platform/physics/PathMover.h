#pragma once
// Drives an AI car along authored waypoints on a kinematic body, so it pushes
// and fires triggers, slowing down and stopping for whatever is ahead.
#include <vector>

#include "platform/core/Component.h"

namespace eng {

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
    // The look-ahead ray, from the front of the car.
    float sensorDistance = 12;
    float stopDistance = 2.5f;
    float sensorHeight = 0.6f;
    float sensorOffset = 2.2f;
    float sensorWidth = 1.6f;  // rays at both edges and the middle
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

private:
    int index_ = 0;
    float current_ = 0;
    bool running_ = false, paused_ = false, finished_ = false, blocked_ = false;
};

}  // namespace eng
