#include "game/SceneSwitchTimer.h"

#include <cstdio>

#include "platform/app/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

SceneSwitchTimer::SceneSwitchTimer(eng::SceneManager& scenes) : scenes_(scenes) {
    scenes_.addLoadedListener([this](const eng::SceneInfo& scene) {
        from_ = current_;
        current_ = scene.name;
        loadedAt_ = std::chrono::steady_clock::now();
        waiting_ = true;
    });
}

// The switch happens at the frame's scene-switch point, before its render: at the
// end of that frame the new scene has been drawn once.
void SceneSwitchTimer::frameEnd(eng::World&) {
    if (!waiting_) return;
    waiting_ = false;
    const auto requested = scenes_.lastRequestTime();
    if (from_.empty() || requested == std::chrono::steady_clock::time_point{}) return;  // the start-up scene
    const auto now = std::chrono::steady_clock::now();
    char line[256];
    std::snprintf(line, sizeof line, "scene switch: %s -> %s in %.1f ms to its first frame drawn (%.1f ms to load)",
                  from_.c_str(), current_.c_str(), msBetween(requested, now), msBetween(requested, loadedAt_));
    lastReport_ = line;
    eng::Log::info(lastReport_);
}
