#pragma once
// Press feedback of a button: the click sound and a short shrink and return.
// The button's own click is not delayed by it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiImage.h"

class ButtonClickAnimation : public eng::Component, public eng::PointerHandler {
public:
    eng::Handle<eng::UiImage> _img;

    void start() override;
    void onDisable() override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override {}
};
