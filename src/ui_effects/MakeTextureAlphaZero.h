#pragma once
// Fades an image from opaque to clear once, shortly after it appears.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"

class MakeTextureAlphaZero : public eng::Component {
public:
    eng::Handle<eng::UiImage> mImg_FadeImage;
    float mf_fadeSpeed = 2;  // seconds
    float mf_fadeDelay = 0;

    void start() override { FadeSprite(); }
    void FadeSprite();
    void FadeOut(float _fadeValue);
};
