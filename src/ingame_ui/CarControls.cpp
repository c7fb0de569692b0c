/*
 * Hands the saved steering mode to each truck once, then follows the mode the truck itself
 * reports. A mode changed on the truck later is therefore shown, not overwritten. The three
 * control groups are switched every frame so that at most one is active.
 */
#include "ingame_ui/CarControls.h"

#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/RectTransform.h"
#include "state/SteeringChoice.h"

const char* CarControls::modeName(int mode) {
    switch (mode) {
        case 0: return "WHEEL";
        case 1: return "BUTTONS";
        case 2: return "TILT";
    }
    return "";
}

// Searches again when the cached truck is gone or inactive. Clearing applied_ makes applySaved
// give the saved mode to whatever is found next.
eng::VehicleController* CarControls::truck() {
    if (!truck_ || !truck_->gameObject().activeInHierarchy()) {
        eng::GameObject* t = world().findWithTag("Player");
        truck_ = t ? t->getComponent<eng::VehicleController>() : nullptr;
        applied_ = false;
    }
    return truck_.get();
}

void CarControls::applySaved() {
    // truck() has to run before applied_ is read, because it may clear it.
    if (eng::VehicleController* v = truck(); v && !applied_) {
        v->setSteeringMode(SteeringChoice::saved());
        applied_ = true;
    }
}

void CarControls::start() { applySaved(); }

void CarControls::update() {
    applySaved();
    eng::VehicleController* v = truck();
    // Until a truck exists, the saved mode decides which controls show.
    const int mode = v ? int(v->steeringMode) : SteeringChoice::saved();
    auto show = [](eng::Handle<eng::GameObject>& o, bool on) {
        if (o && o->activeSelf() != on) o->setActive(on);
    };
    show(steeringWheel, mode == 0);
    show(steerButtons, mode == 1);
    show(tiltGauge, mode == 2);
    if (modeLabel) modeLabel->text = std::string("STEERING: ") + modeName(mode);
    // The offset scales with the steering value: at the default half width of 150, a value of -0.5
    // puts the marker at -75.
    if (mode == 2 && tiltMarker && v)
        if (auto* rt = tiltMarker->getComponent<eng::RectTransform>())
            rt->anchoredPosition.x = v->steering() * tiltGaugeHalfWidth;
}

ENG_COMPONENT(CarControls) {
    r.field("steerButtons", &CarControls::steerButtons)
        .field("steeringWheel", &CarControls::steeringWheel)
        .field("tiltGauge", &CarControls::tiltGauge)
        .field("tiltMarker", &CarControls::tiltMarker)
        .field("modeLabel", &CarControls::modeLabel)
        .field("tiltGaugeHalfWidth", &CarControls::tiltGaugeHalfWidth);
}
