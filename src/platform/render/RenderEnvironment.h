#pragma once
// Scene-wide lighting, sky and fog.
#include "platform/core/Component.h"
#include "platform/render/RenderFrame.h"

namespace eng {

class RenderEnvironment : public Component {
public:
    ~RenderEnvironment() override;
    void onEnable() override;
    void onDisable() override;

    // Euler degrees turning +z into the direction the sunlight travels: the
    // default falls at 50 degrees from the -z side, a little from +x.
    Vec3 sunAngles{50, 330, 0};
    Color sunColor = Color(1.0f, 0.96f, 0.88f);
    float sunIntensity = 1.0f;
    Color ambientColor = Color(0.35f, 0.37f, 0.42f);
    Color skyColor = Color::rgb8(178, 204, 230);  // plain sky, and the screen clear colour
    bool skyGradient = false;
    Color skyZenith = Color::rgb8(84, 132, 196);
    Color skyHorizon = Color::rgb8(178, 204, 230);
    Color skyGround = Color::rgb8(120, 124, 120);
    bool fog = false;
    Color fogColor = Color::rgb8(178, 204, 230);
    float fogStart = 50.0f;
    float fogEnd = 400.0f;

    void applyTo(RenderFrame& frame) const;
    // The most recently enabled one still active, or null.
    static RenderEnvironment* active();
};

}  // namespace eng
