/*
 * Plays two tweened entrances, one moving a panel's anchored position and the other a button's
 * scale. Both stop earlier motion on the object, set the starting pose at once and leave the rest
 * to the tween's callback, which goes through a handle so that an object destroyed halfway is
 * skipped.
 */
#include "services/PopUpMotion.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

void PopUpMotion::dropIn(eng::GameObject* panel) {
    if (!panel) return;
    auto* rt = panel->getComponent<eng::RectTransform>();
    if (!rt) return;
    // Reopening a panel in mid-drop restarts it from the top; without this, two tweens would write
    // the same position.
    eng::Tween::stopByName(panel, "dropIn");
    eng::Handle<eng::RectTransform> h(rt);
    rt->anchoredPosition = {0, kDropFrom};
    eng::Tween::valueTo(panel,
                        {{"from", kDropFrom}, {"to", 0.0f}, {"time", kDropSeconds}, {"easetype", "spring"},
                         {"name", "dropIn"}},
                        [h](float y) {
                            if (eng::RectTransform* r = h.get()) r->anchoredPosition = {0, y};
                        });
}

void PopUpMotion::growIn(eng::GameObject* button, float delay, float seconds) {
    if (!button) return;
    // Stopped before the scale is zeroed, so an older tween cannot enlarge the button during the
    // delay.
    eng::Tween::stop(button);
    // Hidden from the start, not only once the delay is over.
    button->transform().setLocalScale({0, 0, 1});
    eng::Handle<eng::GameObject> target(button);
    eng::Tween::valueTo(button,
                        {{"from", 0.0f}, {"to", 1.0f}, {"time", seconds}, {"delay", delay}, {"easetype", "spring"}},
                        [target](float s) {
                            if (eng::GameObject* b = target.get()) b->transform().setLocalScale({s, s, 1});
                        });
}
