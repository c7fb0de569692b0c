/*
 * Turns pointer events into clicks and keeps the graphic's tint in step with the button's state.
 * Press and release only set a flag and call refreshTint(), which starts a fade when the wanted
 * look changes. A click goes through invokeClick(), which runs the scene bindings in order and
 * then the code listeners, stopping as soon as one of them has destroyed the button.
 */
#include "platform/ui/Button.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiChanges.h"

namespace eng {

ENG_STRUCT(ClickBinding) {
    r.field("target", &ClickBinding::target)
        .field("component", &ClickBinding::component)
        .field("method", &ClickBinding::method)
        .field("argument", &ClickBinding::argument)
        .field("intValue", &ClickBinding::intValue)
        .field("floatValue", &ClickBinding::floatValue)
        .field("boolValue", &ClickBinding::boolValue)
        .field("stringValue", &ClickBinding::stringValue);
}

ENG_COMPONENT(Button) {
    r.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("fadeDuration", &Button::fadeDuration)
        .field("onClick", &Button::onClick)
        .method("Click", &Button::invokeClick);
}

MethodArg ClickBinding::arg() const {
    switch (argument) {
        case ArgKind::Int: return intValue;
        case ArgKind::Float: return floatValue;
        case ArgKind::Bool: return boolValue;
        case ArgKind::String: return stringValue;
        case ArgKind::None: break;
    }
    return {};
}

// Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
// listener.
int Button::addListener(Listener fn) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Each failure is logged and ends this binding only; the next ones still run. The index serves the
// messages.
void Button::runBinding(const ClickBinding& b, size_t index) {
    auto where = [&] { return "Button on " + gameObject().path() + ": onClick[" + std::to_string(index) + "]"; };
    GameObject* target = b.target.get();
    if (!target) {
        Log::error(where() + ": the target object is missing");
        return;
    }
    if (b.method.empty()) {
        Log::error(where() + ": no method named");
        return;
    }
    MethodArg arg = b.arg();
    if (b.component.empty()) {
        if (target->sendMessage(b.method, arg) == 0)
            Log::error(where() + ": no component on " + target->path() + " has a method '" + b.method + "'");
        return;
    }
    for (auto& c : target->components()) {
        // Only the first live component of the named class is called. Returning right after the
        // call also means the loop does not go on over a component list the method may have
        // changed.
        if (c->destroyPending() || c->className() != b.component) continue;
        if (!c->classInfo().method(b.method))
            Log::error(where() + ": " + b.component + " has no method '" + b.method + "'");
        else
            c->callMethod(b.method, arg);
        return;
    }
    Log::error(where() + ": " + target->path() + " has no " + b.component + " component");
}

void Button::invokeClick() {
    // This handle turns empty when the button is destroyed, so it must be tested before each
    // further use of a member.
    Handle<Button> self(this);
    // Bindings and listeners may destroy this button or change the lists.
    std::vector<ClickBinding> bindings = onClick;
    for (size_t i = 0; i < bindings.size() && self; ++i) runBinding(bindings[i], i);
    // Copied after the bindings ran, so a listener added by a binding still runs on this click.
    // One removed by another listener during this loop runs once more.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) {
        if (!self) break;
        if (fn) fn();
    }
}

void Button::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Button::onEnable() {
    UiChanges::note();
    pressed_ = false;
    refreshTint(true);
}

void Button::onDisable() {
    UiChanges::note();
    pressed_ = false;
    // Forgetting the look makes the next refreshTint() apply its colour even if the state is the
    // same as before.
    look_ = Look::Unset;
    if (Graphic* g = targetGraphic.get()) g->crossFadeColor(Color::white(), 0, true);
}

void Button::refreshTint(bool instant) {
    // Disabled wins over pressed, so a button switched off while held shows the disabled colour.
    Look want = !interactable ? Look::Disabled : pressed_ ? Look::Pressed : Look::Normal;
    // With a call every frame, going on here would restart the fade each time.
    if (want == look_) return;
    look_ = want;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = want == Look::Disabled ? disabledColor : want == Look::Pressed ? pressedColor : normalColor;
    g->crossFadeColor(c, instant ? 0.0f : fadeDuration, true);
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = true;
    refreshTint();
}

void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshTint();
}

void Button::onPointerClick(const PointerEvent&) {
    // The state is tested again here because the button may have been switched off between press
    // and click.
    if (interactable && isActiveAndEnabled()) invokeClick();
}

}  // namespace eng
