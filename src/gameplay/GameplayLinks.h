#pragma once
// Stand-ins for owners that later work builds: the passenger behaviour
// (PassengerScript) and the traffic signals (TrafficSignalController). A value
// is kept here until its owner holds it; a call behaves as the owner's absent
// instance would.
#include "state/GameEnums.h"

namespace eng {
class GameObject;
}

class GameplayLinks {
public:
    GameplayLinks() = delete;

    // PassengerScript::mPassengerstate: starts None, never reset between levels.
    static ePassengerState passengerState();
    static void setPassengerState(ePassengerState state);

    // Part of the signal rule: the TrafficSignalController among the trigger's
    // ancestors decides the lamp; mbSignal is the truck's flag. Nothing happens
    // while no such controller exists.
    static void signalLamp(eng::GameObject& trigger, bool& mbSignal);
};
