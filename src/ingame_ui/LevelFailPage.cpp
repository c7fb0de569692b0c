#include "ingame_ui/LevelFailPage.h"

#include <string>

#include "levels/IngameManager.h"
#include "services/AdManager.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"


bool LevelFailPage::refusesToOpen() const { return IngameManager::IsLevelComplete; }

void LevelFailPage::OpenPage() {
    gameObject().setActive(true);
    // The continue offer's countdown opens this page without the level run's own fail:
    // the level has ended all the same, so its clock must not reopen the offer over
    // this page and no complete page may follow.
    IngameManager::IsLevelFail = true;
    if (FailTetx) {
        // With no reason set the layout's text (or the last reason) stays.
        if (IngameManager::isoutofFuel)
            FailTetx->text = "FUEL TANK EMPTY !";
        else if (IngameManager::isGoodsFallDown)
            FailTetx->text = "CARGO DROPPED !";
        else if (IngameManager::isTimeUP)
            FailTetx->text = "TIME'S UP !";
    }
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
    whenPresent(AdManager::instance, "RunActions", [&](AdManager& hub) { hub.RunActions(PageType::LF, 1, 0); });
}


void LevelFailPage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void LevelFailPage::OnReplayClick() {
    eng::Log::info("Code for Replay");
    UIManager::isfromingame = true;
    UIManager::loadMenuScene();
}

void LevelFailPage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void LevelFailPage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

ENG_COMPONENT(LevelFailPage) {
    r.base<Page>()
        .field("TotalCoins", &LevelFailPage::TotalCoins)
        .field("FailTetx", &LevelFailPage::FailTetx)
        .method("OpenPage", &LevelFailPage::OpenPage)
        .method("OnHomeClick", &LevelFailPage::OnHomeClick)
        .method("OnReplayClick", &LevelFailPage::OnReplayClick)
        .method("OnMoreGamesClick", &LevelFailPage::OnMoreGamesClick)
        .method("OnStoreClick", &LevelFailPage::OnStoreClick);
}
