#pragma once
// Implemented by components that react to a finger or the mouse on their UI
// object: the event system looks for them from the hit object up through its
// parents, and the first object that has one receives the events.
#include "platform/core/Math.h"

namespace eng {

class GameObject;

struct PointerEvent {
    int pointerId = 0;          // the touch's finger id
    Vec2 position;              // drawable pixels, bottom-left origin
    Vec2 delta;                 // since the previous frame
    Vec2 pressPosition;         // where the pointer went down
    GameObject* hit = nullptr;  // topmost raycast target under the pointer now (may be null)
    bool fromMouse = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    // To the object that took the press, wherever the pointer is now.
    virtual void onPointerUp(const PointerEvent&) {}
    // Press and release on the same object.
    virtual void onPointerClick(const PointerEvent&) {}
    // The pressed pointer moved.
    virtual void onDrag(const PointerEvent&) {}
    // False keeps the events away while the object still blocks what lies under it
    // (a button that is not interactable).
    virtual bool acceptsPointer() const { return true; }
};

}  // namespace eng
