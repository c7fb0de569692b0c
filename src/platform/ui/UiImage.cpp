/*
 * Describes a sprite or plain rectangle, with an optional partial fill, as one overlay item, and
 * registers the component's fields on top of those of Graphic.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace eng {

ENG_ENUM(FillMethod, {"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3});
ENG_ENUM(FillOrigin, {"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3});

// Registered by hand: scene files call it "Image", which the pixel-buffer class already is in C++.
static void engRegisterUiImage(ClassBuilder<UiImage>& r) {
    r.base<Graphic>()
        .field("sprite", &UiImage::sprite)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("preserveAspect", &UiImage::preserveAspect);
}
// The lambda registers the class during static initialisation. The bool only gives it something to
// initialise, hence maybe_unused.
[[maybe_unused]] static const bool engRegisteredUiImage = [] {
    ClassBuilder<UiImage> builder("Image");
    engRegisterUiImage(builder);
    return true;
}();

void UiImage::appendOverlay(const OverlayRect& screen, float, std::vector<OverlayItem>& out) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // A fill of zero draws nothing, but without a fill method the amount is ignored and the whole
    // image is drawn.
    if (fillMethod != FillMethod::None && amount <= 0.0f) return;
    OverlayItem item;
    // Rect is used only when there is neither a sprite nor a fill; a plain coloured bar with a
    // fill goes out as an Image with an empty texture.
    item.kind = sprite.empty() && fillMethod == FillMethod::None ? OverlayItem::Kind::Rect : OverlayItem::Kind::Image;
    item.rect = screen;
    item.color = drawColor();
    item.texture = sprite;
    item.preserveAspect = preserveAspect;
    item.fill = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillAmount = amount;
    item.fillClockwise = fillClockwise;
    out.push_back(std::move(item));
}

}  // namespace eng
