#pragma once
// Draws the world once per frame: gathers the enabled cameras and mesh
// renderers, the environment and the 2D overlay, renders and presents.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Module.h"
#include "platform/render/Renderer.h"

namespace eng {

class Window;

class RenderModule : public Module {
public:
    // Fills `out` with overlay items in drawing order for a drawable of width x height.
    using OverlaySource = std::function<void(std::vector<OverlayItem>& out, int width, int height)>;

    // Without a window (headless runs) nothing is drawn, but cameras, text
    // measuring and frame building still work.
    explicit RenderModule(Window* window, std::string assetDir = TRUCKGAME_ASSET_DIR);
    ~RenderModule() override;

    // Sets up the GL side when there is a window. Empty on success.
    std::string init();
    void render(World& world) override;

    // The frame the world would draw now, at the given drawable size.
    RenderFrame buildFrame(World& world, int width, int height);

    // Sources are asked in the order they were added; the UI adds one.
    int addOverlaySource(OverlaySource source);
    void removeOverlaySource(int id);

    // Saves the frame rendered as number `frame` (1 = the first) to `path`:
    // what --frames N --screenshot FILE asks for.
    void screenshotAtFrame(std::string path, int frame);
    // Saves the next rendered frame.
    void screenshotNextFrame(std::string path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // Empty after a successful save, else why it failed.
    const std::string& lastScreenshotError() const { return screenshotError_; }

    Renderer& renderer() { return renderer_; }
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0) {
        return renderer_.measureText(text, style, wrapWidth);
    }
    int framesRendered() const { return frames_; }
    Window* window() const { return window_; }

private:
    void takeScreenshot();

    Window* window_;
    Renderer renderer_;
    bool ready_ = false;
    int frames_ = 0;
    int fullScreenListener_ = 0;
    std::vector<std::pair<int, OverlaySource>> sources_;
    int nextSourceId_ = 1;
    std::string screenshotPath_;
    int screenshotFrame_ = 0;  // 0: the next frame
    std::string screenshotError_;
    RenderFrame frame_;
};

}  // namespace eng
