/*
 * Handles the buttons of the developer scenes. Scene changes go through load, and service calls go
 * through whenPresent on the service's static instance. The scene names for both pages are
 * constants of PushTestPage, except the play scene, which is a registered field.
 */
#include "services/DeveloperPages.h"

#include <string>

#include "platform/app/Log.h"
#include "platform/scene/SceneManager.h"
#include "services/NotificationController.h"
#include "services/PlayServicesController.h"
#include "state/WhenPresent.h"

namespace {

// Leaves the current scene open and logs a warning if the name is not in the list; a missing scene
// manager ends in the same warning.
void load(std::string_view scene) {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    if (scenes && scenes->buildIndexOf(std::string(scene)) >= 0) {
        scenes->loadScene(std::string(scene));
        return;
    }
    eng::Log::warning("---- the scene \"" + std::string(scene) + "\" is not in the scene list");
}

}  // namespace

// Signs in the way the main menu does, so the buttons have a player.
void ServicesSamplePage::start() {
    whenPresent(PlayServicesController::instance, "CheckAutoSignIn", [](PlayServicesController& s) { s.CheckAutoSignIn(); });
}

void ServicesSamplePage::OnPushClick() { load(PushTestPage::kPushScene); }

void ServicesSamplePage::OnAdsClick() { load(PushTestPage::kAdsScene); }

void ServicesSamplePage::OnPlayClick() { load(PlayScene); }

void PushTestPage::OnSendClick() {
    eng::Log::info("--- Send test notification click");
    // SecondsToArrive is read inside the lambda, through this, so the page must still exist when
    // the call is made.
    whenPresent(NotificationController::instance, "sendTestNotification",
                [this](NotificationController& n) { n.sendTestNotification(SecondsToArrive); });
}

void PushTestPage::OnBackClick() { load(kSampleScene); }

ENG_COMPONENT(ServicesSamplePage) {
    r.field("PlayScene", &ServicesSamplePage::PlayScene)
        .method("OnPushClick", &ServicesSamplePage::OnPushClick)
        .method("OnAdsClick", &ServicesSamplePage::OnAdsClick)
        .method("OnPlayClick", &ServicesSamplePage::OnPlayClick);
}

ENG_COMPONENT(PushTestPage) {
    r.field("SecondsToArrive", &PushTestPage::SecondsToArrive)
        .method("OnSendClick", &PushTestPage::OnSendClick)
        .method("OnBackClick", &PushTestPage::OnBackClick);
}
