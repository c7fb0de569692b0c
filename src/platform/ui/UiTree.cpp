/*
 * Flattens the active canvases into a list of graphics with their screen rectangles, in drawing
 * order. Each walk also records what the layout depended on, and rebuild compares those records
 * with the live objects and keeps the old list if they agree. Drawing and raycasting both read
 * this list, so its order decides what is on top in both.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiChanges.h"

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

// The hash depends on order as well as content, so moving a child among its siblings, which
// changes the drawing order, is noticed too.
uint64_t childrenOf(const GameObject& o) {
    uint64_t h = o.children().size();
    for (const GameObject* c : o.children()) h = h * 1000003u ^ reinterpret_cast<uintptr_t>(c);
    return h;
}

std::array<Vec2, 5> placementOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

}  // namespace

// Gives up at the first difference. Colours and texts are not compared, because appendOverlay
// reads them from the live graphics and they need no new layout.
bool UiTree::unchanged(int screenWidth, int screenHeight) const {
    if (!built_ || screenWidth != width_ || screenHeight != height_ || UiChanges::count() != changesSeen_) return false;
    for (const SeenCanvas& c : canvases_) {
        const Canvas* canvas = c.canvas.get();
        // Canvas settings are plain values, so a new sorting order or scale is found by comparing
        // with the recorded ones.
        if (!canvas || canvas->sortingOrder != c.sortingOrder || canvas->scale() != c.scale) return false;
    }
    for (const Seen& s : seen_) {
        const GameObject* o = s.object.get();
        if (!o || !o->activeInHierarchy() || o->parent() != s.parent || childrenOf(*o) != s.children) return false;
        const Vec3 ls = o->transform().localScale();
        if (ls.x != s.scale.x || ls.y != s.scale.y) return false;
        if (!s.hasRect) continue;
        const RectTransform* rt = s.rect.get();
        if (!rt || rt->destroyPending() || placementOf(*rt) != s.placement) return false;
    }
    // Destruction is applied later in the frame; the old walk skipped a graphic from the request on.
    for (const UiNode& n : nodes_)
        if (const Graphic* g = n.graphic.get(); !g || g->destroyPending()) return false;
    return true;
}

void UiTree::rebuild(int screenWidth, int screenHeight) {
    if (unchanged(screenWidth, screenHeight)) {
        // Whether a button is interactable is a plain field: its tint is kept up here.
        for (const Handle<Button>& b : buttons_)
            if (Button* button = b.get()) button->refreshTint();
        return;
    }
    ++rebuilds_;
    built_ = true;
    // Read before the walk, so a change noted while walking makes the next call rebuild again.
    changesSeen_ = UiChanges::count();
    width_ = screenWidth;
    height_ = screenHeight;
    nodes_.clear();
    seen_.clear();
    canvases_.clear();
    buttons_.clear();
    for (Canvas* c : Canvas::drawOrder()) {
        c->setScreenSize(screenWidth, screenHeight);
        canvases_.push_back({Handle<Canvas>(c), c->sortingOrder, c->scale()});
        walk(c->gameObject(), c->canvasRect(), *c, c->scale(), true);
    }
}

// Adds an object's own graphics before those of its children, and earlier siblings before later
// ones, so later nodes lie on top. The shrink factor gathers the scales of the ancestors on the
// way down.
void UiTree::walk(GameObject& object, const UiRect& parent, Canvas& canvas, float s, bool isCanvasRoot, float shrink) {
    if (!object.activeInHierarchy()) return;
    UiRect r = parent;
    const Vec3 ls = object.transform().localScale();
    Seen seen{Handle<GameObject>(&object), object.parent(), childrenOf(object), {ls.x, ls.y}, false, {}, {}};
    if (!isCanvasRoot) {
        // An object without a RectTransform fills its parent's rectangle and scales about the
        // centre.
        Vec2 pivot{0.5f, 0.5f};
        for (auto& comp : object.components())
            if (!comp->destroyPending() && kindsOf(*comp).rect) {
                auto* rt = static_cast<RectTransform*>(comp.get());
                r = rt->placeIn(parent);
                pivot = rt->pivot;
                seen.hasRect = true;
                seen.rect = rt;
                seen.placement = placementOf(*rt);
                // The first RectTransform not about to be destroyed decides the placement.
                break;
            }
        // A scaled element (a pop-up growing in) shrinks about its pivot, children and text with it.
        if (ls.x != 1 || ls.y != 1) {
            // Negative scales are cut to zero, so an element collapses instead of being mirrored.
            const float sx = std::max(0.0f, ls.x), sy = std::max(0.0f, ls.y);
            const float px = r.x + r.width * pivot.x, py = r.y + r.height * pivot.y;
            // With x 100, width 200, pivot 0.5 and scale 0.5, the pivot stays at 200, the left
            // edge moves to 150 and the width becomes 100.
            r = {px + (r.x - px) * sx, py + (r.y - py) * sy, r.width * sx, r.height * sy};
            // Sizes such as the font's take a single factor, so the smaller axis is used. The
            // rectangle already has its scale, and shrink only goes into the node's scale.
            shrink *= std::min(sx, sy);
        }
    }
    for (auto& comp : object.components()) {
        Component* c = comp.get();
        // Skipped components leave no record here; enabling a graphic later is caught through the
        // UiChanges count.
        if (c->destroyPending() || !c->enabled()) continue;
        Kinds k = kindsOf(*c);
        if (k.button) {
            auto* button = dynamic_cast<Button*>(c);
            button->refreshTint();
            buttons_.emplace_back(button);
        }
        if (k.graphic) {
            UiNode n;
            n.graphic = static_cast<Graphic*>(c);
            n.canvas = &canvas;
            n.scale = s * shrink;
            n.screen = {r.x * s, r.y * s, r.width * s, r.height * s};
            // Flips to the top-left origin of the overlay: on a screen 1080 high, a rectangle at y
            // 100 with height 50 has its top at 150 and gets overlay y 930.
            n.overlay = {n.screen.x, float(height_) - n.screen.yMax(), n.screen.width, n.screen.height};
            nodes_.push_back(n);
        }
    }
    seen_.push_back(std::move(seen));
    // Nothing in the walk changes the hierarchy, so the child list can be read directly.
    for (GameObject* child : object.children()) walk(*child, r, canvas, s, false, shrink);
}

void UiTree::appendOverlay(std::vector<OverlayItem>& out) const {
    // Handles are checked again because a graphic may have been disabled or destroyed since the
    // last rebuild.
    for (const UiNode& n : nodes_)
        if (Graphic* g = n.graphic.get(); g && g->isActiveAndEnabled()) g->appendOverlay(n.overlay, n.scale, out);
}

}  // namespace eng
