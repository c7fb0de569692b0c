#pragma once
// Short messages for the player ("Progress could not be saved"), shown one at a
// time above every canvas. The queue is plain state, so headless runs and tests
// read it the same way a window draws it. Any thread may post.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace eng {

class Notices {
public:
    static constexpr float kDefaultSeconds = 4.0f;
    // Past this many waiting messages the oldest waiting one is dropped, so a
    // flood of failures cannot hide the newest behind minutes of old ones.
    static constexpr size_t kMaxWaiting = 8;

    static Notices& instance();

    // Queues text for `seconds` of real time. The same text already showing
    // starts its time again, and the same text already waiting is not queued twice.
    void post(std::string text, float seconds = kDefaultSeconds);
    // Advances the shown message by real (unscaled) time.
    void tick(float unscaledDeltaTime);
    void clear();

    // The message on screen now; empty when none.
    std::string current() const;
    // Seconds the current message still shows.
    float remaining() const;
    // Messages waiting behind the current one.
    std::vector<std::string> waiting() const;

    // The panel and its text for a drawable of width x height, appended last so it
    // lies above everything drawn before it.
    void appendOverlay(std::vector<OverlayItem>& out, int width, int height) const;

private:
    struct Notice {
        std::string text;
        float duration = kDefaultSeconds;
        float elapsed = 0;
    };
    mutable std::mutex mutex_;
    std::deque<Notice> queue_;  // front is the one showing
};

}  // namespace eng
