/*
 * Shared background fade for the pop-up effects. hide() makes the panel clear, start() runs the
 * tween on the panel but sends its values to the effect's object, and that object's OnPanelFade
 * hands them back to apply().
 */
#include "ui_effects/PanelFade.h"

#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

namespace {

// Null for an empty handle as well as for a panel without an image, so callers need one test.
eng::UiImage* image(eng::Handle<eng::GameObject>& panel) {
    return panel ? panel->getComponent<eng::UiImage>() : nullptr;
}

}  // namespace

void PanelFade::hide(eng::Handle<eng::GameObject>& panel) {
    if (eng::UiImage* img = image(panel)) img->color = {1, 1, 1, 0};
}

void PanelFade::start(eng::Handle<eng::GameObject>& panel, eng::GameObject& effect, float seconds) {
    if (!panel) return;
    eng::Tween::valueTo(panel.get(), {{"from", 0.0f},
                                      {"to", 1.0f},
                                      {"time", seconds},
                                      {"easetype", "linear"},
                                      {"onupdate", "OnPanelFade"},
                                      {"onupdatetarget", &effect}});
}

void PanelFade::apply(eng::Handle<eng::GameObject>& panel, float alpha) {
    if (eng::UiImage* img = image(panel)) img->color.a = alpha;
}
