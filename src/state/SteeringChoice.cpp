/*
 * Reads, advances and stores the steering mode, giving truck and preferences the same value.
 */
#include "state/SteeringChoice.h"

#include "platform/physics/VehicleController.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"

int SteeringChoice::saved() {
    const int m = eng::Preferences::instance().getInt(PrefKeys::SteeringMode.name, PrefKeys::SteeringMode.absent);
    // A stored number outside 0 to 2, say 7, reads as 1.
    return m >= 0 && m <= 2 ? m : PrefKeys::SteeringMode.absent;
}

int SteeringChoice::next(eng::VehicleController* truck) {
    // From 2 the step gives (2 + 1) % 3 = 0; without a truck the saved mode is advanced.
    const int mode = ((truck ? int(truck->steeringMode) : saved()) + 1) % 3;
    if (truck) truck->setSteeringMode(mode);
    eng::Preferences::instance().setInt(PrefKeys::SteeringMode.name, mode);
    return mode;
}
