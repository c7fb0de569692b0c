#pragma once
// Slides its element into place from one side every time it is shown; runs in
// real time, so it plays on a paused game too.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "ui_effects/EffectModes.h"

class MoveEffectHandler : public eng::Component {
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0;
    float moveDelay = 0;
    float defaultValue = 1000;
    eng::Vec3 _InitialPosition{0, 0, 0};  // (0, 0, 0): not recorded yet

    void onEnable() override;
};
