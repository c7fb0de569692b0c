/*
 * Slides an element from an offset along one axis to its resting position each time it is enabled.
 * The resting position is recorded first, any running tween is stopped and the element is put
 * back, and only then does the new slide start. Elements with a RectTransform go through a value
 * tween and place(); others use the tween library's own move.
 */
#include "ui_effects/MoveEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace {

// The anchored position has only x and y, so z comes from the transform in both cases.
eng::Vec3 restingPosition(eng::GameObject& o) {
    if (auto* rt = o.getComponent<eng::RectTransform>()) {
        eng::Vec2 p = rt->anchoredPosition;
        return {p.x, p.y, o.transform().localPosition().z};
    }
    return o.transform().localPosition();
}

void place(eng::GameObject& o, eng::Vec3 p) {
    if (auto* rt = o.getComponent<eng::RectTransform>()) rt->anchoredPosition = {p.x, p.y};
    o.transform().setLocalPosition(p);
}

}  // namespace

void MoveEffectHandler::onEnable() {
    // A value already recorded, or set through the registered field, is kept, so being shown again
    // in mid-slide does not make a halfway point the new rest.
    if (_InitialPosition == eng::Vec3{0, 0, 0}) _InitialPosition = restingPosition(gameObject());
    // Stopped before the element is placed, or the old slide could move it away again.
    eng::Tween::stop(&gameObject());
    place(gameObject(), _InitialPosition);
    int axis = 0;
    float offset = 0;
    switch (_moveMode) {
        case eMOVE_MODE::Up: axis = 1, offset = defaultValue; break;
        case eMOVE_MODE::Down: axis = 1, offset = -defaultValue; break;
        case eMOVE_MODE::Left: axis = 0, offset = -defaultValue; break;
        case eMOVE_MODE::Right: axis = 0, offset = defaultValue; break;
        // Any other mode leaves the element at rest, with no slide.
        default: return;
    }
    // Interface elements are placed by their rectangle, so the slide runs there;
    // an element in the 3D world slides its transform, from its world position.
    const eng::Vec3 rest = _InitialPosition;
    if (!getComponent<eng::RectTransform>()) {
        const eng::Vec3 world = transform().position();
        eng::Tween::moveFrom(&gameObject(), {{axis == 0 ? "x" : "y", (axis == 0 ? world.x : world.y) + offset},
                                             {"time", moveTime},
                                             {"delay", moveDelay},
                                             {"islocal", true},
                                             {"easetype", "easeInBack"},
                                             {"ignoretimescale", true}});
        return;
    }
    eng::Handle<eng::GameObject> self = &gameObject();
    // Captures copies and a handle, not the component, so a step that comes after the object is
    // gone does nothing.
    auto slide = [self, rest, axis](float v) {
        eng::Vec3 p = rest;
        (axis == 0 ? p.x : p.y) = v;
        if (eng::GameObject* o = self.get()) place(*o, p);
    };
    // With Up, an offset of 1000 and a rest y of 40, the slide runs from 1040 to 40; with Down it
    // starts at -960.
    const float from = (axis == 0 ? rest.x : rest.y) + offset;
    // Sets the start at once, so the element does not wait at its resting place while moveDelay
    // runs.
    slide(from);
    eng::Tween::valueTo(&gameObject(), {{"from", from},
                                        {"to", axis == 0 ? rest.x : rest.y},
                                        {"time", moveTime},
                                        {"delay", moveDelay},
                                        {"easetype", "easeInBack"},
                                        {"ignoretimescale", true}},
                        slide);
}

ENG_COMPONENT(MoveEffectHandler) {
    r.field("_moveMode", &MoveEffectHandler::_moveMode)
        .field("moveTime", &MoveEffectHandler::moveTime)
        .field("moveDelay", &MoveEffectHandler::moveDelay)
        .field("defaultValue", &MoveEffectHandler::defaultValue)
        .field("_InitialPosition", &MoveEffectHandler::_InitialPosition);
}
