/*
 * Turns button and axis enum values into fixed lower-case names, with the value itself as the
 * index into a table.
 */
#include "platform/input/Gamepad.h"

namespace eng {

std::string_view gamepadButtonName(GamepadButton b) {
    // The order must follow GamepadButton. Count and anything above it fail the range check below
    // and give an empty view.
    static constexpr std::string_view names[] = {"south", "east", "west", "north", "back", "guide", "start",
                                                 "left stick", "right stick", "left shoulder", "right shoulder",
                                                 "dpad up", "dpad down", "dpad left", "dpad right"};
    size_t i = static_cast<size_t>(b);
    return i < kGamepadButtonCount ? names[i] : std::string_view{};
}

std::string_view gamepadAxisName(GamepadAxis a) {
    static constexpr std::string_view names[] = {"left x", "left y", "right x", "right y", "left trigger",
                                                 "right trigger"};
    size_t i = static_cast<size_t>(a);
    return i < kGamepadAxisCount ? names[i] : std::string_view{};
}

}  // namespace eng
