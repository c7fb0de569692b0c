#include "state/StoreManager.h"

#include <algorithm>
#include <limits>

#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"

namespace {

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void StoreManager::init() {
    eng::Preferences& prefs = eng::Preferences::instance();
    if (!prefs.hasKey(KEY_COINS)) {
        prefs.setInt(KEY_COINS, 0);
        return;
    }
    // A balance stored as text or float (a hand-edited file) would read as the
    // fallback 1 forever; start the wallet over instead of inventing a coin.
    if (prefs.getInt(KEY_COINS, 0) != prefs.getInt(KEY_COINS, 1)) {
        eng::Log::warning("StoreManager: preference \"" + KEY_COINS + "\" does not hold a whole number; wallet reset to 0");
        prefs.setInt(KEY_COINS, 0);
    }
}

int32_t StoreManager::GET_COINS() {
    init();
    return eng::Preferences::instance().getInt(KEY_COINS, 1);
}

void StoreManager::SET_COINS(int32_t coins) { eng::Preferences::instance().setInt(KEY_COINS, coins); }

void StoreManager::ADDCOINS(int32_t coins) {
    // Saturate rather than wrap: a wrapped balance would turn a rich wallet empty.
    SET_COINS(saturate(static_cast<int64_t>(GET_COINS()) + coins));
}

bool StoreManager::CHECK_AND_DEDUCTCOINS(int32_t coins) {
    const int32_t balance = GET_COINS();
    if (balance < coins) return false;
    SET_COINS(saturate(static_cast<int64_t>(balance) - coins));
    return true;
}

ENG_COMPONENT(StoreManager) {}
