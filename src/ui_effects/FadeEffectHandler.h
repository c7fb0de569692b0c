#pragma once
// Fades the image on its object to a set alpha every time the object is shown.
#include "platform/core/Component.h"
#include "ui_effects/EffectModes.h"

class FadeEffectHandler : public eng::Component {
public:
    eFADE_MODE _fademode = eFADE_MODE::FadeIn;
    float fadeAmount = 1;
    float fadeTime = 1;
    float fadeDelay = 0;

    void onEnable() override;
    void SetToDefaultValue();
    void RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount);
    void OnUpdateProcess(float _value);

private:
    float startAlpha() const { return _fademode == eFADE_MODE::fadeOut ? 1.0f : 0.0f; }
};
