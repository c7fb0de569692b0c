#pragma once
// SDL2 window owning an OpenGL 3.3 core context.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "Truck";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks need a context, not a visible window
    bool fitToDisplay = true;  // shrink a size larger than the display, keeping its shape
};

class Window {
public:
    // Returns null and fills `error` when SDL, the window or the context cannot be made.
    static std::unique_ptr<Window> create(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Desktop-sized borderless full screen, so toggling never changes the video mode.
    bool setFullScreen(bool on);
    bool isFullScreen() const { return fullScreen_; }
    // Returns false when the driver refuses the requested swap interval.
    bool setVsync(bool on);
    void setTitle(const std::string& title);
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void swap();
    SDL_Window* handle() const { return window_; }
    // "renderer / version" string of the context, for logs.
    std::string glDescription() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullScreen_ = false;
    bool ownsVideo_ = false;
};

}  // namespace eng
