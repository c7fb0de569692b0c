#pragma once
// A sprite or a plain coloured rectangle, optionally filled part-way (health
// bars, radial timers). Authored in scene files as "Image".
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

class UiImage : public Graphic {
public:
    std::string sprite;  // path under assets/; empty draws the plain colour
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;

    void appendOverlay(const OverlayRect& screen, float scale, std::vector<OverlayItem>& out) const override;
};

}  // namespace eng
