#pragma once
// Routes fingers (and the mouse standing in for one) to UI objects: the
// topmost raycast target under a pointer takes the press, and a release on
// the same object is a click.
#include <map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTree.h"

namespace eng {

class Component;
class GameObject;
class Graphic;

struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem {
public:
    // Every raycast target under `screen` (drawable pixels, bottom-left origin), topmost first.
    std::vector<UiRaycastHit> raycastAll(const UiTree& tree, Vec2 screen) const;
    GameObject* raycast(const UiTree& tree, Vec2 screen) const;

    // One frame of pointers. Handlers run at once and may change the scene.
    void process(const UiTree& tree, const std::vector<Touch>& touches);
    // Releases every press without clicks (scene change, focus loss).
    void cancelAll();

    // Whether the pointer (a finger id; -1: any) is held after going down on a UI raycast target,
    // so game controls under the UI can ignore it.
    bool isPointerOverUi(int pointerId = -1) const;
    GameObject* pressed(int pointerId) const;

private:
    struct Pointer {
        Handle<GameObject> target;                  // object that took the press
        std::vector<Handle<Component>> receivers;   // its handlers that got the down
        Vec2 pressPosition, position;
        bool overUi = false;
    };
    static GameObject* handlerObject(GameObject* hit);
    static std::vector<Handle<Component>> acceptingHandlers(GameObject* object);
    void release(int id, Pointer& p, const UiTree& tree, const Touch* touch, bool click);

    std::map<int, Pointer> pointers_;
};

}  // namespace eng
