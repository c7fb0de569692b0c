#pragma once
// Input played back one frame at a time (tests, the autopilot, demo runs).
// Each queued frame is the full state of that frame: the keys held, the fingers
// on the screen, the mouse. Differences from the previous frame become the same
// events a device would send, so the game cannot tell them apart.
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "platform/input/InputFrame.h"

namespace eng {

struct ScriptedTouch {
    int id = 0;  // the script's own finger number; fingers keep it across frames
    Vec2 position;
    bool cancel = false;  // lift this finger as cancelled instead of ended
};

struct ScriptedFrame {
    std::vector<Key> keys;
    std::vector<ScriptedTouch> touches;
    std::optional<Vec2> mouse;                  // pointer position; nullopt keeps it
    std::array<bool, 3> mouseButtons{};         // left, right, middle held
    std::optional<std::vector<GamepadSnapshot>> gamepads;  // nullopt: none from the script
};

class ScriptedInput {
public:
    void push(ScriptedFrame frame) { queue_.push_back(std::move(frame)); }
    void pushRepeated(const ScriptedFrame& frame, int count) {
        for (int i = 0; i < count; ++i) queue_.push_back(frame);
    }
    size_t pending() const { return queue_.size(); }
    // Drops what is queued; whatever the script holds is released on the next frame.
    void clear() { queue_.clear(); }
    // Whether the script still holds anything down that the next fill will release.
    bool holding() const;

    // Takes the next frame (an empty one when the queue is dry) and adds its
    // events to `out`.
    void fill(InputFrame& out);

private:
    std::deque<ScriptedFrame> queue_;
    ScriptedFrame last_;
};

}  // namespace eng
