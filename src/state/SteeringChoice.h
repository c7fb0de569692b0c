#pragma once
// The player's on-screen steering mode (0 wheel, 1 buttons, 2 tilt), kept in
// the preferences so the next level starts with it.
namespace eng {
class VehicleController;
}

class SteeringChoice {
public:
    SteeringChoice() = delete;

    static int saved();
    // The next mode after the truck's, given to the truck and saved.
    static int next(eng::VehicleController* truck);
};
