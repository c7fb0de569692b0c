#pragma once
// The first start of the game switches to full screen, a second after the
// window came up windowed; later starts keep whatever the player chose.
#include "platform/core/Component.h"

class FullScreenController : public eng::Component {
public:
    void awake() override;
    void ShowFullScreen();
};
