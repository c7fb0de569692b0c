/*
 * Opens an SDL window with an OpenGL context and wraps the calls that act on the pair. Creation
 * runs in a fixed order: SDL video, context attributes, window, context, then the settings that
 * need a finished window. Each failing step fills the error text and returns null, and the
 * destructor releases whatever had been made by then. The object also remembers whether it started
 * SDL video itself, which decides whether it shuts it down.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/render/Gl.h"

namespace eng {

namespace {

// Shrinks the size, keeping its shape, until it fits the usable part of the display the
// window opens on (the first one, where a centred window goes).
void fitToDisplay(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    // In a page the canvas takes the page's size, whatever is asked here.
    (void)width;
    (void)height;
    return;
#endif
    SDL_Rect usable;
    // When SDL cannot tell the usable area, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (width <= usable.w && height <= usable.h) return;
    // The tighter side decides: 1280x720 on a usable 1024x700 gives min(0.8, 0.97) = 0.8, so
    // 1024x576.
    double scale = std::min(double(usable.w) / width, double(usable.h) / height);
    // Truncating keeps the result inside the display; the floor of 1 saves very thin shapes, such
    // as a height of 1 scaled by 0.25, from becoming 0.
    int w = std::max(1, int(width * scale)), h = std::max(1, int(height * scale));
    Log::info("window: " + std::to_string(width) + "x" + std::to_string(height) + " does not fit the " +
              std::to_string(usable.w) + "x" + std::to_string(usable.h) + " display; opening " +
              std::to_string(w) + "x" + std::to_string(h));
    width = w;
    height = h;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string& error) {
    // Held by the smart pointer from the start, so an early return runs the destructor on a
    // half-built window. It copes because unset handles are null.
    std::unique_ptr<Window> w(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("window: cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        // Set only after a successful start here; if the program already had video running, it is
        // left running when this window goes.
        w->ownsVideo_ = true;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Zero or negative sizes fall back to the default, which also keeps the division in
    // fitToDisplay away from zero.
    int width = config.width > 0 ? config.width : 1280;
    int height = config.height > 0 ? config.height : 720;
    if (config.fitToDisplay) fitToDisplay(width, height);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("window: cannot create a ") + std::to_string(width) + "x" +
                std::to_string(height) + " OpenGL window: " + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_)) != 0) {
        error = std::string("window: cannot make the OpenGL context current: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // here or from full screen is ignored: the window is still usable.
    w->setVsync(config.vsync);
    if (config.fullScreen) w->setFullScreen(true);
    return w;
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and both before the video
    // subsystem.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    // Changed only on success, so isFullScreen keeps telling the real state after a refusal.
    fullScreen_ = on;
    return true;
}

bool Window::setVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive vsync first: it tears instead of halving the frame rate on a late frame.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// Size in pixels, for viewports. On a high-DPI display it can exceed windowSize: a 1280x720 window
// at scale 2 has 2560x1440 pixels.
void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::glDescription() const {
    auto str = [](GLenum e) {
        // glGetString gives null on an error, for instance with no current context, and a
        // std::string must not be built from null.
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " / " + str(GL_VERSION);
}

}  // namespace eng
