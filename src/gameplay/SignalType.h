#pragma once
// The kind of a traffic signal: only Yellow is told apart (it blinks); every other
// value cycles red and green.
#include "state/GameEnums.h"

struct SignalType {
    Signals eSignalType = Signals::None;
};
