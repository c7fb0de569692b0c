#include "platform/ui/UiTree.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {

struct Kinds {
    bool rect = false, graphic = false, button = false;
};

// A component's class info is that of its most derived class, so what it is
// can be worked out once per class instead of casting every component every frame.
Kinds kindsOf(Component& c) {
    static std::unordered_map<const ClassInfo*, Kinds> cache;
    auto it = cache.find(&c.classInfo());
    if (it != cache.end()) return it->second;
    Kinds k{dynamic_cast<RectTransform*>(&c) != nullptr, dynamic_cast<Graphic*>(&c) != nullptr,
            dynamic_cast<Button*>(&c) != nullptr};
    cache.emplace(&c.classInfo(), k);
    return k;
}

}  // namespace

void UiTree::rebuild(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    nodes_.clear();
    for (Canvas* c : Canvas::drawOrder()) {
        c->setScreenSize(screenWidth, screenHeight);
        walk(c->gameObject(), c->canvasRect(), *c, c->scale(), true);
    }
}

void UiTree::walk(GameObject& object, const UiRect& parent, Canvas& canvas, float s, bool isCanvasRoot, float shrink) {
    if (!object.activeInHierarchy()) return;
    UiRect r = parent;
    if (!isCanvasRoot) {
        Vec2 pivot{0.5f, 0.5f};
        for (auto& comp : object.components())
            if (!comp->destroyPending() && kindsOf(*comp).rect) {
                auto* rt = static_cast<const RectTransform*>(comp.get());
                r = rt->placeIn(parent);
                pivot = rt->pivot;
                break;
            }
        // A scaled element (a pop-up growing in) shrinks about its pivot, children and text with it.
        const Vec3 ls = object.transform().localScale();
        if (ls.x != 1 || ls.y != 1) {
            const float sx = std::max(0.0f, ls.x), sy = std::max(0.0f, ls.y);
            const float px = r.x + r.width * pivot.x, py = r.y + r.height * pivot.y;
            r = {px + (r.x - px) * sx, py + (r.y - py) * sy, r.width * sx, r.height * sy};
            shrink *= std::min(sx, sy);
        }
    }
    for (auto& comp : object.components()) {
        Component* c = comp.get();
        if (c->destroyPending() || !c->enabled()) continue;
        Kinds k = kindsOf(*c);
        if (k.button) dynamic_cast<Button*>(c)->refreshTint();
        if (k.graphic) {
            UiNode n;
            n.graphic = static_cast<Graphic*>(c);
            n.canvas = &canvas;
            n.scale = s * shrink;
            n.screen = {r.x * s, r.y * s, r.width * s, r.height * s};
            n.overlay = {n.screen.x, float(height_) - n.screen.yMax(), n.screen.width, n.screen.height};
            nodes_.push_back(n);
        }
    }
    // Nothing in the walk changes the hierarchy, so the child list can be read directly.
    for (GameObject* child : object.children()) walk(*child, r, canvas, s, false, shrink);
}

void UiTree::appendOverlay(std::vector<OverlayItem>& out) const {
    for (const UiNode& n : nodes_)
        if (Graphic* g = n.graphic.get(); g && g->isActiveAndEnabled()) g->appendOverlay(n.overlay, n.scale, out);
}

}  // namespace eng
