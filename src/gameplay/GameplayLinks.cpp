#include "gameplay/GameplayLinks.h"

#include <set>
#include <string>

#include "platform/app/Log.h"

namespace {

ePassengerState& passengerStateValue() {
    static ePassengerState state = ePassengerState::None;
    return state;
}

// Some of these run every physics step; one line per missing step is enough.
void skipped(const char* owner, const char* step) {
    static std::set<std::string> told;
    std::string line = std::string("---- ") + owner + " not present: " + step + " skipped";
    if (told.insert(line).second) eng::Log::info(line);
}

}  // namespace

ePassengerState GameplayLinks::passengerState() { return passengerStateValue(); }
void GameplayLinks::setPassengerState(ePassengerState state) { passengerStateValue() = state; }

void GameplayLinks::signalLamp(eng::GameObject&, bool&) { skipped("TrafficSignalController", "signal lamp"); }
void GameplayLinks::signalLampOff() { skipped("UI_handlerScript", "deacivateSignal"); }
