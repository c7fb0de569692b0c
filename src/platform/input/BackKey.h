#pragma once
// The device's back key: Escape on a keyboard or the back button of any
// gamepad. Whoever answers it in a frame consumes it, so a screen closed by
// the key does not also open the exit pop-up underneath it.
#include <cstdint>

namespace eng {

class BackKey {
public:
    // Went down this frame and nobody has answered it yet.
    static bool pressed();
    static void consume();

private:
    static inline uint64_t consumedFrame_ = ~uint64_t(0);
};

}  // namespace eng
