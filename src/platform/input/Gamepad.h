#pragma once
// Game controller layout as SDL's game controller API reports it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace eng {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton : uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
constexpr size_t kGamepadAxisCount = static_cast<size_t>(GamepadAxis::Count);
constexpr size_t kGamepadButtonCount = static_cast<size_t>(GamepadButton::Count);

// State of one connected pad at the end of a frame.
struct GamepadSnapshot {
    int32_t id = 0;  // stable while the pad stays connected
    std::string name;
    std::array<float, kGamepadAxisCount> axes{};     // sticks -1..1 (y down positive), triggers 0..1
    std::array<bool, kGamepadButtonCount> buttons{};
    bool hasAccelerometer = false;
    Vec3 acceleration;                                // in g
};

std::string_view gamepadButtonName(GamepadButton b);
std::string_view gamepadAxisName(GamepadAxis a);

}  // namespace eng
