#include "levels/FuelRule.h"

#include "levels/IngameManager.h"
#include "levels/LevelRunLinks.h"

void FuelRule::physicsStep(float throttle, float decreaseFuelAmount, bool& gameStarted) {
    const bool empty = LevelRunLinks::isOutOfFuel();
    if (throttle > 0 && !empty) {
        IngameManager::FuelAmount -= decreaseFuelAmount;
        gameStarted = true;
    } else if (gameStarted && !empty) {
        // Idling burns an eighth.
        IngameManager::FuelAmount -= decreaseFuelAmount * 0.125f;
    } else {
        return;
    }
    if (IngameManager* run = IngameManager::Instance.get()) run->CheckFuel(IngameManager::FuelAmount / 100);
}
