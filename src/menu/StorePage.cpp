#include "menu/StorePage.h"

#include <string>

#include "ingame_ui/Coinsshow.h"
#include "menu/UIManager.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"

void StorePage::awake() { Obj = this; }

void StorePage::OpenPage() {
    gameObject().setActive(true);
    CheckAndUpdateCoins();
    if (Coinsshow::Obj) Coinsshow::Obj->UpdateMyCoins();
}

void StorePage::ClosePage() { gameObject().setActive(false); }

void StorePage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

void StorePage::OnBackClick() { ClosePage(); }

void StorePage::OnHomeClick() {
    if (UIManager* ui = UIManager::switcher("StorePage.OnHomeClick")) ui->ShowMenu();
}

void StorePage::OnMoreGamesClick() {
    if (UIManager* ui = UIManager::switcher("StorePage.OnMoreGamesClick")) ui->ShowMoreGames();
}

ENG_COMPONENT(StorePage) {
    r.field("TotalCoins", &StorePage::TotalCoins)
        .method("OpenPage", &StorePage::OpenPage)
        .method("ClosePage", &StorePage::ClosePage)
        .method("CheckAndUpdateCoins", &StorePage::CheckAndUpdateCoins)
        .method("OnBackClick", &StorePage::OnBackClick)
        .method("OnHomeClick", &StorePage::OnHomeClick)
        .method("OnMoreGamesClick", &StorePage::OnMoreGamesClick);
}
