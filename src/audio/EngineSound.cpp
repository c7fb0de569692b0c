/*
 * Turns engine revs, throttle and time spent stuck into volumes for sources that loop all the
 * while. Each update finds the vehicle, advances or clears the stuck time, lets mixFor compute the
 * volumes without touching a source, and has apply write them. The sources must have been started
 * by start, because later steps change only their volume.
 */
#include "audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/VehicleController.h"

EngineSound::Mix EngineSound::mixFor(float rpm, float load, float stuckSeconds) const {
    Mix mix;
    const size_t n = std::min(layers.size(), layerRpm.size());
    // Sized to layers rather than n, because apply indexes it by layer; entries without a matching
    // layerRpm stay at 0.
    mix.layers.assign(layers.size(), 0.0f);
    if (n == 0) return mix;
    load = std::clamp(std::isfinite(load) ? load : 0.0f, 0.0f, 1.0f);
    // With the default volume 0.7 and idleShare 0.55, load 0 gives 0.385, load 0.5 gives 0.5425
    // and load 1 gives 0.7.
    const float loudness = volume * (idleShare + (1 - idleShare) * load);
    if (!std::isfinite(rpm) || rpm <= layerRpm[0]) {
        mix.layers[0] = loudness;
    } else if (rpm >= layerRpm[n - 1]) {
        mix.layers[n - 1] = loudness;
    } else {
        size_t i = 0;
        while (i + 1 < n && rpm > layerRpm[i + 1]) ++i;
        const float span = std::max(1.0f, layerRpm[i + 1] - layerRpm[i]);
        const float t = (rpm - layerRpm[i]) / span;
        // At 1500 rpm between recordings at 1000 and 2000, t is 0.5 and both layers get about
        // 0.707 of loudness, so their squares still add up to loudness squared.
        mix.layers[i] = loudness * std::cos(t * eng::kPi * 0.5f);
        mix.layers[i + 1] = loudness * std::sin(t * eng::kPi * 0.5f);
    }
    // With the defaults the groan is silent up to 0.6 s, at half volume at 0.85 s and full from
    // 1.1 s.
    if (stuckSeconds > strainAfter) mix.strain = volume * std::min(1.0f, (stuckSeconds - strainAfter) * 2.0f);
    return mix;
}

eng::VehicleController* EngineSound::vehicle() {
    for (eng::GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* v = o->getComponent<eng::VehicleController>()) return v;
    return nullptr;
}

void EngineSound::start() {
    if (layers.size() != layerRpm.size())
        eng::Log::warning(gameObject().path() + ": EngineSound has " + std::to_string(layers.size()) +
                          " layers but " + std::to_string(layerRpm.size()) + " layerRpm; the extra layers stay silent");
    for (auto& layer : layers)
        if (eng::AudioSource* s = layer.get()) {
            s->setLoop(true);
            s->setVolume(0);
            s->play();
        }
    if (eng::AudioSource* s = strain.get()) {
        s->setLoop(true);
        s->setVolume(0);
        s->play();
    }
}

void EngineSound::update() {
    eng::VehicleController* v = vehicle();
    if (!v) return;
    // With control off, a throttle value left in the input counts as 0, which also clears the
    // stuck time.
    const float load = v->controlEnabled ? v->input.throttle : 0.0f;
    if (load > 0.5f && std::fabs(v->speedKmh()) < stuckSpeedKmh)
        stuck_ += eng::Time::deltaTime();
    else
        stuck_ = 0;
    apply(mixFor(v->engineRpm(), load, stuck_));
}

void EngineSound::apply(const Mix& mix) {
    for (size_t i = 0; i < layers.size(); ++i)
        if (eng::AudioSource* s = layers[i].get()) s->setVolume(mix.layers[i]);
    if (eng::AudioSource* s = strain.get()) s->setVolume(mix.strain);
}

void EngineSound::onDisable() { stuck_ = 0; }

ENG_COMPONENT(EngineSound) {
    r.field("layers", &EngineSound::layers)
        .field("layerRpm", &EngineSound::layerRpm)
        .field("strain", &EngineSound::strain)
        .field("volume", &EngineSound::volume)
        .field("idleShare", &EngineSound::idleShare)
        .field("stuckSpeedKmh", &EngineSound::stuckSpeedKmh)
        .field("strainAfter", &EngineSound::strainAfter);
}
