#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are drawable pixels with the
// origin at the bottom-left corner, the same space as the UI canvas.
struct Touch {
    int fingerId = 0;          // small number, lowest free one when the finger went down
    Vec2 position;
    Vec2 deltaPosition;        // since the previous frame
    float deltaTime = 0;       // seconds since the finger last moved
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;    // the mouse standing in for a finger
};

}  // namespace eng
