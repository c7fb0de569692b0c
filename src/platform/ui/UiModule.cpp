/*
 * Connects the UI to the frame: it lays out the tree and routes touches at frame begin, advances
 * fades and notices in update, and adds the overlay items when asked. One tree serves both pointer
 * routing and drawing.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/Time.h"
#include "platform/gameservices/GameServicesScreen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Notices.h"

namespace eng {

void UiModule::setRouting(bool on) {
    // Turning routing off ends held presses, so their handlers get an up event instead of staying
    // pressed.
    if (routing_ && !on) events_.cancelAll();
    routing_ = on;
}

void UiModule::frameBegin(World&) {
    // Laid out before the touches are processed, so raycasts see this frame's positions.
    tree_.rebuild(Input::screenWidth(), Input::screenHeight());
    // A game-services screen over the pages keeps the pointer to itself.
    if (GameServicesScreen::handleInput()) return;
    if (routing_) events_.process(tree_, Input::touches());
}

void UiModule::update(World&) {
    Graphic::tickFades(Time::deltaTime(), Time::unscaledDeltaTime());
    // Real time: a notice posted on the pause page must still go away.
    Notices::instance().tick(Time::unscaledDeltaTime());
}

void UiModule::sceneUnloading(World&) { events_.cancelAll(); }

std::vector<OverlayItem> UiModule::buildOverlay(int width, int height) {
    std::vector<OverlayItem> out;
    appendOverlay(out, width, height);
    return out;
}

void UiModule::appendOverlay(std::vector<OverlayItem>& out, int width, int height) {
    // Cheap when the size matches the one from frameBegin and nothing changed; a different
    // drawable size forces a new layout.
    tree_.rebuild(width, height);
    tree_.appendOverlay(out);
    GameServicesScreen::appendOverlay(out, width, height);
    Notices::instance().appendOverlay(out, width, height);
}

void UiModule::appendOverlay(RenderFrame& frame, int width, int height) { appendOverlay(frame.overlay, width, height); }

}  // namespace eng
