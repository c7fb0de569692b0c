/*
 * Converts keys to canonical names and names back to keys. Both directions share kNames, indexed
 * by the enum value, and keyFromName falls back to the aliases and then to the "alpha" digit form.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

// Must keep the order of the Key enum. Too many names do not compile, but too few do, and leave
// the last keys with empty names.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "up", "down", "left", "right",
    "escape", "space", "return", "tab", "backspace", "delete", "insert", "home", "end", "page up", "page down",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "-", "=", ",", ".", "/",
};

struct Alias {
    std::string_view name;
    Key key;
};
// Names must be in lower case, since they are compared with the lowered input. A modifier without
// a side means the left key.
constexpr Alias kAliases[] = {
    {"enter", Key::Return},        {"esc", Key::Escape},           {"back", Key::Escape},
    {"uparrow", Key::Up},          {"downarrow", Key::Down},       {"leftarrow", Key::Left},
    {"rightarrow", Key::Right},    {"up arrow", Key::Up},          {"down arrow", Key::Down},
    {"left arrow", Key::Left},     {"right arrow", Key::Right},    {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl},    {"control", Key::LeftControl},  {"alt", Key::LeftAlt},
    {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift}, {"leftcontrol", Key::LeftControl},
    {"rightcontrol", Key::RightControl}, {"left control", Key::LeftControl}, {"right control", Key::RightControl},
    {"leftalt", Key::LeftAlt},     {"rightalt", Key::RightAlt},    {"pageup", Key::PageUp},
    {"pagedown", Key::PageDown},   {"del", Key::Delete},           {"minus", Key::Minus},
    {"equals", Key::Equals},       {"comma", Key::Comma},          {"period", Key::Period},
    {"slash", Key::Slash},
};

}  // namespace

std::string_view keyName(Key key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeyCount ? kNames[i] : std::string_view{};
}

// For "Alpha7", lowering gives "alpha7", neither table has it, and the last character adds 7 to
// Digit0, which yields Digit7. This needs the digit keys to stay consecutive in the enum.
Key keyFromName(std::string_view name) {
    std::string lower;
    lower.reserve(name.size());
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty()) return Key::Unknown;
    for (size_t i = 1; i < kKeyCount; ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    // "alpha7" and "keypad-less" digit names used by older bindings.
    if (lower.size() == 6 && lower.starts_with("alpha") && std::isdigit(static_cast<unsigned char>(lower[5])))
        return static_cast<Key>(static_cast<size_t>(Key::Digit0) + (lower[5] - '0'));
    return Key::Unknown;
}

}  // namespace eng
