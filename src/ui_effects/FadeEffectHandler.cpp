/*
 * Fades the image on its object each time the component is enabled: it sets the starting alpha,
 * then runs a linear tween that feeds each new alpha to OnUpdateProcess.
 */
#include "ui_effects/FadeEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

void FadeEffectHandler::onEnable() {
    // Ends a tween left from an earlier enable, which would otherwise write the same alpha as the
    // new one.
    eng::Tween::stop(&gameObject());
    // Applied before the tween is requested, so the image already has its starting alpha while
    // fadeDelay runs.
    SetToDefaultValue();
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::SetToDefaultValue() { OnUpdateProcess(startAlpha()); }

void FadeEffectHandler::RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount) {
    eng::Tween::valueTo(&gameObject(), {{"from", startAlpha()},
                                        {"to", _fd_Amount},
                                        {"time", _fd_time},
                                        {"delay", _fd_delay},
                                        {"easetype", "linear"},
                                        {"onupdate", "OnUpdateProcess"}});
}

void FadeEffectHandler::OnUpdateProcess(float _value) {
    // Without an image on the object the value is dropped.
    if (auto* img = getComponent<eng::UiImage>()) img->color.a = _value;
}

ENG_COMPONENT(FadeEffectHandler) {
    r.field("_fademode", &FadeEffectHandler::_fademode)
        .field("fadeAmount", &FadeEffectHandler::fadeAmount)
        .field("fadeTime", &FadeEffectHandler::fadeTime)
        .field("fadeDelay", &FadeEffectHandler::fadeDelay)
        .method("SetToDefaultValue", &FadeEffectHandler::SetToDefaultValue)
        .method("OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess);
}
