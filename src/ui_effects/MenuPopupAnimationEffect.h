#pragma once
// Entry and exit of a menu pop-up: slower than the in-level one, and it ends by
// setting the menu state.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "state/GameEnums.h"

class MenuPopupAnimationEffect : public eng::Component {
public:
    eng::Handle<eng::GameObject> go_BGpanel;  // optional
    std::vector<eng::Handle<eng::GameObject>> PouUpobjects;

    eng::Routine OnEntryAnimation(eMENU_STATE Nextstats);
    eng::Routine OnExitAnimation();
    void OnPanelFade(float value);
};
