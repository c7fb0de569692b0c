/*
 * Plays an in-level pop-up's entry and exit as timed routines. Entry shrinks the elements to
 * nothing and clears the background, then fades the background in, grows the elements in list
 * order and finally sets the game state passed in.
 */
#include "ui_effects/PopUpAnimationEffects.h"

#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "state/StaticVAriables.h"
#include "ui_effects/PanelFade.h"

eng::Routine PopUpAnimationEffects::OnEntryAnimation(eGAME_STATE nextstat) {
    eng::Handle<PopUpAnimationEffects> self = this;
    eng::Tween::stop(&gameObject());
    for (auto& o : PopUpObjects)
        if (o) o->transform().setLocalScale({0, 0, 0});
    PanelFade::hide(BG_panel);
    co_await eng::WaitSeconds{0.1f};
    // Destroyed during the first wait: the routine ends here and the game state is left alone.
    if (!self) co_return;
    PanelFade::start(BG_panel, gameObject(), 0.1f);
    co_await eng::WaitSeconds{0.15f};
    // The handle is tested before the list is read, because the object may have gone during the
    // wait before each round.
    for (size_t i = 0; self && i < PopUpObjects.size(); ++i) {
        if (eng::GameObject* o = PopUpObjects[i].get())
            eng::Tween::scaleTo(o, {{"scale", eng::Vec3{1, 1, 1}}, {"time", 0.05f}, {"easetype", "spring"}});
        co_await eng::WaitSeconds{0.035f};
    }
    // With four elements the waits add up to about 0.1 + 0.15 + 4 * 0.035 + 0.05 = 0.44 s before
    // the state changes.
    co_await eng::WaitSeconds{0.05f};
    StaticVAriables::mGameState = nextstat;
}

eng::Routine PopUpAnimationEffects::OnExitAnimation() {
    eng::Handle<PopUpAnimationEffects> self = this;
    co_await eng::WaitSeconds{0.3f};
    if (self) self->gameObject().setActive(false);
}

void PopUpAnimationEffects::OnPanelFade(float value) { PanelFade::apply(BG_panel, value); }

ENG_COMPONENT(PopUpAnimationEffects) {
    r.field("PopUpObjects", &PopUpAnimationEffects::PopUpObjects)
        .field("BG_panel", &PopUpAnimationEffects::BG_panel)
        .method("OnPanelFade", &PopUpAnimationEffects::OnPanelFade)
        .method("OnExitAnimation", &PopUpAnimationEffects::OnExitAnimation);
}
