#pragma once
// Placement of a UI object inside its parent's rectangle. Canvas space has its
// origin at the bottom-left corner with y up, in canvas units (reference
// resolution pixels); anchors 0,0 are the parent's bottom-left corner.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Canvas;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

    // Rectangle in canvas units, from the current parent chain and canvas size.
    UiRect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Same rectangle in drawable pixels (bottom-left origin).
    UiRect screenRect() const;
    // The root canvas this object draws on; null outside any canvas.
    Canvas* canvas() const;

    // Stretches over the whole parent.
    void stretchToParent();

    // The layout rule: where a rectangle with these settings sits inside `parent`.
    static UiRect place(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);
    UiRect placeIn(const UiRect& parent) const {
        return place(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    }
    // Rectangle in canvas units that `object` fills: its RectTransform placed in its
    // parent's, the whole canvas for a canvas, the parent's for an object without one.
    static UiRect rectOf(const GameObject& object);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
