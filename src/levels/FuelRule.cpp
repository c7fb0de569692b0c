#include "levels/FuelRule.h"

#include "levels/IngameManager.h"
#include "levels/LevelRunLinks.h"
#include "platform/physics/VehicleController.h"

void FuelRule::attach(eng::VehicleController& truck) {
    truck.onEngineStep = [](eng::VehicleController& v) {
        // A locked truck ignores its pedal, so the pedal burns nothing either.
        const float throttle = v.controlEnabled ? v.input.throttle : 0.0f;
        physicsStep(throttle, v.DecreaseFuelAmount, v.gameStarted);
    };
}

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
