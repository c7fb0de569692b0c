/*
 * Fills the reward pop-up and lets the player earn a further reward with a video. awake registers
 * Open in CallbacksController, so AddCoins can open the pop-up without knowing this class. The
 * extra reward returns through AddCoins as WatchVideoAgain, which does not open it again.
 */
#include "services/CoinsAddedPopUp.h"

#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/PopUpMotion.h"

void CoinsAddedPopUp::awake() {
    instance = this;
    eng::Handle<CoinsAddedPopUp> self(this);
    CallbacksController::rewardPopUp = {eng::Handle<eng::Component>(this), [self](int32_t coins, RewardDescType type) {
                                            if (CoinsAddedPopUp* p = self.get()) p->Open(coins, type);
                                        }};
    // Hidden once the hook is in place; Open makes the object active again.
    gameObject().setActive(false);
}

void CoinsAddedPopUp::Open(int32_t coins, RewardDescType type) {
    gameObject().setActive(true);
    // Without a thanks text for this type, Desc keeps the text it had.
    if (const char* thanks = rewardThanks(type); thanks && Desc) Desc->text = thanks;
    if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(coins) + " Coins";
    PopUpMotion::dropIn(PopUp.get());
    PopUpMotion::growIn(CloseBtn.get(), kCloseDelay, kCloseGrow);
}

void CoinsAddedPopUp::Close() { gameObject().setActive(false); }

void CoinsAddedPopUp::WatchVideoClick() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    eng::Handle<CoinsAddedPopUp> self(this);
    // The hub, the controller and the pop-up are looked up again because any may be gone when the
    // video ends. The amount is read then too: a RewardToWatchAnotherVideo of 50 adds 50 coins.
    hub->ShowRewardVideoWithCallback([self](bool success) {
        if (!success) return;
        AdManager* h = AdManager::instance.get();
        const int32_t coins = h ? h->RewardToWatchAnotherVideo : 0;
        if (CallbacksController* cb = CallbacksController::instance.get())
            cb->AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
        if (h) h->ShowToast(std::to_string(coins) + " coins added successfully");
        if (CoinsAddedPopUp* p = self.get()) p->Close();
        if (h) h->ShowToast(std::to_string(coins) + " Coins added successfully");
    });
}

ENG_COMPONENT(CoinsAddedPopUp) {
    r.field("PopUp", &CoinsAddedPopUp::PopUp)
        .field("CloseBtn", &CoinsAddedPopUp::CloseBtn)
        .field("Desc", &CoinsAddedPopUp::Desc)
        .field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
        .method("Close", &CoinsAddedPopUp::Close)
        .method("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick);
}
