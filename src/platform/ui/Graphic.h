#pragma once
// Base of everything the UI draws. Besides its authored colour a graphic has a
// tint (buttons) and an alpha multiplier (cross-fades) that both fade over time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Fades the alpha multiplier from its current value to `alpha` (0..1) over
    // `duration` seconds of game time, or of real time with ignoreTimeScale.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the tint (multiplied into the colour) the same way.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale);
    float alphaMultiplier() const { return alpha_.value; }
    Color tint() const { return tint_.value; }
    bool fading() const { return alpha_.active || tint_.active; }
    // Colour as drawn: colour times tint, alpha times the fade multiplier.
    Color drawColor() const;

    // Adds this graphic's overlay items for `screen` (drawable pixels, top-left
    // origin). `scale` is the canvas scale, for sizes authored in canvas units.
    virtual void appendOverlay(const OverlayRect& screen, float scale, std::vector<OverlayItem>& out) const = 0;

    // Advances every running fade; the UI module calls it once per frame.
    static void tickFades(float deltaTime, float unscaledDeltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    template <class V>
    struct Fade {
        V value{};
        V from{}, to{};
        float elapsed = 0, duration = 0;
        bool ignoreTimeScale = false;
        bool active = false;
    };
    void startFade();
    template <class V>
    static bool advance(Fade<V>& f, float dt, float unscaledDt);

    Fade<float> alpha_{1.0f, 1.0f, 1.0f};
    Fade<Color> tint_{Color::white(), Color::white(), Color::white()};
};

}  // namespace eng
