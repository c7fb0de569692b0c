/*
 * Works out where a UI object sits from its anchors, pivot, offset and size. rectOf climbs the
 * parents up to a root canvas or the top of the hierarchy, then places each RectTransform on the
 * way back down. Nothing is cached, so each query repeats the climb, and local scale is left out
 * here, unlike in the UiTree walk.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChanges.h"

namespace eng {

ENG_COMPONENT(RectTransform) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// With a parent 800 wide at x 0, both anchors and the pivot at 0.5, offset 10 and size 100, the
// anchors meet at 400, the pivot lands at 410 and the left edge at 360.
UiRect RectTransform::place(const UiRect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 sizeDelta) {
    float minX = parent.x + parent.width * aMin.x;
    float minY = parent.y + parent.height * aMin.y;
    float maxX = parent.x + parent.width * aMax.x;
    float maxY = parent.y + parent.height * aMax.y;
    UiRect r;
    r.width = maxX - minX + sizeDelta.x;
    r.height = maxY - minY + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + pos.x;
    float pivotY = minY + (maxY - minY) * pivot.y + pos.y;
    r.x = pivotX - r.width * pivot.x;
    r.y = pivotY - r.height * pivot.y;
    return r;
}

UiRect RectTransform::rectOf(const GameObject& object) {
    // A nested canvas is not a root, so it is placed in its parent like any other object.
    if (Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) return c->canvasRect();
    UiRect parent;
    if (object.parent()) {
        parent = rectOf(*object.parent());
    } else {
        // Outside any canvas the parent space is the reference screen.
        parent = {0, 0, Canvas::kDefaultReference.x, Canvas::kDefaultReference.y};
    }
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->placeIn(parent);
    return parent;
}

UiRect RectTransform::rect() const { return rectOf(gameObject()); }

Canvas* RectTransform::canvas() const { return Canvas::rootOf(gameObject()); }

UiRect RectTransform::screenRect() const {
    UiRect r = rect();
    Canvas* c = canvas();
    float s = c ? c->scale() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// The pivot can stay as it is, since it cancels out of the position while offset and size delta
// are zero.
void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::onEnable() { UiChanges::note(); }
void RectTransform::onDisable() { UiChanges::note(); }

}  // namespace eng
