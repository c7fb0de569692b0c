#pragma once
// One pass over every enabled canvas: lays out the rectangles and lists the
// graphics to draw, bottom first. Drawing and pointer routing both read it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Button;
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
    // Sets every canvas to the drawable size and rebuilds the list, when anything it was
    // built from has changed: the drawable size, a UI component come or gone (UiChanges),
    // or a walked object's parent, children, scale, placement or canvas settings.
    void rebuild(int screenWidth, int screenHeight);
    // How often the list was really rebuilt.
    uint64_t rebuildCount() const { return rebuilds_; }
    const std::vector<UiNode>& nodes() const { return nodes_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void appendOverlay(std::vector<OverlayItem>& out) const;

private:
    // One walked object as it stood when the list was built.
    struct Seen {
        Handle<GameObject> object;
        const GameObject* parent = nullptr;
        uint64_t children = 0;  // the child list, in order, folded into one number
        Vec2 scale;
        bool hasRect = false;
        Handle<RectTransform> rect;
        std::array<Vec2, 5> placement{};  // anchors, pivot, position and size delta
    };
    struct SeenCanvas {
        Handle<Canvas> canvas;
        int32_t sortingOrder = 0;
        float scale = 1;
    };
    bool unchanged(int screenWidth, int screenHeight) const;
    void walk(GameObject& object, const UiRect& parent, Canvas& canvas, float scale, bool isCanvasRoot,
              float shrink = 1);

    std::vector<UiNode> nodes_;
    std::vector<Seen> seen_;
    std::vector<SeenCanvas> canvases_;
    std::vector<Handle<Button>> buttons_;
    uint64_t changesSeen_ = 0;
    uint64_t rebuilds_ = 0;
    bool built_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
