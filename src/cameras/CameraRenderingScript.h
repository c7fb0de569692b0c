#pragma once
// Draws small scenery on the upper layers only near the camera.
#include "platform/core/Component.h"

class CameraRenderingScript : public eng::Component {
public:
    void start() override;
};
