#pragma once
// Owns the process: command line, log file, preferences, the world and its
// modules, the scene list, and the frame loop (a fixed 60 Hz clock when headless).
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/runtime/FirstFrameLog.h"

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

    void setGameSetup(GameSetup setup) { setup_ = std::move(setup); }
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    void setExitCode(int code) { exitCode_ = code; }
    // The scene to open when the command line names none (default: the first listed).
    void setFirstScene(std::string name) { firstScene_ = std::move(name); }
    int exitCode() const { return exitCode_; }

    int run(int argc, const char* const* argv);
    static GameRunner* current() { return current_; }
    const CommandLine& commandLine() const { return cli_; }

private:
    int runFrames(World& world);
    static inline GameRunner* current_ = nullptr;
    CommandLine cli_;
    GameSetup setup_;
    FrameHook frameHook_;
    std::string firstScene_;
    FirstFrameLog firstFrame_;
    int exitCode_ = 0;
};

}  // namespace eng
