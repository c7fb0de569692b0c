#pragma once
// Keys the game reads, by enum or by name ("a", "7", "f11", "up", "escape",
// "space", "return", "tab", "left shift"...). Escape doubles as the back key.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

enum class Key : uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    Count,
    Back = Escape,
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// Lower-case canonical name; "" for Unknown.
std::string_view keyName(Key key);
// Case-insensitive; accepts the canonical names and a few aliases ("enter", "esc",
// "back", "uparrow", "alpha1", "ctrl"...). Unknown for anything else.
Key keyFromName(std::string_view name);

}  // namespace eng
