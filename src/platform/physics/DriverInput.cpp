/*
 * Merges keyboard, gamepad and on-screen controls into the VehicleInput of the VehicleController
 * on the same object, once per update. The screen setters only store state, which the next update
 * reads. Pedals take the strongest source, steering takes the source turned furthest, and tilt has
 * its own chain of fallbacks.
 */
#include "platform/physics/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/VehicleController.h"

namespace eng {

void DriverInput::update() {
    auto* vc = gameObject().getComponent<VehicleController>();
    if (!vc) return;
    const bool up = Input::keyHeld(Key::Up) || Input::keyHeld(Key::W);
    const bool down = Input::keyHeld(Key::Down) || Input::keyHeld(Key::S);
    const bool left = Input::keyHeld(Key::Left) || Input::keyHeld(Key::A);
    const bool right = Input::keyHeld(Key::Right) || Input::keyHeld(Key::D);
    // Reacts to the press, not the hold, so the gear toggles once: 0 becomes 1, and any other gear
    // becomes 0.
    if (Input::keyPressed(Key::R)) vc->setGear(vc->gear() == 0 ? 1 : 0);

    float throttle = (up || screenThrottle_) ? 1.0f : 0.0f;
    float brake = (down || screenBrake_) ? 1.0f : 0.0f;
    float stick = 0;
    if (int pad = Input::firstGamepad(); pad >= 0) {
        throttle = std::max(throttle, Input::gamepadAxis(pad, GamepadAxis::RightTrigger));
        brake = std::max(brake, Input::gamepadAxis(pad, GamepadAxis::LeftTrigger));
        stick = Input::gamepadAxis(pad, GamepadAxis::LeftX);
        // Inside the dead zone the stick counts as centred; outside it the value is used unscaled,
        // so it starts at about 0.12 rather than 0.
        if (std::fabs(stick) < stickDeadZone) stick = 0;
        if (Input::gamepadPressed(pad, GamepadButton::North)) vc->setGear(vc->gear() == 0 ? 1 : 0);
    }

    // Keys move an imaginary wheel smoothly, so keyboard steering works in every mode.
    const float target = float(right) - float(left);
    const float step = keyboardSteerRate * Time::deltaTime();
    // Moves at most one step towards -1, 0 or 1. At rate 2 and a 0.02 s frame the step is 0.04, so
    // full lock takes 25 frames, and so does the way back after release.
    keyboardWheel_ += std::clamp(target - keyboardWheel_, -step, step);

    VehicleInput& in = vc->input;
    in.throttle = throttle;
    in.brake = brake;
    in.handbrake = Input::keyHeld(Key::Space);
    in.steerLeft = left || screenLeft_;
    in.steerRight = right || screenRight_;
    // The largest deflection wins, and a tie keeps the earlier source in the order screen,
    // keyboard, stick.
    float wheel = screenWheel_;
    if (std::fabs(keyboardWheel_) > std::fabs(wheel)) wheel = keyboardWheel_;
    if (std::fabs(stick) > std::fabs(wheel)) wheel = stick;
    in.steeringWheel = std::clamp(wheel, -1.0f, 1.0f);
    float tilt = Input::acceleration().x;
    // Without an accelerometer (a desktop) a gamepad stick, or else the mouse's
    // distance from the middle of the screen, tilts instead.
    if (Input::acceleration() == Vec3{}) {
        const float half = std::max(1, Input::screenWidth()) * 0.5f;
        // The mouse reaches full tilt at 80% of the half width: on a 1920 wide screen, x = 1728
        // gives 768 / 768 = 1. The minimum width of 1 above keeps the divisor from being zero.
        tilt = stick != 0 ? stick : (Input::mousePosition().x - half) / (half * 0.8f);
    }
    in.tilt = std::clamp(tilt, -1.0f, 1.0f);
}

}  // namespace eng

using eng::DriverInput;
ENG_COMPONENT(DriverInput) {
    r.field("keyboardSteerRate", &DriverInput::keyboardSteerRate)
        .field("stickDeadZone", &DriverInput::stickDeadZone)
        .method("SetAccelerator", &DriverInput::SetAccelerator)
        .method("SetBrake", &DriverInput::SetBrake)
        .method("SetSteerLeft", &DriverInput::SetSteerLeft)
        .method("SetSteerRight", &DriverInput::SetSteerRight)
        .method("SetSteeringWheel", &DriverInput::SetSteeringWheel);
}
