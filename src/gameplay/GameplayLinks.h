#pragma once
// The driving rules' links to classes that later work owns: the passenger
// behaviour (PassengerScript), the traffic signals (TrafficSignalController),
// and the HUD controller's signal lamp. Each link names its
// owner. Until that class exists, a value link
// keeps the value here and a call link behaves as for an absent optional
// object: it logs, once, that the step was skipped.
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
    // UI_handlerScript deacivateSignal: both HUD signal lamps off.
    static void signalLampOff();
};
