/*
 * Connects the world to the renderer: each render call measures the window, gathers a frame from
 * the components and overlay sources, draws it, takes a due screenshot and swaps. Drawing needs
 * both a window and a successful init, while buildFrame needs neither. A screenshot request is a
 * path and a frame number, and a non-empty path means that it is pending.
 */
#include "platform/render/RenderModule.h"

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Window.h"

namespace eng {

RenderModule::RenderModule(Window* window, std::string assetDir)
    : window_(window), renderer_(std::move(assetDir)) {
    if (!window_) return;
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    AppServices::instance().reportScreenSize(w, h);
    AppServices::instance().reportFullScreen(window_->isFullScreen());
    // The callback captures `this`, so the destructor has to remove it. It reports the window's
    // actual state afterwards, which also corrects the services when the switch fails.
    fullScreenListener_ = AppServices::instance().addFullScreenListener([this](bool on) {
        if (!window_->setFullScreen(on)) Log::warning(std::string("render: cannot switch full screen ") + (on ? "on" : "off"));
        AppServices::instance().reportFullScreen(window_->isFullScreen());
    });
}

RenderModule::~RenderModule() {
    if (fullScreenListener_) AppServices::instance().removeFullScreenListener(fullScreenListener_);
}

std::string RenderModule::init() {
    // Running without a window counts as success, but ready_ stays false and render draws nothing.
    if (!window_) return {};
    std::string err = renderer_.init();
    ready_ = err.empty();
    if (ready_) Log::info("render: " + window_->glDescription());
    return err;
}

int RenderModule::addOverlaySource(OverlaySource source) {
    sources_.emplace_back(nextSourceId_, std::move(source));
    return nextSourceId_++;
}

void RenderModule::removeOverlaySource(int id) {
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

void RenderModule::screenshotAtFrame(std::string path, int frame) {
    screenshotPath_ = std::move(path);
    // 0 is reserved for "the next frame", so smaller numbers are raised to 1.
    screenshotFrame_ = std::max(frame, 1);
}

void RenderModule::screenshotNextFrame(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = 0;
}

RenderFrame RenderModule::buildFrame(World& world, int width, int height) {
    RenderFrame f;
    // The active environment may belong to another world, in which case the frame keeps its
    // default light, sky and fog.
    if (const RenderEnvironment* env = RenderEnvironment::active(); env && &env->world() == &world)
        env->applyTo(f);
    for (const Camera* c : Camera::all())
        if (&c->world() == &world) f.cameras.push_back(c->toRenderCamera());
    f.instances.reserve(MeshRenderer::all().size());
    for (const MeshRenderer* m : MeshRenderer::all()) {
        if (&m->world() != &world) continue;
        MeshInstance inst;
        inst.mesh = m->meshToDraw();
        inst.world = m->transform().localToWorld();
        inst.color = m->color;
        inst.lit = m->lit;
        int layer = m->gameObject().layer();
        // The range is checked before narrowing, since layer 300 would otherwise wrap to 44.
        inst.layer = static_cast<uint8_t>(layer >= 0 && layer < kLayerCount ? layer : 0);
        f.instances.push_back(inst);
    }
    for (auto& [id, source] : sources_) source(f.overlay, width, height);
    return f;
}

void RenderModule::render(World& world) {
    // A pending screenshot is failed here rather than left waiting, so code polling
    // screenshotPending can finish and read the error.
    if (!window_ || !ready_) {
        if (!screenshotPath_.empty()) {
            screenshotError_ = "screenshot " + screenshotPath_ + ": nothing is drawn without a window";
            Log::error(screenshotError_);
            screenshotPath_.clear();
        }
        return;
    }
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    AppServices::instance().reportScreenSize(w, h);
    frame_ = buildFrame(world, w, h);
    renderer_.render(frame_, w, h);
    ++frames_;
    // Using >= means that a frame number already passed is served by the next frame. The capture
    // comes before the swap, after which the back buffer's contents are no longer guaranteed.
    if (!screenshotPath_.empty() && (screenshotFrame_ == 0 || frames_ >= screenshotFrame_)) takeScreenshot();
    window_->swap();
}

void RenderModule::takeScreenshot() {
    screenshotError_ = renderer_.saveScreenshot(screenshotPath_);
    if (screenshotError_.empty())
        Log::info("render: screenshot saved to " + screenshotPath_);
    else
        Log::error(screenshotError_);
    // Cleared after a failure too, so a failed save isn't repeated every frame.
    screenshotPath_.clear();
}

}  // namespace eng
