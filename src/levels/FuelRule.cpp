/*
 * Burns the truck's fuel in each physics step and hands the new level to IngameManager, which
 * moves the gauge and notices an empty tank.
 */
#include "levels/FuelRule.h"

#include "levels/IngameManager.h"
#include "platform/physics/VehicleController.h"
#include "state/WhenPresent.h"

void FuelRule::attach(eng::VehicleController& truck) {
    truck.onEngineStep = [](eng::VehicleController& v) {
        // A locked truck ignores its pedal, so the pedal burns nothing either.
        const float throttle = v.controlEnabled ? v.input.throttle : 0.0f;
        physicsStep(throttle, v.DecreaseFuelAmount, v.gameStarted);
    };
}

void FuelRule::physicsStep(float throttle, float decreaseFuelAmount, bool& gameStarted) {
    const bool empty = IngameManager::isoutofFuel;
    if (throttle > 0 && !empty) {
        IngameManager::FuelAmount -= decreaseFuelAmount;
        gameStarted = true;
    } else if (gameStarted && !empty) {
        // Idling burns an eighth.
        IngameManager::FuelAmount -= decreaseFuelAmount * 0.125f;
    } else {
        // Before the first throttle, or once isoutofFuel is set, nothing burns and the gauge is
        // not checked.
        return;
    }
    // FuelAmount 50 is passed as 0.5.
    whenPresent(IngameManager::Instance, "CheckFuel", [](IngameManager& run) { run.CheckFuel(IngameManager::FuelAmount / 100); });
}
