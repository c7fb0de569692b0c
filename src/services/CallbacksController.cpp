/*
 * Pays reward coins into StoreManager, reaching the pop-up and the coin display through static
 * hooks that may be empty; the coins are added either way.
 */
#include "services/CallbacksController.h"

#include "platform/app/Log.h"
#include "state/StoreManager.h"

void CallbacksController::awake() { instance = this; }

void CallbacksController::AddCoins(int32_t coins, RewardDescType rewardDescType, RewardType rewardType) {
    // WatchVideoAgain is paid from the pop-up's own button, so opening it here would offer yet
    // another video.
    if (rewardType != RewardType::WelcomeGift && rewardType != RewardType::WatchVideoAgain) {
        // The static hook can outlive the object that filled it, so the owner is tested too.
        if (rewardPopUp.owner && rewardPopUp.open)
            rewardPopUp.open(coins, rewardDescType);
        else
            eng::Log::info("---- CoinsAddedPopUp not present: reward of " + std::to_string(coins) + " not shown");
    }
    StoreManager::ADDCOINS(coins);
    if (coinDisplay.owner && coinDisplay.refresh) coinDisplay.refresh();
}

void CallbacksController::VideoRewardCallback(bool isRewarded, RewardType type, int32_t coins) {
    if (!isRewarded) return;
    switch (type) {
        case RewardType::Coins:
            eng::Log::info("------ Give coins as reward");
            AddCoins(coins, RewardDescType::WatchVideo, RewardType::Coins);
            break;
        case RewardType::DoubleCoins: eng::Log::info("----- Give Double coins as reward"); break;
        case RewardType::Resume: eng::Log::info("----- Resume Game play"); break;
        default: break;
    }
}

ENG_COMPONENT(CallbacksController) {}
