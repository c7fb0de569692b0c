#pragma once
// Logs, per scene, how long the player waits from the start of its load until its
// first frame is done (its objects started, updated and drawn once):
// "first frame: theme_01 in 84.1 ms from the start of its load (load 60.3 ms, first frame 23.8 ms)".
#include <chrono>
#include <string>

namespace eng {

class SceneManager;
class World;

class FirstFrameLog {
public:
    // Times every load of `scenes` from here on, those `world` switches to at its switch point too.
    void watch(World& world, SceneManager& scenes);
    // For a load the runner starts itself.
    void loadStarting();
    void frameStarting();
    void frameDone();

private:
    using Clock = std::chrono::steady_clock;
    void loaded(const std::string& scene);

    std::string scene_;
    Clock::time_point started_{}, loaded_{};
    bool timing_ = false;   // a load has started and its first frame is not done yet
    bool loadedScene_ = false;
    bool inFirstFrame_ = false;
};

}  // namespace eng
