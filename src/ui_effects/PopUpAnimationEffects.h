#pragma once
// Entry and exit of an in-level pop-up: the elements grow in one after another
// over a fading-in background, and the entry ends by setting the game state.
// The routines run on whoever starts them (the HUD).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "state/GameEnums.h"

class PopUpAnimationEffects : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> PopUpObjects;
    eng::Handle<eng::GameObject> BG_panel;  // optional

    eng::Routine OnEntryAnimation(eGAME_STATE nextstat);
    eng::Routine OnExitAnimation();
    // The background fade's value, as the panel's alpha.
    void OnPanelFade(float value);
};
