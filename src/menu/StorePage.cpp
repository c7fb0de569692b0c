/*
 * Shows the coin balance in the store and lets the player leave it. Opening refreshes both this
 * page's own text and the separate coin display. Home and more games go through UIManager, while
 * back closes the overlay by itself.
 */
#include "menu/StorePage.h"

#include <string>

#include "menu/Coinsshow.h"
#include "menu/UIManager.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"


void StorePage::OpenPage() {
    gameObject().setActive(true);
    CheckAndUpdateCoins();
    whenPresent(Coinsshow::Obj, "UpdateMyCoins", [](Coinsshow& coins) { coins.UpdateMyCoins(); });
}


void StorePage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

// Hides only this page, so the one it was opened over is left as it was.
void StorePage::OnBackClick() { ClosePage(); }

void StorePage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void StorePage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

ENG_COMPONENT(StorePage) {
    r.base<Page>()
        .field("TotalCoins", &StorePage::TotalCoins)
        .method("OpenPage", &StorePage::OpenPage)
        .method("CheckAndUpdateCoins", &StorePage::CheckAndUpdateCoins)
        .method("OnBackClick", &StorePage::OnBackClick)
        .method("OnHomeClick", &StorePage::OnHomeClick)
        .method("OnMoreGamesClick", &StorePage::OnMoreGamesClick);
}
