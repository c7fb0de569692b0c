/*
 * Holds the one passenger state in a function-local static built on first use; signalLamp only
 * reports a skipped step and leaves both arguments untouched.
 */
#include "gameplay/GameplayLinks.h"

#include "state/WhenPresent.h"

namespace {

ePassengerState& passengerStateValue() {
    static ePassengerState state = ePassengerState::None;
    return state;
}

}  // namespace

ePassengerState GameplayLinks::passengerState() { return passengerStateValue(); }
void GameplayLinks::setPassengerState(ePassengerState state) { passengerStateValue() = state; }

void GameplayLinks::signalLamp(eng::GameObject&, bool&) { WhenPresent::skipped("TrafficSignalController", "signal lamp"); }
