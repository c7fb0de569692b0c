#pragma once
// Fuel use of the player's truck, run in its vehicle controller's physics step
// after the engine speed is known.
namespace eng {
class VehicleController;
}

class FuelRule {
public:
    FuelRule() = delete;

    // Hooks the rule into the truck's physics step.
    static void attach(eng::VehicleController& truck);

    // throttle: this step's throttle input. decreaseFuelAmount and gameStarted
    // are the controller's own fields; gameStarted is set by the first throttle.
    static void physicsStep(float throttle, float decreaseFuelAmount, bool& gameStarted);
};
