#pragma once
// The boot scene's way on to the menu entry scene (build index 1) on its first
// frame, while the boot scene holds no services hub to open it.
#include "platform/core/Component.h"

class BootSceneOpener : public eng::Component {
public:
    static constexpr int kMenuEntryScene = 1;

    void start() override;
};
