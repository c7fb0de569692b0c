/*
 * Connects two kinds of scene button to the leaderboard and achievements screens. Each component's
 * start passes itself to hookClick, which adds a listener to the Button on the same object. A
 * click then runs BuyClicked, which asks PlayServicesController to show the screen.
 */
#include "services/GameServicesButtons.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/PlayServicesController.h"
#include "state/WhenPresent.h"

namespace {

// Works for any component with a BuyClicked method; without a Button it logs the object's path and
// hooks nothing.
template <class Handler>
void hookClick(Handler* handler) {
    eng::Button* button = handler->gameObject().template getComponent<eng::Button>();
    if (!button) {
        eng::Log::error(handler->gameObject().path() + ": " + std::string(eng::classInfoOf<Handler>().name) +
                        " needs a Button on the same object");
        return;
    }
    // The listener holds a handle, not the raw pointer, so a click after the component has gone
    // does nothing.
    eng::Handle<Handler> self = handler;
    button->addListener([self] {
        if (self) self->BuyClicked();
    });
}

}  // namespace

void ShowLBHandler::start() { hookClick(this); }

void ShowLBHandler::BuyClicked() {
    eng::Log::info("--- Show Leaderboards click");
    whenPresent(PlayServicesController::instance, "ShowLeaderBoards",
                [](PlayServicesController& s) { s.ShowLeaderBoards(); });
}

void ShowAchHandler::start() { hookClick(this); }

void ShowAchHandler::BuyClicked() {
    eng::Log::info("--- Show Achievements click");
    whenPresent(PlayServicesController::instance, "ShowAchievements",
                [](PlayServicesController& s) { s.ShowAchievements(); });
}

ENG_COMPONENT(ShowLBHandler) { r.method("BuyClicked", &ShowLBHandler::BuyClicked); }
ENG_COMPONENT(ShowAchHandler) { r.method("BuyClicked", &ShowAchHandler::BuyClicked); }
