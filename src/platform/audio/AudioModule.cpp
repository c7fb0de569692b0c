#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace eng {

AudioModule::AudioModule() : AudioModule(AudioDevice::Settings{}) {}

AudioModule::AudioModule(AudioDevice::Settings settings)
    : device_(std::make_unique<AudioDevice>(std::move(settings))) {
    // The listener's settings may have been chosen (from the preferences) before sound opened.
    device_->setMasterVolume(AudioListener::volume());
    device_->setPaused(AudioListener::paused());
}

AudioModule::~AudioModule() = default;

void AudioModule::update(World&) { device_->update(Time::unscaledDeltaTime()); }

}  // namespace eng
