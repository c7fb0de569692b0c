/*
 * Builds the engine's module list for a run and takes the optional screenshot at its end. The
 * window is opened first, because input and rendering receive a pointer to it; a headless run
 * passes them null instead. Install comes before the first frame and finish after the last, and
 * both share the state kept here. That state owns the window but only borrows the render module,
 * which the world created.
 */
#include "platform/runtime/EngineModules.h"

#include "platform/ads/AdNetworks.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace eng {

// Defined here so the header needs neither the window nor the render types. The window closes when
// this is destroyed, so modules holding its pointer must not use it afterwards.
struct EngineModules::State {
    std::unique_ptr<Window> window;
    RenderModule* render = nullptr;
};

EngineModules::EngineModules() : state_(std::make_unique<State>()) {}
// Defaulted here rather than in the header, because unique_ptr needs the complete State to delete
// it.
EngineModules::~EngineModules() = default;

bool EngineModules::install(World& world, const CommandLine& cli) {
    if (!cli.headless) {
        WindowConfig config;
        config.title = "Truck Driver";
        // Without a size on the command line, the defaults of WindowConfig apply.
        if (cli.window) {
            config.width = cli.window->width;
            config.height = cli.window->height;
        }
        config.fullScreen = cli.fullscreen;
        std::string error;
        state_->window = Window::create(config, error);
        if (!state_->window) {
            Log::error("cannot open the game window: " + error + " (use --headless to run without one)");
            return false;
        }
    }
    // Frame order: input first, so everything after sees this frame's keys and touches;
    // rendering last.
    InputModule* input = world.addModule<InputModule>(state_->window.get());
    input->setQuitHandler([] { AppServices::instance().requestQuit(); });
    world.addModule<PhysicsModule>();
    world.addModule<TweenModule>();
    world.addModule<AdNetworks>();
    // Headless runs open no sound at all; a window never waits for the sound device.
    AudioDevice::Settings sound;
    sound.opening = cli.headless ? AudioDevice::Opening::Never : AudioDevice::Opening::InBackground;
    world.addModule<AudioModule>(sound);
    UiModule* ui = world.addModule<UiModule>();
    state_->render = world.addModule<RenderModule>(state_->window.get());
    // The interface hands its items to the renderer through this callback, so neither module has
    // to know the other. It captures the raw module pointer, which must outlive the renderer's use
    // of it.
    state_->render->addOverlaySource([ui](std::vector<OverlayItem>& out, int w, int h) { ui->appendOverlay(out, w, h); });
    if (std::string err = state_->render->init(); !err.empty()) {
        Log::error("renderer: " + err);
        return false;
    }
    if (!cli.screenshotPath.empty()) {
        // Without a frame count the picture is taken at frame 1; with a count of 120 it is taken
        // at frame 120.
        if (cli.headless) Log::warning("--screenshot needs a window; a headless run draws nothing");
        else state_->render->screenshotAtFrame(cli.screenshotPath, cli.frames.value_or(1));
    }
    return true;
}

void EngineModules::finish(World& world, const CommandLine& cli) {
    // The render pointer is still null if install stopped at a window that would not open.
    if (state_->render && !cli.screenshotPath.empty() && !cli.headless) {
        if (state_->render->screenshotPending()) {
            // The run ended first (the autopilot finished): keep its last sight instead.
            state_->render->screenshotNextFrame(cli.screenshotPath);
            // This is a whole world step of about 16.7 ms, so game logic moves on once more before
            // the picture.
            world.step(1.0f / 60.0f);
        }
        // Still pending after the extra step means no frame was drawn; otherwise the attempt was
        // made, and the stored error tells whether it worked.
        if (state_->render->screenshotPending())
            Log::error("--screenshot: the last frame could not be drawn");
        else if (!state_->render->lastScreenshotError().empty())
            Log::error("--screenshot: " + state_->render->lastScreenshotError());
        else
            Log::info("screenshot written to " + cli.screenshotPath);
    }
}

}  // namespace eng
