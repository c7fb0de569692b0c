#pragma once
// Reads SDL's event queue into an InputFrame: keyboard, mouse, fingers, game
// controllers (hot-plugged) with their accelerometers, and the window events
// the input module acts on.
#include <cstdint>
#include <map>

#include "platform/input/InputFrame.h"

struct SDL_Window;
struct _SDL_GameController;

namespace eng {

struct WindowRequests {
    bool quit = false;
    bool toggleFullScreen = false;  // F11 or Alt+Enter
};

class SdlInputSource {
public:
    SdlInputSource();
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    bool controllersReady() const { return controllersReady_; }
    // Drains the event queue. Positions come out in `window`'s drawable pixels.
    void poll(SDL_Window* window, InputFrame& out, WindowRequests& requests);
    size_t openControllers() const { return pads_.size(); }

private:
    void openController(int deviceIndex);
    void closeController(int32_t instanceId);
    void snapshotControllers(InputFrame& out);

    bool controllersReady_ = false;
    std::map<int32_t, _SDL_GameController*> pads_;
};

}  // namespace eng
