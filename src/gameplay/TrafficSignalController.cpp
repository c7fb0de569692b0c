/*
 * Starts one of two endless routines, chosen once by signal type: a yellow blink or a red and
 * green cycle. In the cycle Mypos holds the phase now showing, which red() reports, and also
 * selects the next one. Lamps with empty handles are passed over.
 */
#include "gameplay/TrafficSignalController.h"

#include <string>

#include "platform/app/Log.h"

void TrafficSignalController::start() { LIghtningFunction(); }

void TrafficSignalController::LIghtningFunction() {
    if (eSignalTypeState.eSignalType == Signals::Yellow)
        startRoutine(YellowLight(), "YellowLight");
    else
        startRoutine(TrafficSingal(miLightTimer), "TrafficSingal");
}

void TrafficSignalController::setLamp(const eng::Handle<eng::GameObject>& lamp, bool on) {
    if (eng::GameObject* o = lamp.get()) o->setActive(on);
}

eng::Routine TrafficSignalController::TrafficSingal(float mfTime) {
    // Written as a negation so that NaN is caught along with 0 and negative times.
    if (!(mfTime > 0)) {
        // A zero phase would switch every frame; a second is still a signal a driver can read.
        eng::Log::warning("TrafficSignalController on " + gameObject().path() + ": miLightTimer is " +
                          std::to_string(mfTime) + "; using 1 second phases");
        mfTime = 1;
    }
    for (;;) {
        setLamp(_goYellowLight, false);
        // The phase flips before the first wait: an authored 0 shows red at once for miLightTimer
        // seconds, and an authored 1 shows green. With other values the red and green lamps stay
        // as they were.
        if (Mypos == 0) {
            Mypos = 1;
            setLamp(_goRedLight, true);
            setLamp(_goGreenLight, false);
            setLamp(_goCrossLIne, true);
        } else if (Mypos == 1) {
            Mypos = 0;
            setLamp(_goRedLight, false);
            setLamp(_goGreenLight, true);
            setLamp(_goCrossLIne, false);
        }
        setLamp(_goYellowLight, false);
        co_await eng::WaitSeconds{mfTime};
    }
}

eng::Routine TrafficSignalController::YellowLight() {
    bool on = false;
    for (;;) {
        // Waiting comes first, so the lamps keep their authored look for half a second; yellow
        // then goes off at 0.5 seconds, on at 1.0 and off at 1.5. Mypos and the stop line are not
        // touched here.
        co_await eng::WaitSeconds{0.5f};
        setLamp(_goYellowLight, on);
        setLamp(_goRedLight, false);
        setLamp(_goGreenLight, false);
        on = !on;
    }
}

ENG_COMPONENT(TrafficSignalController) {
    r.field("Mypos", &TrafficSignalController::Mypos)
        .field("eSignalTypeState", &TrafficSignalController::eSignalTypeState)
        .field("_goRedLight", &TrafficSignalController::_goRedLight)
        .field("_goYellowLight", &TrafficSignalController::_goYellowLight)
        .field("_goGreenLight", &TrafficSignalController::_goGreenLight)
        .field("_goCrossLIne", &TrafficSignalController::_goCrossLIne)
        .field("miLightTimer", &TrafficSignalController::miLightTimer)
        .method("LIghtningFunction", &TrafficSignalController::LIghtningFunction);
}
