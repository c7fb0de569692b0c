#pragma once
// Fuel use of the player's truck, run in its vehicle controller's physics step
// after the engine speed is known.
class FuelRule {
public:
    FuelRule() = delete;

    // throttle: this step's throttle input. decreaseFuelAmount and gameStarted
    // are the controller's own fields; gameStarted is set by the first throttle.
    static void physicsStep(float throttle, float decreaseFuelAmount, bool& gameStarted);
};
