#pragma once
// Feeds Input at the start of every frame: SDL's events when there is a window,
// then the next scripted frame, through the same Input::applyFrame.
// Add it before any module that reads input (the UI module).
#include <functional>
#include <memory>

#include "platform/core/Module.h"
#include "platform/input/ScriptedInput.h"

namespace eng {

class SdlInputSource;
class Window;

class InputModule : public Module {
public:
    // Without a window nothing is polled; scripted input still arrives.
    explicit InputModule(Window* window = nullptr);
    ~InputModule() override;

    void setWindow(Window* window);
    // F11 or Alt+Enter. Without a callback the window itself is toggled.
    void setFullScreenToggle(std::function<void()> fn) { toggle_ = std::move(fn); }
    // Window closed or the desktop asked the game to quit.
    void setQuitHandler(std::function<void()> fn) { quit_ = std::move(fn); }
    bool quitRequested() const { return quitRequested_; }

    ScriptedInput& script() { return script_; }

    void frameBegin(World& world) override;

private:
    Window* window_ = nullptr;
    std::unique_ptr<SdlInputSource> sdl_;
    ScriptedInput script_;
    std::function<void()> toggle_;
    std::function<void()> quit_;
    bool quitRequested_ = false;
};

}  // namespace eng
