#include "platform/input/InputModule.h"

#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Window.h"

namespace eng {

// Input is process-wide: a new module starts from nothing held, so keys held in an
// earlier world (a previous test, a previous run of the loop) are not held here.
InputModule::InputModule(Window* window) {
    Input::reset();
    setWindow(window);
}

InputModule::~InputModule() { Input::reset(); }

void InputModule::setWindow(Window* window) {
    window_ = window;
    if (window_ && !sdl_) sdl_ = std::make_unique<SdlInputSource>();
}

void InputModule::frameBegin(World&) {
    InputFrame frame;
    WindowRequests requests;
    if (window_ && sdl_) sdl_->poll(window_->handle(), frame, requests);
    script_.fill(frame);
    Input::applyFrame(frame, Time::unscaledDeltaTime());

    if (requests.toggleFullScreen) {
        if (toggle_) toggle_();
        else if (window_ && !window_->setFullScreen(!window_->isFullScreen()))
            Log::warning("Input: the window refused to change full-screen mode");
    }
    if (requests.quit) {
        quitRequested_ = true;
        if (quit_) quit_();
        else Log::info("Input: quit requested and no quit handler is set");
    }
}

}  // namespace eng
