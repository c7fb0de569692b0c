#pragma once
// Everything that happened to the input devices during one frame. The SDL
// poller and scripted input both fill one of these, and Input::applyFrame is
// the single place where it becomes the state the game reads.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

namespace eng {

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = false;
};

struct MouseButtonEvent {
    int button = 0;  // 0 left, 1 right, 2 middle
    bool down = false;
};

enum class FingerAction : uint8_t { Down, Move, Up, Cancel };

struct FingerEvent {
    int64_t source = 0;  // identifies the finger across its events; sources keep their own ranges
    FingerAction action = FingerAction::Down;
    Vec2 position;       // drawable pixels, origin bottom-left
};

struct InputFrame {
    std::vector<KeyEvent> keys;
    std::vector<MouseButtonEvent> mouseButtons;
    std::optional<Vec2> mousePosition;  // last position this frame, same space as fingers
    float scroll = 0;
    std::vector<FingerEvent> fingers;
    // Connected pads when the source knows them; nullopt keeps the previous set.
    std::optional<std::vector<GamepadSnapshot>> gamepads;
    bool focusLost = false;  // release everything held
    int screenWidth = 0, screenHeight = 0;  // drawable size; 0 keeps the previous one
};

}  // namespace eng
