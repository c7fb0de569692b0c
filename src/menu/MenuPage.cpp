/*
 * Drives the menu page: opening it reports to the services hub, activates the object and refreshes
 * the coin balance, in that order. The play, settings, store and more games buttons ask the page
 * switcher to change page, so this class does not touch the other pages itself.
 */
#include "menu/MenuPage.h"

#include <string>

#include "services/AdManager.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"


void MenuPage::OpenPage() {
    // The hub hears of the page before it shows.
    whenPresent(AdManager::instance, "RunActions", [&](AdManager& hub) { hub.RunActions(PageType::Menu, 1, 0); });
    gameObject().setActive(true);
    CheckAndUpdateCoins();
}


// Copies the balance as it stands at the time of the call, so a later change shows only after
// another call. An unset TotalCoins leaves the display alone.
void MenuPage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

// Play leads to the upgrade page, not straight into a level.
void MenuPage::OnPlayClick() {
    whenPresent(UIManager::Obj, "ShowUpgrade", [](UIManager& ui) { ui.ShowUpgrade(); });
}

void MenuPage::OnSettingsClick() {
    whenPresent(UIManager::Obj, "ShowSettings", [](UIManager& ui) { ui.ShowSettings(); });
}

void MenuPage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

void MenuPage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void MenuPage::OnAchivementsClick() { eng::Log::info("code for Achivement"); }

void MenuPage::OnLeaderboardClick() { eng::Log::info("code for leader board "); }

// The strings are lookup names, so data that refers to a handler by name depends on them staying
// unchanged.
ENG_COMPONENT(MenuPage) {
    r.base<Page>()
        .field("TotalCoins", &MenuPage::TotalCoins)
        .method("OpenPage", &MenuPage::OpenPage)
        .method("CheckAndUpdateCoins", &MenuPage::CheckAndUpdateCoins)
        .method("OnPlayClick", &MenuPage::OnPlayClick)
        .method("OnSettingsClick", &MenuPage::OnSettingsClick)
        .method("OnStoreClick", &MenuPage::OnStoreClick)
        .method("OnMoreGamesClick", &MenuPage::OnMoreGamesClick)
        .method("OnAchivementsClick", &MenuPage::OnAchivementsClick)
        .method("OnLeaderboardClick", &MenuPage::OnLeaderboardClick);
}
