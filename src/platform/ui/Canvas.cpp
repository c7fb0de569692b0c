/*
 * Works out how canvas units map to pixels and in which order canvases are drawn. scale() is
 * computed afresh from the screen size and the fields, and size() and both point conversions rest
 * on it, so they agree with each other. Enabled canvases register themselves in a shared list,
 * from which drawOrder() picks the active roots and sorts them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiChanges.h"

namespace eng {

ENG_ENUM(CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});

ENG_COMPONENT(Canvas) {
    r.field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
}

namespace {

// Holds handles, not pointers, so a destroyed canvas shows up as an empty entry that can be
// dropped.
struct Registry {
    std::vector<Handle<Canvas>> enabled;
    uint64_t seq = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void Canvas::setScreenSize(int width, int height) {
    // At least 1, because scale() takes the logarithm of the size and a minimised window may
    // report 0.
    screenW_ = std::max(width, 1);
    screenH_ = std::max(height, 1);
}

float Canvas::scale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps the scale symmetric: half-way between 2x and 0.5x is 1x.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A phone held upright: only following the width keeps the whole layout on screen.
    if (screenH_ > screenW_) match = 0;
    float lw = std::log2(float(screenW_) / referenceResolution.x);
    float lh = std::log2(float(screenH_) / referenceResolution.y);
    // A 2560x720 screen on a 1280x720 reference has logs 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41. At 720x1280 the width alone counts and the scale is 0.5625.
    return std::exp2(lw + (lh - lw) * match);
}

Vec2 Canvas::size() const {
    float s = scale();
    return {float(screenW_) / s, float(screenH_) / s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const { return p * (1.0f / scale()); }
Vec2 Canvas::canvasToScreen(Vec2 p) const { return p * scale(); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

// Keeps walking after a hit, so the outermost canvas wins. The object itself is included; null
// means it is under no canvas.
Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

// Only reports bad settings and leaves the fields as they are; scale() substitutes its fallbacks
// on each call.
void Canvas::awake() {
    const std::string where = "Canvas on " + gameObject().path();
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && (referenceResolution.x <= 0 || referenceResolution.y <= 0))
        Log::warning(where + ": referenceResolution must be above 0, got [" + std::to_string(referenceResolution.x) +
                     ", " + std::to_string(referenceResolution.y) + "]; drawing at scale 1");
    if (scaleMode == CanvasScaleMode::ConstantPixelSize && scaleFactor <= 0)
        Log::warning(where + ": scaleFactor must be above 0, got " + std::to_string(scaleFactor) + "; drawing at scale 1");
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1)
        Log::warning(where + ": matchWidthOrHeight must be 0..1, got " + std::to_string(matchWidthOrHeight) +
                     "; clamped");
}

void Canvas::onEnable() {
    UiChanges::note();
    Registry& r = registry();
    // A fresh number on every enable puts a re-enabled canvas on top of others with the same
    // sortingOrder.
    enableSeq_ = ++r.seq;
    r.enabled.emplace_back(this);
}

void Canvas::onDisable() {
    UiChanges::note();
    std::erase_if(registry().enabled, [this](const Handle<Canvas>& h) { return !h || h.get() == this; });
}

// Running this again after a normal disable finds nothing left to remove from the list.
void Canvas::onDestroy() { onDisable(); }

std::vector<Canvas*> Canvas::drawOrder() {
    std::vector<Canvas*> out;
    std::erase_if(registry().enabled, [](const Handle<Canvas>& h) { return !h; });
    for (const Handle<Canvas>& h : registry().enabled)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Ascending, so the last canvas in the result is the topmost one.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSeq_ < b->enableSeq_;
    });
    return out;
}

}  // namespace eng
