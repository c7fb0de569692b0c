#include "menu/MenuPage.h"

#include <string>

#include "menu/ServicesLinks.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"

void MenuPage::awake() { Obj = this; }

void MenuPage::OpenPage() {
    // The hub hears of the page before it shows.
    if (ServicesLinks::hubPresent()) ServicesLinks::reportPage("Menu", 1, 0);
    gameObject().setActive(true);
    CheckAndUpdateCoins();
}

void MenuPage::ClosePage() { gameObject().setActive(false); }

void MenuPage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

void MenuPage::OnPlayClick() {
    if (UIManager* ui = UIManager::switcher("MenuPage.OnPlayClick")) ui->ShowUpgrade();
}

void MenuPage::OnSettingsClick() {
    if (UIManager* ui = UIManager::switcher("MenuPage.OnSettingsClick")) ui->ShowSettings();
}

void MenuPage::OnStoreClick() {
    if (UIManager* ui = UIManager::switcher("MenuPage.OnStoreClick")) ui->ShowStore();
}

void MenuPage::OnMoreGamesClick() {
    if (UIManager* ui = UIManager::switcher("MenuPage.OnMoreGamesClick")) ui->ShowMoreGames();
}

void MenuPage::OnAchivementsClick() { eng::Log::info("code for Achivement"); }

void MenuPage::OnLeaderboardClick() { eng::Log::info("code for leader board "); }

ENG_COMPONENT(MenuPage) {
    r.field("TotalCoins", &MenuPage::TotalCoins)
        .method("OpenPage", &MenuPage::OpenPage)
        .method("ClosePage", &MenuPage::ClosePage)
        .method("CheckAndUpdateCoins", &MenuPage::CheckAndUpdateCoins)
        .method("OnPlayClick", &MenuPage::OnPlayClick)
        .method("OnSettingsClick", &MenuPage::OnSettingsClick)
        .method("OnStoreClick", &MenuPage::OnStoreClick)
        .method("OnMoreGamesClick", &MenuPage::OnMoreGamesClick)
        .method("OnAchivementsClick", &MenuPage::OnAchivementsClick)
        .method("OnLeaderboardClick", &MenuPage::OnLeaderboardClick);
}
