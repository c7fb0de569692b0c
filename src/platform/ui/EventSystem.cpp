/*
 * Turns each frame's touches into pointer events on UI components. A press is raycast against the
 * tree, the hit is followed up to the nearest object with an enabled handler, and that object and
 * its accepting handlers are stored under the finger id. Later moves and the release go to those
 * stored handlers, not to whatever lies under the finger by then. Handlers may change the scene
 * while they run, so they are kept as handles and resolved again before a call.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {

PointerHandler* asHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

PointerEvent makeEvent(int id, const Touch* t, Vec2 press, GameObject* hit) {
    PointerEvent e;
    e.pointerId = id;
    if (t) {
        e.position = t->position;
        e.delta = t->deltaPosition;
        e.fromMouse = t->fromMouse;
    } else {
        e.position = press;
    }
    e.pressPosition = press;
    e.hit = hit;
    return e;
}

}  // namespace

std::vector<UiRaycastHit> EventSystem::raycastAll(const UiTree& tree, Vec2 screen) const {
    std::vector<UiRaycastHit> hits;
    const auto& nodes = tree.nodes();
    // Nodes are in drawing order, so going from last to first yields the topmost hit first. The
    // test comes before the decrement, so an empty tree ends the loop before any access.
    for (size_t i = nodes.size(); i-- > 0;) {
        Graphic* g = nodes[i].graphic.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !nodes[i].screen.contains(screen)) continue;
        hits.push_back({&g->gameObject(), g, nodes[i].canvas});
    }
    return hits;
}

GameObject* EventSystem::raycast(const UiTree& tree, Vec2 screen) const {
    auto hits = raycastAll(tree, screen);
    return hits.empty() ? nullptr : hits.front().object;
}

// Stops at the nearest object with an enabled handler even if that handler refuses pointers, so a
// button that is not interactable still takes the press instead of passing it to a parent. An
// object with a Canvas is itself checked before the climb ends there.
GameObject* EventSystem::handlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (auto& c : o->components())
            if (!c->destroyPending() && c->isActiveAndEnabled() && asHandler(c.get())) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

std::vector<Handle<Component>> EventSystem::acceptingHandlers(GameObject* object) {
    std::vector<Handle<Component>> out;
    if (!object) return out;
    for (auto& c : object->components())
        if (PointerHandler* h = asHandler(c.get()); h && !c->destroyPending() && c->isActiveAndEnabled() && h->acceptsPointer())
            out.emplace_back(c.get());
    return out;
}

// Ends a press whose entry has already been taken out of pointers_. With a null touch nothing is
// raycast, and the event reports the press position as its position.
void EventSystem::release(int id, Pointer& p, const UiTree& tree, const Touch* touch, bool click) {
    GameObject* hitNow = touch ? raycast(tree, touch->position) : nullptr;
    PointerEvent e = makeEvent(id, touch, p.pressPosition, hitNow);
    // Up goes to whoever took the down, even if it stopped accepting since.
    for (auto& h : p.receivers)
        if (Component* c = h.get()) asHandler(c)->onPointerUp(e);
    if (!click || !p.target) return;
    // Handler objects are compared, not raw hits, so a press on one child of a button and a
    // release on another child still make a click.
    GameObject* over = handlerObject(hitNow);
    if (over != p.target.get()) return;
    // The handlers are collected afresh, so one that stopped accepting during the press, or in its
    // own up event, gets no click.
    for (auto& h : acceptingHandlers(over))
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) asHandler(c)->onPointerClick(e);
}

void EventSystem::process(const UiTree& tree, const std::vector<Touch>& touches) {
    // Fingers that vanished without an end (focus loss, source reset) are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (const Touch& t : touches) present = present || t.fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        int id = it->first;
        // The entry leaves the map before the up event goes out, so a handler asking
        // isPointerOverUi no longer counts this press.
        Pointer p = std::move(it->second);
        it = pointers_.erase(it);
        release(id, p, tree, nullptr, false);
    }
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            // A second Began for a finger still held ends the old press first, so its receivers
            // get their up before any new down.
            if (auto old = pointers_.find(t.fingerId); old != pointers_.end()) {
                Pointer p = std::move(old->second);
                pointers_.erase(old);
                release(t.fingerId, p, tree, nullptr, false);
            }
            Pointer p;
            p.pressPosition = p.position = t.position;
            GameObject* hit = raycast(tree, t.position);
            // Set by any raycast hit, with or without a handler, so a plain panel also counts as
            // UI under the finger.
            p.overUi = hit != nullptr;
            GameObject* target = handlerObject(hit);
            p.target = target;
            p.receivers = acceptingHandlers(target);
            // Stored before the down events so that a handler calling pressed() finds this press.
            // The loop below walks the local copy, which stays valid if a handler removes the
            // entry.
            pointers_[t.fingerId] = p;
            PointerEvent e = makeEvent(t.fingerId, &t, t.position, hit);
            for (auto& h : p.receivers)
                if (Component* c = h.get(); c && c->isActiveAndEnabled()) asHandler(c)->onPointerDown(e);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // A finger with no recorded press, such as one still down after cancelAll, is ignored
        // until it begins again.
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        p.position = t.position;
        if (t.phase == TouchPhase::Moved) {
            PointerEvent e = makeEvent(t.fingerId, &t, p.pressPosition, nullptr);
            // Copied because onDrag may cancel the press, which would destroy the stored list in
            // the middle of the loop.
            auto receivers = p.receivers;
            for (auto& h : receivers)
                if (Component* c = h.get(); c && c->isActiveAndEnabled()) asHandler(c)->onDrag(e);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Pointer done = std::move(p);
            pointers_.erase(it);
            release(t.fingerId, done, tree, &t, t.phase == TouchPhase::Ended);
        }
    }
}

void EventSystem::cancelAll() {
    UiTree none;
    auto pointers = std::move(pointers_);
    // A moved-from map is only guaranteed to be valid, not empty, so it is cleared before handlers
    // run.
    pointers_.clear();
    for (auto& [id, p] : pointers) release(id, p, none, nullptr, false);
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    for (auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && p.overUi) return true;
    return false;
}

// Null both for an unknown finger and for a press that found no handler object.
GameObject* EventSystem::pressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.target.get();
}

}  // namespace eng
