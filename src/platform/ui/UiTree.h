#pragma once
// One pass over every enabled canvas: lays out the rectangles and lists the
// graphics to draw, bottom first. Drawing and pointer routing both read it.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

struct UiNode {
    Handle<Graphic> graphic;
    Canvas* canvas = nullptr;
    UiRect screen;          // drawable pixels, bottom-left origin (pointer space)
    OverlayRect overlay;    // drawable pixels, top-left origin (overlay space)
    float scale = 1;        // the canvas scale, times any scaling of the object and its parents
};

class UiTree {
public:
    // Sets every canvas to the drawable size and rebuilds the list.
    void rebuild(int screenWidth, int screenHeight);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void appendOverlay(std::vector<OverlayItem>& out) const;

private:
    void walk(GameObject& object, const UiRect& parent, Canvas& canvas, float scale, bool isCanvasRoot,
              float shrink = 1);

    std::vector<UiNode> nodes_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
