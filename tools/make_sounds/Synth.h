#pragma once
// The instruments our generated clips are played on. Times are in seconds,
// pitches are MIDI note numbers (60 = middle C) or Hz where noted.
#include <random>

#include "SampleBuffer.h"

namespace sounds {

double noteHz(double midi);

class Synth {
public:
    explicit Synth(SampleBuffer& out, unsigned seed = 1) : out_(out), rng_(seed) {}

    // Warm sustained chord tone: slow attack, long release.
    void pad(double start, double length, double midi, float gain);
    // Plucked string-like tone with bright attack.
    void pluck(double start, double midi, float gain, double decay = 0.6);
    // Round bass note.
    void bass(double start, double length, double midi, float gain);
    // Soft FM bell.
    void bell(double start, double midi, float gain, double decay = 1.2);
    // Mellow lead with a touch of vibrato.
    void lead(double start, double length, double midi, float gain);

    void kick(double start, float gain);
    void snare(double start, float gain);
    void hat(double start, float gain);

    // A sine of the given Hz with an exponential decay, for effects.
    void tone(double start, double length, double hz, float gain, double decay, double attack = 0.003);
    // Decaying white noise burst.
    void noise(double start, double length, float gain, double decay);

private:
    long long index(double t) const;
    float white();

    SampleBuffer& out_;
    std::mt19937 rng_;
};

}  // namespace sounds
