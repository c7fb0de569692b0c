/*
 * Switches the game to full screen once, one second after the first attended start. The
 * EnableFullScreen preference records that this has happened.
 */
#include "services/FullScreenController.h"

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"

void FullScreenController::awake() {
    if (eng::AppServices::instance().unattended()) {
        // The key stays unset, so the player's own first start still switches.
        eng::Log::info("---- full screen: left as it is in a run nobody watches");
        return;
    }
    if (eng::Preferences::instance().getInt(PrefKeys::EnableFullScreen.name, PrefKeys::EnableFullScreen.absent) != 0) return;
    eng::AppServices::instance().setFullScreen(false);
    invoke("ShowFullScreen", 1.0f);
}

void FullScreenController::ShowFullScreen() {
    eng::AppServices::instance().setFullScreen(true);
    // Written only after the switch, so a game closed within that first second goes through the
    // sequence again at its next start.
    eng::Preferences::instance().setInt(PrefKeys::EnableFullScreen.name, 1);
}

ENG_COMPONENT(FullScreenController) { r.method("ShowFullScreen", &FullScreenController::ShowFullScreen); }
