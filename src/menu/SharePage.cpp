/*
 * Shows the share pop-up and, on a share click, saves the share, calls the hub's Facebook share
 * and starts the coin payment. The page registers itself in awake, then stays hidden until Open.
 */
#include "menu/SharePage.h"

#include "platform/prefs/Preferences.h"
#include "services/AdManager.h"
#include "services/PopUpMotion.h"
#include "state/PrefKeys.h"

void SharePage::awake() {
    instance = this;
    publish(ePopUp::Share);
    gameObject().setActive(false);
}

void SharePage::Open() {
    gameObject().setActive(true);
    AdManager* hub = AdManager::instance.get();
    if (hub && !hub->ShareDesc.empty() && Desc) Desc->text = hub->ShareDesc;
    PopUpMotion::dropIn(PopUp.get());
    PopUpMotion::growIn(CloseBtn.get(), kCloseDelay, kCloseGrow);
}

void SharePage::ShareClick() {
    eng::Preferences::instance().setString(PrefKeys::IsFBShared.name, "true");
    AdManager* hub = AdManager::instance.get();
    if (hub) hub->FacebookShare(0);
    // The hub owns the delayed payment, so the routine does not belong to the object that Close
    // deactivates next. A configured amount of 0 starts no payment.
    if (hub && hub->ShareCoins > 0)
        hub->startRoutine(hub->AddCoinsWithDelay(kPayDelay, hub->ShareCoins, RewardDescType::Sharing));
    Close();
}

void SharePage::Close() { gameObject().setActive(false); }

ENG_COMPONENT(SharePage) {
    r.field("PopUp", &SharePage::PopUp)
        .field("CloseBtn", &SharePage::CloseBtn)
        .field("Desc", &SharePage::Desc)
        .method("Open", &SharePage::Open)
        .method("ShareClick", &SharePage::ShareClick)
        .method("Close", &SharePage::Close);
}
