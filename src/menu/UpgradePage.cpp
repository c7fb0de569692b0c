/*
 * Shows and hides the truck showroom as one unit: the page object, its 3D set, camera and light.
 * Opening also refreshes the coin displays and reports the page to the advert hub. The buttons
 * change no page themselves but ask UIManager::Obj, whose hideAll comes back to ClosePage here.
 */
#include "menu/UpgradePage.h"

#include "menu/Coinsshow.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "services/AdManager.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"

void UpgradePage::OpenPage() {
    gameObject().setActive(true);
    if (upgradeelements) upgradeelements->setActive(true);
    if (upgradecam) upgradecam->setActive(true);
    if (upgradeDirLight) upgradeDirLight->setActive(true);
    CheckAndUpdateCoins();
    if (Coinsshow::Obj) Coinsshow::Obj->UpdateMyCoins();
    // Comes last, when the showroom is already active and the coin texts are up to date.
    whenPresent(AdManager::instance, "RunActions", [](AdManager& hub) { hub.RunActions(PageType::Upgrade, 1, 0); });
}

// Runs in every hideAll that finds this page in its slot, so also when the showroom was not open,
// and even just before OpenPage. The steps only set states, so repeating them does no harm.
void UpgradePage::ClosePage() {
    if (upgradecam) upgradecam->setActive(false);
    gameObject().setActive(false);
    if (upgradeelements) upgradeelements->setActive(false);
    // On, not off: the light stays for the rest of the menu scene.
    if (upgradeDirLight) upgradeDirLight->setActive(true);
}

// Copies the balance into the label once. The label does not follow later changes, so call this
// again after coins are earned or spent.
void UpgradePage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

void UpgradePage::OnGoClick() {
    whenPresent(UIManager::Obj, "ShowLevelSelect", [](UIManager& ui) { ui.ShowLevelSelect(); });
}

void UpgradePage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void UpgradePage::OnBackClick() { OnHomeClick(); }

// ShowStore hides nothing, so the showroom stays active beneath the store.
void UpgradePage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

void UpgradePage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void UpgradePage::OnEarnCoinsClick() { eng::Log::info("Code OnEarnCoinsClick"); }

ENG_COMPONENT(UpgradePage) {
    r.base<Page>()
        .field("upgradecam", &UpgradePage::upgradecam)
        .field("upgradeelements", &UpgradePage::upgradeelements)
        .field("upgradeDirLight", &UpgradePage::upgradeDirLight)
        .field("TotalCoins", &UpgradePage::TotalCoins)
        .method("OnGoClick", &UpgradePage::OnGoClick)
        .method("OnHomeClick", &UpgradePage::OnHomeClick)
        .method("OnBackClick", &UpgradePage::OnBackClick)
        .method("OnStoreClick", &UpgradePage::OnStoreClick)
        .method("OnMoreGamesClick", &UpgradePage::OnMoreGamesClick)
        .method("OnEarnCoinsClick", &UpgradePage::OnEarnCoinsClick)
        .method("CheckAndUpdateCoins", &UpgradePage::CheckAndUpdateCoins);
}
