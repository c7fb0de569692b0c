/*
 * Plays a menu pop-up's entry and exit as routines that wait in real steps between actions. Entry
 * hides everything, moves the pop-up to its local origin, starts the panel fade, then grows the
 * elements 0.1 s apart; the fade's values come back through OnPanelFade.
 */
#include "ui_effects/MenuPopupAnimationEffect.h"

#include "platform/tween/Tween.h"
#include "state/StaticVAriables.h"
#include "ui_effects/PanelFade.h"

eng::Routine MenuPopupAnimationEffect::OnEntryAnimation(eMENU_STATE Nextstats) {
    // The object can be destroyed during a wait, so this handle is tested after a wait before
    // members are used again.
    eng::Handle<MenuPopupAnimationEffect> self = this;
    for (auto& o : PouUpobjects)
        if (o) o->transform().setLocalScale({0, 0, 0});
    PanelFade::hide(go_BGpanel);
    co_await eng::WaitSeconds{0.05f};
    if (!self) co_return;
    transform().setLocalPosition({0, 0, 0});
    PanelFade::start(go_BGpanel, gameObject(), 0.5f);
    for (size_t i = 0; self && i < PouUpobjects.size(); ++i) {
        if (eng::GameObject* o = PouUpobjects[i].get())
            eng::Tween::scaleTo(o, {{"scale", eng::Vec3{1, 1, 1}}, {"time", 0.65f}, {"easetype", "spring"}});
        // The stagger is shorter than the 0.65 s growth, so neighbouring elements grow at the same
        // time.
        co_await eng::WaitSeconds{0.1f};
    }
    StaticVAriables::mMenuState = Nextstats;
}

eng::Routine MenuPopupAnimationEffect::OnExitAnimation() {
    eng::Handle<MenuPopupAnimationEffect> self = this;
    co_await eng::WaitSeconds{0.1f};
    if (self) self->gameObject().setActive(false);
}

void MenuPopupAnimationEffect::OnPanelFade(float value) { PanelFade::apply(go_BGpanel, value); }

ENG_COMPONENT(MenuPopupAnimationEffect) {
    r.field("go_BGpanel", &MenuPopupAnimationEffect::go_BGpanel)
        .field("PouUpobjects", &MenuPopupAnimationEffect::PouUpobjects)
        .method("OnPanelFade", &MenuPopupAnimationEffect::OnPanelFade)
        .method("OnExitAnimation", &MenuPopupAnimationEffect::OnExitAnimation);
}
