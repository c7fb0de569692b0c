/*
 * Runs one value tween from 1 down to 0 on the component's own object and writes each step into
 * the image's alpha. The tween names its callback as a string, so "FadeOut" there has to match the
 * name registered at the end.
 */
#include "ui_effects/MakeTextureAlphaZero.h"

#include "platform/tween/Tween.h"

void MakeTextureAlphaZero::FadeSprite() {
    eng::Tween::valueTo(&gameObject(), {{"from", 1.0f},
                                        {"to", 0.0f},
                                        {"time", mf_fadeSpeed},
                                        {"delay", mf_fadeDelay},
                                        {"onupdate", "FadeOut"}});
}

void MakeTextureAlphaZero::FadeOut(float _fadeValue) {
    // With no image the step is dropped; red, green and blue stay as they were.
    if (eng::UiImage* img = mImg_FadeImage.get()) img->color.a = _fadeValue;
}

ENG_COMPONENT(MakeTextureAlphaZero) {
    r.field("mImg_FadeImage", &MakeTextureAlphaZero::mImg_FadeImage)
        .field("mf_fadeSpeed", &MakeTextureAlphaZero::mf_fadeSpeed)
        .field("mf_fadeDelay", &MakeTextureAlphaZero::mf_fadeDelay)
        .method("FadeSprite", &MakeTextureAlphaZero::FadeSprite)
        .method("FadeOut", &MakeTextureAlphaZero::FadeOut);
}
