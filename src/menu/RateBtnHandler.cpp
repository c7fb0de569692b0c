/*
 * Keeps a rate button in step with the saved answer. At start it reads the answer once and wires
 * the click, while a subscription held from enable to disable turns the button off as soon as the
 * rate pop-up reports an answer. A click only asks the ad manager for the pop-up; the result comes
 * back through RatePage's subscribers, not from that call.
 */
#include "menu/RateBtnHandler.h"

#include "menu/RatePage.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "state/PrefKeys.h"
#include "state/WhenPresent.h"

void RateBtnHandler::onEnable() {
    // The callback holds a handle and tests it first, so a call that arrives after the component
    // is gone does nothing.
    eng::Handle<RateBtnHandler> self = this;
    subscription_ = RatePage::subscribe([self] {
        if (self) self->SuccessCallBack();
    });
}

void RateBtnHandler::onDisable() {
    RatePage::unsubscribe(subscription_);
    // Ids are handed out from 1, so 0 means no subscription.
    subscription_ = 0;
}

void RateBtnHandler::start() {
    eng::Button* button = gameObject().getComponent<eng::Button>();
    if (!button) {
        eng::Log::error(gameObject().path() + ": RateBtnHandler needs a Button on the same object");
        return;
    }
    const std::string rated = eng::Preferences::instance().getString(PrefKeys::IsRated.name, std::string(PrefKeys::IsRated.absent));
    // Returning before addListener means an already answered button gets no click handler from
    // here at all.
    if (rated == "true") {
        button->interactable = false;
        return;
    }
    button->interactable = true;
    eng::Handle<RateBtnHandler> self = this;
    button->addListener([self] {
        if (self) self->RateClicked();
    });
}

void RateBtnHandler::RateClicked() {
    whenPresent(AdManager::instance, "ShowRatePopUp", [](AdManager& hub) { hub.ShowRatePopUp(); });
}

void RateBtnHandler::SuccessCallBack() {
    eng::Log::info("-------------- InAppSuccessCallBack");
    setInteractable(false);
}

void RateBtnHandler::FailCallBack() {
    eng::Log::info("-------------- InAppFailedCallBack");
    setInteractable(true);
}

void RateBtnHandler::setInteractable(bool on) {
    if (eng::Button* button = gameObject().getComponent<eng::Button>()) button->interactable = on;
}

ENG_COMPONENT(RateBtnHandler) {
    r.method("RateClicked", &RateBtnHandler::RateClicked)
        .method("SuccessCallBack", &RateBtnHandler::SuccessCallBack)
        .method("FailCallBack", &RateBtnHandler::FailCallBack);
}
