/*
 * Shows which levels are open and starts the chosen one. Opening the page counts the level
 * buttons, then numbers them and sets their padlocks from the saved unlock count. A click must
 * pass three checks, that the level is unlocked, in range and has its scene in the build list,
 * before CurrentLevel changes and the scene loads, so a refused click leaves the state as it was.
 * The navigation buttons hand over to UIManager.
 */
#include "menu/SelectlevelPage.h"

#include "menu/Coinsshow.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "services/AdManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"

// The levels take three scenes in turn: level 1 gives theme_01, level 3 theme_03 and level 4
// theme_01 again. Level 0 would give theme_00, so the range has to be checked before calling.
std::string SelectlevelPage::sceneOfLevel(int32_t level) {
    return "theme_0" + std::to_string((level - 1) % 3 + 1);
}

void SelectlevelPage::awake() {
    // The base version sets Obj; without this call the override would leave the page unreachable
    // through it.
    PageOf<SelectlevelPage>::awake();
    eng::Preferences& prefs = eng::Preferences::instance();
    // Written only when the key is missing, so earlier progress survives; 1 opens just the first
    // level.
    if (!prefs.hasKey(StoreManager::LEVELS_UNLOCK)) prefs.setInt(StoreManager::LEVELS_UNLOCK, 1);
}

void SelectlevelPage::OpenPage() {
    gameObject().setActive(true);
    // Runs at each opening, so levels unlocked since the last visit lose their padlocks.
    inits();
    if (Coinsshow::Obj) Coinsshow::Obj->UpdateMyCoins();
    CheckAndUpdateCoins();
    whenPresent(AdManager::instance, "RunActions", [](AdManager& hub) { hub.RunActions(PageType::LvlSelection, 1, 0); });
}

void SelectlevelPage::inits() {
    totallevels = LevelsParent ? static_cast<int32_t>(LevelsParent->children().size()) : 0;
    eng::Log::info("TOTAL LEVELS : " + std::to_string(totallevels));
    AssignLocks();
}

void SelectlevelPage::AssignLocks() {
    if (!LevelsParent) return;
    const int32_t unlocked = eng::Preferences::instance().getInt(StoreManager::LEVELS_UNLOCK);
    const auto& buttons = LevelsParent->children();
    // AssignLocks can also be called by name, when the count stored by inits may be out of date,
    // so the present number of children bounds the loop as well.
    for (int32_t i = 0; i < totallevels && i < static_cast<int32_t>(buttons.size()); ++i) {
        for (eng::GameObject* c : buttons[static_cast<size_t>(i)]->children()) {
            if (c->name() == "levelnumber") {
                if (auto* t = c->getComponent<eng::Text>()) t->text = "LEVEL  " + std::to_string(i + 1);
            } else if (c->name() == "Lock") {
                // The index counts from 0 and the saved value from 1: with 3 unlocked, indices 0
                // to 2 show no padlock, while index 3, which is level 4, keeps it.
                if (auto* img = c->getComponent<eng::UiImage>()) img->setEnabled(i >= unlocked);
            }
        }
    }
}

void SelectlevelPage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

void SelectlevelPage::OnLevelClick(int32_t indx) {
    // Levels open in order, so one number decides: with 4 saved, a click on level 5 is dropped
    // without a log line.
    if (eng::Preferences::instance().getInt(StoreManager::LEVELS_UNLOCK) < indx) return;
    // With 1 saved, index 0 passes the test above, as 16 would with 16 saved, so the range needs
    // its own check.
    if (indx < 1 || indx > kLevels) {
        eng::Log::error("SelectlevelPage on " + gameObject().path() + ": OnLevelClick(" + std::to_string(indx) +
                        ") names no level; levels are 1 to 15");
        return;
    }
    // A level whose scene is missing from the build list would leave the player on the loading page.
    const std::string scene = sceneOfLevel(indx);
    eng::SceneManager* scenes = eng::SceneManager::instance();
    if (!scenes || scenes->buildIndexOf(scene) < 0) {
        eng::Log::error("SelectlevelPage: level " + std::to_string(indx) + " plays in \"" + scene +
                        "\", which is not in the build list; staying on level selection");
        return;
    }
    // Has to be set before the load, because the gameplay rules of the new scene read it to know
    // their level.
    CurrentLevel = indx;
    eng::Log::info("CurrentLevel:=" + std::to_string(CurrentLevel));
    whenPresent(UIManager::Obj, "ShowLoading", [](UIManager& ui) { ui.ShowLoading(); });
    scenes->loadScene(scene);
}

void SelectlevelPage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void SelectlevelPage::OnBackClick() {
    whenPresent(UIManager::Obj, "ShowUpgrade", [](UIManager& ui) { ui.ShowUpgrade(); });
}

void SelectlevelPage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

void SelectlevelPage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void SelectlevelPage::OnEarnCoinsClick() { eng::Log::info("Code OnEarnCoinsClick"); }

ENG_COMPONENT(SelectlevelPage) {
    r.base<Page>()
        .field("LevelsParent", &SelectlevelPage::LevelsParent)
        .field("TotalCoins", &SelectlevelPage::TotalCoins)
        .field("totallevels", &SelectlevelPage::totallevels)
        .method("OnLevelClick", &SelectlevelPage::OnLevelClick)
        .method("OnHomeClick", &SelectlevelPage::OnHomeClick)
        .method("OnBackClick", &SelectlevelPage::OnBackClick)
        .method("OnStoreClick", &SelectlevelPage::OnStoreClick)
        .method("OnMoreGamesClick", &SelectlevelPage::OnMoreGamesClick)
        .method("OnEarnCoinsClick", &SelectlevelPage::OnEarnCoinsClick)
        .method("CheckAndUpdateCoins", &SelectlevelPage::CheckAndUpdateCoins)
        .method("inits", &SelectlevelPage::inits)
        .method("AssignLocks", &SelectlevelPage::AssignLocks);
}
