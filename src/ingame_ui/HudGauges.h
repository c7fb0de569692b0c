#pragma once
// What a driver reads at a glance: speed, gear, cargo still on board, and where
// the current objective lies when it is off screen.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace eng {
class VehicleController;
}

class HudGauges : public eng::Component {
public:
    eng::Handle<eng::Text> speedText;
    eng::Handle<eng::Text> gearText;
    eng::Handle<eng::Text> cargoText;
    eng::Handle<eng::GameObject> objectiveMarker;  // shown while the objective is off screen
    eng::Handle<eng::Text> objectiveText;           // which way to turn, and how far

    void update() override;

    // The nearest open objective place under the level root; null when none.
    static eng::GameObject* objectiveNear(eng::GameObject& levelRoot, eng::Vec3 from);

private:
    void placeMarker(eng::GameObject* truck);
};
