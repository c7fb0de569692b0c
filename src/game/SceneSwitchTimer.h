#pragma once
// Logs how long each scene switch takes, from the request (a click on a level,
// a result page's button) to the new scene's first frame on screen.
#include <chrono>
#include <string>

#include "platform/core/Module.h"

namespace eng {
class SceneManager;
}

class SceneSwitchTimer : public eng::Module {
public:
    explicit SceneSwitchTimer(eng::SceneManager& scenes);
    void frameEnd(eng::World& world) override;

    // The last line written, for tests.
    const std::string& lastReport() const { return lastReport_; }

private:
    eng::SceneManager& scenes_;
    std::string from_;
    std::string current_;
    std::chrono::steady_clock::time_point loadedAt_{};
    bool waiting_ = false;  // a scene has loaded this frame; timed once the frame is drawn
    std::string lastReport_;
};
