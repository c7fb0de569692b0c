/*
 * Runs the rating pop-up: opening clears the stars and both closing buttons, a star click picks
 * which of the two appears, and either one saves the answer, tells the subscribers and closes the
 * page. The subscriber list is static, so a button can register whether or not a RatePage object
 * exists. Only the rate button opens the store page and can pay coins.
 */
#include "menu/RatePage.h"

#include "platform/app/AppServices.h"
#include "platform/prefs/Preferences.h"
#include "services/AdManager.h"
#include "services/PopUpMotion.h"
#include "services/ServicesConfig.h"
#include "state/PrefKeys.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

int RatePage::subscribe(RateSuccessCheck handler) {
    RateSuccessCallBack.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void RatePage::unsubscribe(int id) {
    std::erase_if(RateSuccessCallBack, [id](const auto& h) { return h.first == id; });
}

void RatePage::raise() {
    auto handlers = RateSuccessCallBack;  // a handler may unsubscribe
    for (auto& [id, fn] : handlers)
        if (fn) fn();
}

void RatePage::awake() {
    instance = this;
    publish(ePopUp::Rate);
    // The static instance is set before hiding, so the inactive page can still be reached through
    // it.
    gameObject().setActive(false);
}

void RatePage::Open() {
    gameObject().setActive(true);
    for (auto& star : FillStars) show(star, false);
    show(ThankYouBtn, false);
    show(RateBtn, false);
    AdManager* hub = AdManager::instance.get();
    // Without a hub or a configured text, the description set in the scene stays.
    if (hub && !hub->RateDesc.empty() && Desc) Desc->text = hub->RateDesc;
    PopUpMotion::dropIn(PopUp.get());
}

void RatePage::StarClick(int32_t StarCount) {
    // Both are hidden first, so changing the pick leaves only the fitting button: 3 stars show
    // ThankYouBtn, 4 show RateBtn.
    show(RateBtn, false);
    show(ThankYouBtn, false);
    for (size_t i = 0; i < FillStars.size() && static_cast<int32_t>(i) < StarCount; ++i) show(FillStars[i], true);
    show(StarCount >= kRateFromStars ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
    eng::Preferences::instance().setString(PrefKeys::IsRated.name, "true");
    eng::AppServices::instance().openUrl(std::string(ServicesConfig::StorePrefix) +
                                         eng::AppServices::instance().packageIdentifier());
    AdManager* hub = AdManager::instance.get();
    // The delayed payment runs on the hub, not on this page, whose object Close deactivates a
    // moment later.
    if (hub && hub->RateCoins > 0)
        hub->startRoutine(hub->AddCoinsWithDelay(kPayDelay, hub->RateCoins, RewardDescType::Rating));
    raise();
    Close();
}

void RatePage::ThankYouClick() {
    // The same key as a full rating, so RateBtnHandler finds its button answered at the next start
    // too.
    eng::Preferences::instance().setString(PrefKeys::IsRated.name, "true");
    raise();
    Close();
}

void RatePage::Close() { gameObject().setActive(false); }

ENG_COMPONENT(RatePage) {
    r.field("PopUp", &RatePage::PopUp)
        .field("FillStars", &RatePage::FillStars)
        .field("RateBtn", &RatePage::RateBtn)
        .field("ThankYouBtn", &RatePage::ThankYouBtn)
        .field("Desc", &RatePage::Desc)
        .method("Open", &RatePage::Open)
        .method("StarClick", &RatePage::StarClick)
        .method("RateClick", &RatePage::RateClick)
        .method("ThankYouClick", &RatePage::ThankYouClick)
        .method("Close", &RatePage::Close);
}
