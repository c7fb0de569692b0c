#include "platform/runtime/FirstFrameLog.h"

#include <cstdio>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace eng {

void FirstFrameLog::watch(World& world, SceneManager& scenes) {
    std::function<void()> inner = world.sceneSwitchHook();
    world.setSceneSwitchHook([this, &scenes, inner] {
        if (scenes.loadPending()) loadStarting();
        if (inner) inner();
    });
    scenes.addLoadedListener([this](const SceneInfo& s) { loaded(s.name); });
}

void FirstFrameLog::loadStarting() {
    started_ = Clock::now();
    timing_ = true;
    loadedScene_ = inFirstFrame_ = false;
}

void FirstFrameLog::loaded(const std::string& scene) {
    if (!timing_) return;
    scene_ = scene;
    loaded_ = Clock::now();
    loadedScene_ = true;
}

// A scene switched to at the end of a frame has its first frame in the next one.
void FirstFrameLog::frameStarting() { inFirstFrame_ = timing_ && loadedScene_; }

void FirstFrameLog::frameDone() {
    if (!inFirstFrame_) {
        // A load that failed leaves the old scene playing: nothing to report.
        if (timing_ && !loadedScene_) timing_ = false;
        return;
    }
    const auto done = Clock::now();
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char line[256];
    std::snprintf(line, sizeof line, "first frame: %s in %.1f ms from the start of its load (load %.1f ms, first frame %.1f ms)",
                  scene_.c_str(), ms(done - started_), ms(loaded_ - started_), ms(done - loaded_));
    Log::info(line);
    timing_ = loadedScene_ = inFirstFrame_ = false;
}

}  // namespace eng
