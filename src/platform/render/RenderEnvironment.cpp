/*
 * Keeps the enabled environments in a shared stack whose last entry is the active one, and copies
 * an environment's settings into a frame. Disabling or destroying one removes it wherever it
 * stands, so the one enabled before it becomes active again if it was on top.
 */
#include "platform/render/RenderEnvironment.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

ENG_COMPONENT(RenderEnvironment) {
    r.field("sunAngles", &RenderEnvironment::sunAngles)
        .field("sunColor", &RenderEnvironment::sunColor)
        .field("sunIntensity", &RenderEnvironment::sunIntensity)
        .field("ambientColor", &RenderEnvironment::ambientColor)
        .field("skyColor", &RenderEnvironment::skyColor)
        .field("skyGradient", &RenderEnvironment::skyGradient)
        .field("skyZenith", &RenderEnvironment::skyZenith)
        .field("skyHorizon", &RenderEnvironment::skyHorizon)
        .field("skyGround", &RenderEnvironment::skyGround)
        .field("fog", &RenderEnvironment::fog)
        .field("fogColor", &RenderEnvironment::fogColor)
        .field("fogStart", &RenderEnvironment::fogStart)
        .field("fogEnd", &RenderEnvironment::fogEnd);
}

namespace {
// A stack, so a scene loaded over a surviving one takes over and gives back.
std::vector<RenderEnvironment*>& environments() {
    static std::vector<RenderEnvironment*> v;
    return v;
}
void drop(RenderEnvironment* e) { std::erase(environments(), e); }
}  // namespace

RenderEnvironment::~RenderEnvironment() { drop(this); }
void RenderEnvironment::onEnable() {
    // Removing it first prevents duplicates and moves an environment that is enabled again to the
    // top.
    drop(this);
    environments().push_back(this);
}
void RenderEnvironment::onDisable() { drop(this); }

RenderEnvironment* RenderEnvironment::active() { return environments().empty() ? nullptr : environments().back(); }

void RenderEnvironment::applyTo(RenderFrame& f) const {
    f.sun.direction = Quat::euler(sunAngles) * Vec3::forward();
    f.sun.color = sunColor;
    f.sun.intensity = std::max(sunIntensity, 0.0f);
    f.ambient = ambientColor;
    f.clearColor = skyColor;
    // These values are matched by position, so their order must follow the fields of SkySettings;
    // the same goes for FogSettings below.
    f.sky = {skyGradient, skyZenith, skyHorizon, skyGround};
    // The end is kept beyond the start so that the fog range can't be zero or negative: start 50
    // with end 20 gives 50.01.
    f.fog = {fog, fogColor, fogStart, std::max(fogEnd, fogStart + 0.01f)};
}

}  // namespace eng
