#pragma once
// Owns the sound output for a world and moves its voices on with the frame.
// Sound ignores the time scale; pausing goes through AudioListener.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Module.h"

namespace eng {

class AudioModule : public Module {
public:
    AudioModule();
    explicit AudioModule(AudioDevice::Settings settings);
    ~AudioModule() override;

    AudioDevice& device() { return *device_; }
    void update(World& world) override;

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace eng
