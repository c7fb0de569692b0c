/*
 * Computes the drawn colour of a graphic and runs its alpha and tint fades. A timed fade puts the
 * graphic on one shared list, and tickFades advances both fades of the listed graphics, dropping
 * an entry once neither is running or the graphic is gone. Enabling or disabling a graphic is
 * noted as a UI change, which makes the tree rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/ui/UiChanges.h"

namespace eng {

ENG_COMPONENT(Graphic) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

namespace {

std::vector<Handle<Graphic>>& fadingList() {
    static std::vector<Handle<Graphic>> list;
    return list;
}

float mix(float a, float b, float t) { return a + (b - a) * t; }
Color mix(Color a, Color b, float t) { return lerp(a, b, t); }

}  // namespace

Color Graphic::drawColor() const {
    Color t = tint_.value;
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * alpha_.value};
}

void Graphic::startFade() {
    auto& list = fadingList();
    // A graphic is listed once at most; a second entry would advance its fades twice per frame.
    if (std::find(list.begin(), list.end(), Handle<Graphic>(this)) == list.end()) list.emplace_back(this);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Applies the value at once and stops a running fade. It also keeps a zero duration out of the
    // division in advance.
    if (duration <= 0) {
        alpha_.value = alpha_.to = alpha;
        alpha_.active = false;
        return;
    }
    // Starts from the current value, so a fade from 1 to 0 reversed halfway continues from 0.5
    // without a jump.
    alpha_ = {alpha_.value, alpha_.value, alpha, 0, duration, ignoreTimeScale, true};
    startFade();
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        tint_.value = tint_.to = target;
        tint_.active = false;
        return;
    }
    tint_ = {tint_.value, tint_.value, target, 0, duration, ignoreTimeScale, true};
    startFade();
}

template <class V>
bool Graphic::advance(Fade<V>& f, float dt, float unscaledDt) {
    if (!f.active) return false;
    f.elapsed += f.ignoreTimeScale ? unscaledDt : dt;
    float t = std::min(f.elapsed / f.duration, 1.0f);
    f.value = mix(f.from, f.to, t);
    // Frame deltas summed in floats fall a hair short of the duration.
    if (t >= 1.0f - 1e-4f) {
        f.value = f.to;
        f.active = false;
    }
    return f.active;
}

void Graphic::tickFades(float deltaTime, float unscaledDeltaTime) {
    auto& list = fadingList();
    std::erase_if(list, [&](const Handle<Graphic>& h) {
        Graphic* g = h.get();
        if (!g) return true;
        // Both fades are advanced before the test; joined in one || expression, the tint would
        // stand still while the alpha was fading.
        bool a = advance(g->alpha_, deltaTime, unscaledDeltaTime);
        bool c = advance(g->tint_, deltaTime, unscaledDeltaTime);
        return !a && !c;
    });
}

void Graphic::onEnable() { UiChanges::note(); }
void Graphic::onDisable() { UiChanges::note(); }

}  // namespace eng
