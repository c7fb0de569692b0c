#pragma once
// What the player is doing right now: keys, the mouse, fingers, pads and tilt.
// Read through the static accessors; InputModule feeds it once per frame.
#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/InputFrame.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace eng {

class Input {
public:
    // ---- keys ----
    static bool keyHeld(Key k) { return s_.held.test(index(k)); }
    static bool keyPressed(Key k) { return s_.pressed.test(index(k)); }   // went down this frame
    static bool keyReleased(Key k) { return s_.released.test(index(k)); } // went up this frame
    // By name; an unknown name logs one warning and reads as not held.
    static bool keyHeld(std::string_view name);
    static bool keyPressed(std::string_view name);
    static bool keyReleased(std::string_view name);
    static bool anyKeyHeld() { return s_.held.any() || s_.mouseHeld.any(); }
    static bool anyKeyPressed() { return s_.pressed.any() || s_.mousePressed.any(); }

    // ---- mouse ----
    static bool mouseHeld(int button) { return validButton(button) && s_.mouseHeld.test(button); }
    static bool mousePressed(int button) { return validButton(button) && s_.mousePressed.test(button); }
    static bool mouseReleased(int button) { return validButton(button) && s_.mouseReleased.test(button); }
    static Vec2 mousePosition() { return s_.mousePosition; }
    static float mouseScroll() { return s_.scroll; }
    // While on (the default) the left button held down is also a touch.
    static void setMouseAsTouch(bool on) { s_.mouseAsTouch = on; }
    static bool mouseAsTouch() { return s_.mouseAsTouch; }

    // ---- touches ----
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    static const Touch& touch(int i) { return s_.touches.at(static_cast<size_t>(i)); }
    static const std::vector<Touch>& touches() { return s_.touches; }

    // ---- gamepads ----
    // Slots keep their number while their pad stays connected; a new pad takes the lowest free slot.
    static int gamepadSlots() { return static_cast<int>(s_.pads.size()); }
    static bool gamepadConnected(int slot);
    static int firstGamepad();  // -1 without any
    static const GamepadSnapshot* gamepad(int slot);
    static float gamepadAxis(int slot, GamepadAxis axis);
    static bool gamepadHeld(int slot, GamepadButton b);
    static bool gamepadPressed(int slot, GamepadButton b);
    static bool gamepadReleased(int slot, GamepadButton b);
    // Slots that were connected or lost this frame.
    static const std::vector<int>& gamepadsConnectedThisFrame() { return s_.padsAdded; }
    static const std::vector<int>& gamepadsLostThisFrame() { return s_.padsRemoved; }

    // ---- tilt ----
    // Acceleration in g from the first pad with an accelerometer; zero without one.
    static Vec3 acceleration() { return s_.acceleration; }
    // Sideways tilt -1..1 from that accelerometer; 0 without one.
    static float tilt();

    // ---- screen ----
    static int screenWidth() { return s_.screenWidth; }
    static int screenHeight() { return s_.screenHeight; }

    // Turns one frame of device events into this frame's state. `deltaTime` is
    // the real length of the frame, for touch timing.
    static void applyFrame(const InputFrame& frame, float deltaTime);
    // Forgets everything (tests, scene-independent restarts).
    static void reset();

private:
    static size_t index(Key k) {
        size_t i = static_cast<size_t>(k);
        return i < kKeyCount ? i : 0;
    }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }
    static bool lookup(std::string_view name, Key& out);

    static constexpr int kMouseButtons = 3;
    static constexpr int64_t kMouseSource = INT64_MIN;

    struct Finger {
        int64_t source = 0;
        int fingerId = 0;
        Vec2 position, previous;
        float sinceMove = 0;
        bool began = false, moved = false, ended = false, cancelled = false;
        bool endNextFrame = false;  // went down and up in the same frame
        bool cancelNextFrame = false;
        bool fromMouse = false;
    };
    struct PadSlot {
        bool connected = false;
        GamepadSnapshot now;
        std::array<bool, kGamepadButtonCount> before{};
    };
    struct State {
        std::bitset<kKeyCount> held, pressed, released;
        std::bitset<kMouseButtons> mouseHeld, mousePressed, mouseReleased;
        Vec2 mousePosition;
        float scroll = 0;
        bool mouseAsTouch = true;
        std::vector<Finger> fingers;
        std::vector<Touch> touches;
        std::vector<PadSlot> pads;
        std::vector<int> padsAdded, padsRemoved;
        Vec3 acceleration;
        int screenWidth = 1280, screenHeight = 720;
    };
    static void fingerEvent(const FingerEvent& e, bool fromMouse);
    static void applyPads(const std::vector<GamepadSnapshot>& pads);
    static int freeFingerId();

    static State s_;
};

}  // namespace eng
