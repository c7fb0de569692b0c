/*
 * Settles a completed level and displays the result. OpenPage collects the score, lets PayLevel
 * change the unlock counter, wallet and running money total, and then fills the texts from the new
 * values. Each call to OpenPage pays again, so it must run once per completed level. The buttons
 * hand over to UIManager.
 */
#include "ingame_ui/LevelCompletePage.h"

#include <string>

#include "menu/Coinsshow.h"
#include "levels/IngameManager.h"
#include "levels/LevelManagerScript.h"
#include "crane/MoveCrane.h"
#include "menu/SelectlevelPage.h"
#include "services/AdManager.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"


// Level 3 with goods index 2 pays 3 * (2 * 500 + 500) = 4500.
int32_t LevelCompletePage::basePay(int32_t level, int32_t goodsIndex) { return level * (goodsIndex * 500 + 500); }

void LevelCompletePage::unlockAfter(int32_t level) {
    eng::Preferences& prefs = eng::Preferences::instance();
    const std::string& key = StoreManager::LEVELS_UNLOCK;
    // Replaying an older level opens nothing: with 5 stored, level 2 leaves it at 5, while level 5
    // raises it to 6.
    if (level >= prefs.getInt(key, 0)) prefs.setInt(key, prefs.getInt(key, 0) + 1);
}

// Levels count from 1 and the list from 0, so level 1 reads entry 0. The result stays 0 if the
// list is too short or the lookup does not run.
int32_t LevelCompletePage::levelReward(int32_t level) const {
    int32_t reward = 0;
    whenPresent(LevelManagerScript::Instance, "LevelReward", [level, &reward](LevelManagerScript& levels) {
        if (level >= 1 && static_cast<size_t>(level) <= levels.LevelReward.size()) {
            reward = levels.LevelReward[static_cast<size_t>(level - 1)];
            return;
        }
        eng::Log::error("LevelManagerScript on " + levels.gameObject().path() + ": LevelReward has " +
                        std::to_string(levels.LevelReward.size()) + " entries, none for level " +
                        std::to_string(level) + "; the reward counts as 0");
    });
    return reward;
}

bool LevelCompletePage::refusesToOpen() const { return IngameManager::IsLevelFail; }

int32_t LevelCompletePage::PayLevel(int32_t level, int32_t goodsIndex, int32_t fines, int32_t score) {
    unlockAfter(level);
    // Fines are not capped at the base pay: level 2 with goods index 1 earns 2000, so fines of 300
    // leave 1700 and fines of 2500 give -500.
    const int32_t pay = basePay(level, goodsIndex) - fines;
    StoreManager::ADDCOINS(pay);
    eng::Preferences& prefs = eng::Preferences::instance();
    const std::string total(PrefKeys::TotalMoney.name);
    // The score goes to a separate saved total and does not affect the coins or the returned pay.
    prefs.setInt(total, prefs.getInt(total, PrefKeys::TotalMoney.absent) + score);
    return pay;
}

void LevelCompletePage::OpenPage() {
    gameObject().setActive(true);
    const int32_t level = SelectlevelPage::CurrentLevel;
    int32_t score = 0;
    // Read before PayLevel, which needs it; it stays 0 if there is no level manager to ask.
    whenPresent(LevelManagerScript::Instance, "Scoregiving", [&score](LevelManagerScript& levels) {
        score = levels.Scoregiving();
    });
    _totalamount = PayLevel(level, MoveCrane::goodsIndex, IngameManager::FineAmount, score);

    // This is the authored reward from the level list, distinct from the score paid above. It
    // feeds the two score texts and TotScore but not the saved total.
    const int32_t reward = levelReward(level);
    if (LevelScore) LevelScore->text = std::to_string(reward);
    if (CoinsEarned) CoinsEarned->text = std::to_string(_totalamount);
    TotScore += reward;
    if (TotalScoreTxt) TotalScoreTxt->text = std::to_string(TotScore);
    // Both coin displays are refreshed after PayLevel, so they show the balance with this level's
    // pay included.
    whenPresent(Coinsshow::Obj, "UpdateMyCoins", [](Coinsshow& coins) { coins.UpdateMyCoins(); });
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());

    whenPresent(AdManager::instance, "RunActions", [&](AdManager& hub) { hub.RunActions(PageType::LC, level, reward); });
}

void LevelCompletePage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void LevelCompletePage::OnNextClick() {
    // Set before the scene loads so that the menu can already see it when it starts; being static,
    // it outlives this page.
    UIManager::isfromingame = true;
    UIManager::loadMenuScene();
}

void LevelCompletePage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void LevelCompletePage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

// The base Page is registered first, and the click handlers are listed so that they can be reached
// by name.
ENG_COMPONENT(LevelCompletePage) {
    r.base<Page>()
        .field("LevelScore", &LevelCompletePage::LevelScore)
        .field("CoinsEarned", &LevelCompletePage::CoinsEarned)
        .field("TotalCoins", &LevelCompletePage::TotalCoins)
        .field("TotalScoreTxt", &LevelCompletePage::TotalScoreTxt)
        .method("OpenPage", &LevelCompletePage::OpenPage)
        .method("OnHomeClick", &LevelCompletePage::OnHomeClick)
        .method("OnNextClick", &LevelCompletePage::OnNextClick)
        .method("OnMoreGamesClick", &LevelCompletePage::OnMoreGamesClick)
        .method("OnStoreClick", &LevelCompletePage::OnStoreClick);
}
