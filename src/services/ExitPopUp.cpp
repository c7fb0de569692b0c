/*
 * Decides what one press of the back key does: close the game's own exit pop-up, go to the web
 * view, or open the pop-up. update consumes the press and BackPressed picks the branch, with
 * isNativeExtiOpened as the state they share. handToWebView is asked first, and when it answers
 * false the press falls through to the pop-up.
 */
#include "services/ExitPopUp.h"

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/input/BackKey.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"
#include "state/WhenPresent.h"

void ExitPopUp::awake() {
    instance = this;
    if (ExitInNoNet) ExitInNoNet->setActive(false);
}

void ExitPopUp::update() {
    if (!eng::BackKey::pressed()) return;
    eng::BackKey::consume();
    BackPressed();
}

void ExitPopUp::BackPressed() {
    const bool open = isNativeExtiOpened;
    if (handToWebView(open)) return;
    if (open) {
        NoClick();
        return;
    }
    showOwnPopUp();
}

bool ExitPopUp::handToWebView(bool open) {
    AdManager* hub = AdManager::instance.get();
    WebViewController* web = WebViewController::instance.get();
    const bool online = hub && hub->isWifi_OR_Data_Availble();
    // Taken before BackPressedAction runs, because that call can change both flags and the result
    // below needs the state from before the press.
    const bool pageShowing = web && (web->showWebView || web->showExitView);
    if (!online && !pageShowing) return false;
    // An open pop-up keeps the key, so a second press closes it instead of reaching the web view.
    if (open || !hub || !hub->ExitLink || hub->ExitLink->empty()) return false;
    if (!whenPresent(web, "BackPressedAction", [](WebViewController& w) { w.BackPressedAction(); })) return false;
    // The key hid a page, or showed the exit page; an exit page that could not open took nothing.
    return pageShowing || web->showExitView;
}

void ExitPopUp::showOwnPopUp() {
    if (ExitInNoNet) ExitInNoNet->setActive(true);
    if (eng::GameObject* panel = PopUp.get()) {
        eng::Tween::stop(panel);
        // moveFrom ends where the panel stands, so the old tween is stopped and the resting place
        // set first.
        panel->transform().setLocalPosition({0, 0, 0});
        // The panel drops in from above.
        eng::Tween::moveFrom(panel, {{"y", 1000.0f}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}, {"ignoretimescale", true}});
    }
    // Each button waits at nothing through its delay, then grows back to full size.
    float delay = 0.4f;
    for (eng::GameObject* button : {YesBtn.get(), NoBtn.get()}) {
        if (button) {
            eng::Tween::stop(button);
            button->transform().setLocalScale({0, 0, 1});
            eng::Tween::scaleTo(button, {{"scale", eng::Vec3{1, 1, 1}}, {"time", 0.5f}, {"delay", delay},
                                         {"easetype", "spring"}, {"ignoretimescale", true}});
        }
        // Advances even when a button is missing: Yes starts at 0.4 s, as the panel's drop ends,
        // and No at 0.5 s.
        delay += 0.1f;
    }
    isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() { eng::AppServices::instance().requestQuit(); }

void ExitPopUp::NoClick() {
    if (ExitInNoNet) ExitInNoNet->setActive(false);
    isNativeExtiOpened = false;
}

ENG_COMPONENT(ExitPopUp) {
    r.field("ExitInNoNet", &ExitPopUp::ExitInNoNet)
        .field("PopUp", &ExitPopUp::PopUp)
        .field("YesBtn", &ExitPopUp::YesBtn)
        .field("NoBtn", &ExitPopUp::NoBtn)
        .method("YesClick", &ExitPopUp::YesClick)
        .method("NoClick", &ExitPopUp::NoClick);
}
