#pragma once
// The truck's engine as the driver hears it: looping recordings of the engine at
// a few speeds, cross-faded by the revs, louder under load, and a strained
// groan when the throttle is held but the truck gets nowhere (wedged on a wall).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class VehicleController;
}

class EngineSound : public eng::Component {
public:
    // One looping source per recording, in rising order, with the revs it was recorded at.
    std::vector<eng::Handle<eng::AudioSource>> layers;
    std::vector<float> layerRpm;
    eng::Handle<eng::AudioSource> strain;
    float volume = 0.7f;
    float idleShare = 0.55f;        // of the volume with the pedal up
    float stuckSpeedKmh = 1.5f;     // below this with the pedal down the truck counts as stuck
    float strainAfter = 0.6f;       // seconds stuck before the groan starts

    struct Mix {
        std::vector<float> layers;
        float strain = 0;
    };
    // Layer volumes for the engine state; equal-power between the two nearest recordings.
    Mix mixFor(float rpm, float load, float stuckSeconds) const;

    void start() override;
    void update() override;
    void onDisable() override;

    float stuckSeconds() const { return stuck_; }

private:
    eng::VehicleController* vehicle();
    void apply(const Mix& mix);

    float stuck_ = 0;
};
