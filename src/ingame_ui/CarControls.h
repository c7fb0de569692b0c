#pragma once
// The on-screen driving controls (the HUD's go_CarControls): gives the truck the
// player's saved steering mode and shows the steering controls of the mode in
// use (buttons, wheel or tilt) beside the pedals.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace eng {
class VehicleController;
}

class CarControls : public eng::Component {
public:
    eng::Handle<eng::GameObject> steerButtons;
    eng::Handle<eng::GameObject> steeringWheel;
    eng::Handle<eng::GameObject> tiltGauge;
    eng::Handle<eng::GameObject> tiltMarker;  // moves along the gauge with the tilt
    eng::Handle<eng::Text> modeLabel;         // optional: names the mode in use
    float tiltGaugeHalfWidth = 150;

    void start() override;
    void update() override;

    static const char* modeName(int mode);

private:
    eng::VehicleController* truck();
    void applySaved();

    eng::Handle<eng::VehicleController> truck_;
    bool applied_ = false;
};
