#pragma once
// Owns the process: command line, log file, preferences, the world and its
// modules, the scene list, and the frame loop (a fixed 60 Hz clock when headless).
// The loop itself belongs to the platform: a plain loop on the desktop, the
// browser's frame callback in a page; both call frame() once per frame.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/runtime/FirstFrameLog.h"
#include "platform/runtime/FrameTimes.h"

namespace eng {

class World;
class SceneManager;

class GameRunner {
public:
    // Called once the world and scene list exist, before the first scene loads;
    // the game installs its own modules and settings here.
    using GameSetup = std::function<void(World&, SceneManager&, const CommandLine&)>;
    // Called after every frame; return false to end the run with exitCode().
    using FrameHook = std::function<bool(World&)>;

    GameRunner();
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    void setGameSetup(GameSetup setup) { setup_ = std::move(setup); }
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    void setExitCode(int code) { exitCode_ = code; }
    // The scene to open when the command line names none (default: the first listed).
    void setFirstScene(std::string name) { firstScene_ = std::move(name); }
    int exitCode() const { return exitCode_; }

    // Runs the game to its end and returns the exit code. In a browser page it does not
    // return: once the first scene is loaded the page's frame callback carries on.
    int run(int argc, const char* const* argv);
    static GameRunner* current() { return current_; }
    const CommandLine& commandLine() const { return cli_; }

private:
    struct Session;
    // Everything before the first frame; an exit code when the run ends there.
    std::optional<int> start(int argc, const char* const* argv);
    // One frame; false once the run is over.
    bool frame();
    // After the last frame: the last save, the exit code.
    int finish();
    // The platform's loop around frame() (GameLoop.cpp, GameLoopWeb.cpp).
    int loop();
    friend struct BrowserLoop;

    static inline GameRunner* current_ = nullptr;
    CommandLine cli_;
    GameSetup setup_;
    FrameHook frameHook_;
    std::string firstScene_;
    FirstFrameLog firstFrame_;
    int exitCode_ = 0;
    std::unique_ptr<Session> session_;
    bool fixedClock_ = false;
    int frameCount_ = 0;
    int maxFrames_ = -1;
    std::chrono::steady_clock::time_point lastFrame_;
    FrameTimes frameTimes_;
};

}  // namespace eng
