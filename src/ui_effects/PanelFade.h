#pragma once
// The background panel of a pop-up: white, faded in by a value tween that reports
// to "OnPanelFade" on the effect's object.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PanelFade {
public:
    PanelFade() = delete;
    static void hide(eng::Handle<eng::GameObject>& panel);
    static void start(eng::Handle<eng::GameObject>& panel, eng::GameObject& effect, float seconds);
    static void apply(eng::Handle<eng::GameObject>& panel, float alpha);
};
