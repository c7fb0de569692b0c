/*
 * Keeps the master volume and pause flag in static fields and passes each change to the current
 * device when there is one.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace eng {

void AudioListener::setVolume(float volume) {
    // NaN and infinities become 0; clamp alone would let NaN through.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (AudioDevice* d = AudioDevice::current()) d->setMasterVolume(volume_);
}

float AudioListener::volume() { return volume_; }

void AudioListener::setPaused(bool paused) {
    paused_ = paused;
    if (AudioDevice* d = AudioDevice::current()) d->setPaused(paused);
}

bool AudioListener::paused() { return paused_; }

ENG_COMPONENT(AudioListener) {}

}  // namespace eng
