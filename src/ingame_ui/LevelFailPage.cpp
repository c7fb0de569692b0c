#include "ingame_ui/LevelFailPage.h"

#include <string>

#include "menu/ServicesLinks.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"

void LevelFailPage::awake() { Obj = this; }

void LevelFailPage::OpenPage() {
    gameObject().setActive(true);
    if (FailTetx) {
        // With no reason set the layout's text (or the last reason) stays.
        if (isoutofFuel)
            FailTetx->text = "FUEL TANK EMPTY !";
        else if (isGoodsFallDown)
            FailTetx->text = "CARGO DROPPED !";
        else if (isTimeUP)
            FailTetx->text = "TIME'S UP !";
    }
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
    if (ServicesLinks::hubPresent()) ServicesLinks::reportPage("LF", 1, 0);
}

void LevelFailPage::ClosePage() { gameObject().setActive(false); }

void LevelFailPage::OnHomeClick() {
    if (UIManager* ui = UIManager::switcher("LevelFailPage.OnHomeClick")) ui->ShowMenu();
}

void LevelFailPage::OnReplayClick() {
    eng::Log::info("Code for Replay");
    UIManager::isfromingame = true;
    UIManager::loadMenuScene();
}

void LevelFailPage::OnMoreGamesClick() {
    if (UIManager* ui = UIManager::switcher("LevelFailPage.OnMoreGamesClick")) ui->ShowMoreGames();
}

void LevelFailPage::OnStoreClick() {
    if (UIManager* ui = UIManager::switcher("LevelFailPage.OnStoreClick")) ui->ShowStore();
}

ENG_COMPONENT(LevelFailPage) {
    r.field("TotalCoins", &LevelFailPage::TotalCoins)
        .field("FailTetx", &LevelFailPage::FailTetx)
        .method("OpenPage", &LevelFailPage::OpenPage)
        .method("ClosePage", &LevelFailPage::ClosePage)
        .method("OnHomeClick", &LevelFailPage::OnHomeClick)
        .method("OnReplayClick", &LevelFailPage::OnReplayClick)
        .method("OnMoreGamesClick", &LevelFailPage::OnMoreGamesClick)
        .method("OnStoreClick", &LevelFailPage::OnStoreClick);
}
