#pragma once
// A clickable UI object. It tints its target graphic while pressed or disabled
// and on a click calls its scene bindings, then the listeners added in code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

// One call made on click, authored in scene files:
//   {"target": {"ref": "menu"}, "method": "OpenLevel", "argument": "Int", "intValue": 3}
// Without "component" every component of the target that has the method gets it.
struct ClickBinding {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    ArgKind argument = ArgKind::None;
    int32_t intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string stringValue;

    MethodArg arg() const;
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // defaults to the graphic on the button's own object
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float fadeDuration = 0.1f;  // real seconds
    std::vector<ClickBinding> onClick;

    using Listener = std::function<void()>;
    // Returns an id for removeListener.
    int addListener(Listener fn);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

    // Runs the bindings and listeners as a click would, interactable or not.
    void invokeClick();
    bool isPressed() const { return pressed_; }
    // Brings the tint in line with interactable and pressed; the UI module calls it every frame.
    void refreshTint(bool instant = false);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    bool acceptsPointer() const override { return interactable; }

private:
    enum class Look : uint8_t { Unset, Normal, Pressed, Disabled };
    void runBinding(const ClickBinding& b, size_t index);

    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    bool pressed_ = false;
    Look look_ = Look::Unset;
};

}  // namespace eng
