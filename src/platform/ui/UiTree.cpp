#include "platform/ui/UiTree.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

void UiTree::rebuild(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    nodes_.clear();
    for (Canvas* c : Canvas::drawOrder()) {
        c->setScreenSize(screenWidth, screenHeight);
        walk(c->gameObject(), c->canvasRect(), *c, true);
    }
}

void UiTree::walk(GameObject& object, const UiRect& parent, Canvas& canvas, bool isCanvasRoot) {
    if (!object.activeInHierarchy()) return;
    UiRect r = parent;
    if (!isCanvasRoot)
        if (const RectTransform* rt = object.getComponent<RectTransform>()) r = rt->placeIn(parent);
    const float s = canvas.scale();
    for (auto& comp : object.components()) {
        Component* c = comp.get();
        if (c->destroyPending() || !c->enabled()) continue;
        if (auto* b = dynamic_cast<Button*>(c)) b->refreshTint();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            UiNode n;
            n.graphic = g;
            n.canvas = &canvas;
            n.scale = s;
            n.screen = {r.x * s, r.y * s, r.width * s, r.height * s};
            n.overlay = {n.screen.x, float(height_) - n.screen.yMax(), n.screen.width, n.screen.height};
            nodes_.push_back(n);
        }
    }
    // Children from a snapshot: refreshing a tint never changes the tree, but be safe.
    std::vector<Handle<GameObject>> kids(object.children().begin(), object.children().end());
    for (auto& k : kids)
        if (GameObject* child = k.get()) walk(*child, r, canvas, false);
}

void UiTree::appendOverlay(std::vector<OverlayItem>& out) const {
    for (const UiNode& n : nodes_)
        if (Graphic* g = n.graphic.get(); g && g->isActiveAndEnabled()) g->appendOverlay(n.overlay, n.scale, out);
}

}  // namespace eng
