#include "ui_effects/ButtonClickAnimation.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "state/WhenPresent.h"

void ButtonClickAnimation::start() { _img = getComponent<eng::UiImage>(); }

void ButtonClickAnimation::onPointerDown(const eng::PointerEvent&) {
    // A press can come before start() on the frame the button appears.
    if (!_img) _img = getComponent<eng::UiImage>();
    eng::Button* button = getComponent<eng::Button>();
    if (!_img || !_img->raycastTarget || !button || !button->interactable) return;
    eng::Tween::stop(&gameObject());
    whenPresent(SoundManager::staticscript_soundMgr, "ButtonSound", [](SoundManager& s) { s.ButtonSound(); });
    eng::Tween::scaleTo(&gameObject(), {{"x", 0.95f}, {"y", 0.95f}, {"time", 0.1f}, {"easetype", "easeInOutExpo"}});
    // Begins once the shrink is over, so it does not cut it short.
    eng::Tween::scaleTo(&gameObject(),
                        {{"x", 1.0f}, {"y", 1.0f}, {"time", 0.1f}, {"delay", 0.25f}, {"easetype", "easeInOutExpo"}});
}

void ButtonClickAnimation::onDisable() {
    eng::Tween::stop(&gameObject());
    transform().setLocalScale({1, 1, 1});
}

ENG_COMPONENT(ButtonClickAnimation) {}
