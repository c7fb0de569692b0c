#pragma once
// Turns the player's keys, gamepad and on-screen pedals into the truck's
// VehicleInput every frame: arrows or WASD, R for the reverse gear, Space for
// the handbrake; a gamepad's triggers and left stick; or the dashboard's
// buttons and wheel through the methods below. Tilt comes from an accelerometer,
// or on a desktop from a gamepad stick or the mouse.
#include "platform/core/Component.h"

namespace eng {

class VehicleController;

class DriverInput : public Component {
public:
    float keyboardSteerRate = 2.0f;  // wheel travel per second while a steering key is held
    float stickDeadZone = 0.12f;

    void update() override;

    // On-screen controls (press and release handlers of the dashboard).
    void SetAccelerator(bool held) { screenThrottle_ = held; }
    void SetBrake(bool held) { screenBrake_ = held; }
    void SetSteerLeft(bool held) { screenLeft_ = held; }
    void SetSteerRight(bool held) { screenRight_ = held; }
    void SetSteeringWheel(float value) { screenWheel_ = value; }

private:
    bool screenThrottle_ = false, screenBrake_ = false, screenLeft_ = false, screenRight_ = false;
    float screenWheel_ = 0;
    float keyboardWheel_ = 0;
};

}  // namespace eng
