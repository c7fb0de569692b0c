/*
 * Runs the welcome gift pop-up from its hidden start to the hand-over. Waking registers it and
 * hides it, Open shows it, and a claim pays the coins and then closes it. Close passes control
 * back to the hub.
 */
#include "menu/WelcomeGiftPage.h"

#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/PopUpMotion.h"

void WelcomeGiftPage::awake() {
    instance = this;
    publish(ePopUp::WelcomeGift);
    gameObject().setActive(false);
}

void WelcomeGiftPage::Open() {
    eng::Log::error("----------- welcomegift open");
    gameObject().setActive(true);
    PopUpMotion::dropIn(PopUp.get());
}

void WelcomeGiftPage::claimBtnClick() {
    // Stays null without a button object or component; both the guard and the lock below are then
    // skipped.
    eng::Button* claim = ClaimBtn ? ClaimBtn->getComponent<eng::Button>() : nullptr;
    // A second tap in the closing frame must not pay twice.
    if (claim && !claim->interactable) return;
    AdManager* hub = AdManager::instance.get();
    // Without a hub the reward amount is unknown, so 0 coins are passed.
    if (CallbacksController* cb = CallbacksController::instance.get())
        cb->AddCoins(hub ? hub->WelcomeGiftReward : 0, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
    if (claim) claim->interactable = false;
    Close();
}

// Also registered on its own, so the first scene loads whether or not the gift was claimed.
void WelcomeGiftPage::Close() {
    gameObject().setActive(false);
    if (AdManager* hub = AdManager::instance.get()) hub->LoadFirstScene();
}

ENG_COMPONENT(WelcomeGiftPage) {
    r.field("PopUp", &WelcomeGiftPage::PopUp)
        .field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
        .field("Desc", &WelcomeGiftPage::Desc)
        .method("Open", &WelcomeGiftPage::Open)
        .method("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
        .method("Close", &WelcomeGiftPage::Close);
}
