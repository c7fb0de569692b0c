/*
 * Renders notes, drums and effects into a SampleBuffer with plain per-sample formulas. The
 * instruments turn start and duration into sample counts, compute an envelope and a waveform at
 * the note's own time t, and pass the product to out_.add, so overlapping sounds sum and nothing
 * here limits the level. Tails may run past the buffer's end, where add wraps or drops them. The
 * noise sounds share one generator, so the order and length of those calls decide what later ones
 * receive.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

constexpr double kTau = 6.283185307179586;

// Attack-release envelope for a note held `length` seconds.
double arEnvelope(double t, double length, double attack, double release) {
    if (t < 0) return 0;
    // The attack keeps rising even after a note shorter than it has ended, while the release
    // already pulls down. With length 0.2, attack 0.5 and release 1.0, t = 0.3 gives 0.6 * 0.9 =
    // 0.54.
    double a = t < attack ? t / attack : 1.0;
    if (t > length) a *= std::max(0.0, 1.0 - (t - length) / release);
    return a;
}

}  // namespace

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880 and 57 gives 220.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

long long Synth::index(double t) const { return std::llround(t * out_.rate()); }

float Synth::white() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_); }

void Synth::pad(double start, double length, double midi, float gain) {
    const double attack = 0.5, release = 1.0;
    double hz = noteHz(midi);
    // Position in the buffer comes from first alone; t restarts at zero, so a note has the same
    // waveform wherever it starts.
    long long first = index(start);
    // The release must be part of the count, or the note would be cut at full level.
    long long count = index(length + release);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        double env = arEnvelope(t, length, attack, release);
        double s = 0;
        for (int h = 1; h <= 5; ++h) {
            double amp = 1.0 / (h * h);
            // The second sine is 0.4% sharp, so the pair beats slowly: about 1.8 times a second
            // for the fundamental of a 440 Hz note. The offset h keeps the pairs from starting in
            // phase.
            s += amp * (std::sin(kTau * hz * h * t) + std::sin(kTau * hz * h * 1.004 * t + h));
        }
        out_.add(first + i, static_cast<float>(gain * 0.5 * env * s));
    }
}

void Synth::pluck(double start, double midi, float gain, double decay) {
    double hz = noteHz(midi);
    long long first = index(start);
    // The slowest partial fades at 1.6 / decay, so after five decays it is down to e^-8, about
    // 0.03%, and can stop unheard.
    long long count = index(decay * 5);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        double s = 0;
        for (int h = 1; h <= 8; ++h) {
            // Harmonics rise with h, so the first one too close to Nyquist ends the loop. At 22050
            // Hz the limit is 9922.5 Hz.
            if (hz * h > out_.rate() * 0.45) break;
            // Upper harmonics fade faster, at 1.6 / decay for h = 1 but 5.8 / decay for h = 8, so
            // the tone dulls as it rings.
            s += std::exp(-t * (1.0 / decay) * (1.0 + 0.6 * h)) / h * std::sin(kTau * hz * h * t);
        }
        double attack = std::min(1.0, t / 0.004);
        out_.add(first + i, static_cast<float>(gain * attack * s));
    }
}

void Synth::bass(double start, double length, double midi, float gain) {
    double hz = noteHz(midi);
    long long first = index(start);
    // The extra 0.08 is the release given to arEnvelope below; change both together.
    long long count = index(length + 0.08);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        // The second factor falls from 1.0 towards 0.6, which accents the start of a held note.
        double env = arEnvelope(t, length, 0.006, 0.08) * (0.6 + 0.4 * std::exp(-t * 8));
        double s = std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t) +
                   0.12 * std::sin(kTau * 3 * hz * t);
        out_.add(first + i, static_cast<float>(gain * env * s));
    }
}

void Synth::bell(double start, double midi, float gain, double decay) {
    double hz = noteHz(midi);
    long long first = index(start);
    long long count = index(decay * 4);
    // High bells get less modulation so their sidebands stay under Nyquist.
    double depth = 1.8 * std::min(1.0, 700.0 / hz);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        // The modulation dies at 0.3 of the bell's decay, so the strike is bright and the tail
        // nearly a pure sine. At 1400 Hz depth is 1.8 * 0.5 = 0.9.
        double mod = depth * std::exp(-t / (decay * 0.3)) * std::sin(kTau * hz * 2.0 * t);
        out_.add(first + i, static_cast<float>(gain * env * std::sin(kTau * hz * t + mod)));
    }
}

void Synth::lead(double start, double length, double midi, float gain) {
    double hz = noteHz(midi);
    long long first = index(start);
    long long count = index(length + 0.15);
    double phase = 0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
        // Phase is summed step by step because the pitch varies; multiplying the changing
        // frequency by t would make the vibrato swing wider as the note goes on.
        phase += kTau * hz * vibrato / out_.rate();
        double env = arEnvelope(t, length, 0.03, 0.15);
        // Triangle-ish: odd harmonics falling off fast.
        double s = std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
        out_.add(first + i, static_cast<float>(gain * env * s));
    }
}

void Synth::kick(double start, float gain) {
    long long first = index(start);
    long long count = index(0.35);
    double phase = 0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        // The pitch drops from 158 Hz towards 48 Hz and is near 53 Hz after 0.1 s, so phase has to
        // be accumulated here too.
        double hz = 48.0 + 110.0 * std::exp(-t * 30.0);
        phase += kTau * hz / out_.rate();
        double env = std::exp(-t * 9.0) * std::min(1.0, t / 0.002);
        out_.add(first + i, static_cast<float>(gain * env * std::sin(phase)));
    }
}

void Synth::snare(double start, float gain) {
    long long first = index(start);
    long long count = index(0.25);
    float prev = 0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        float w = white();
        // Subtracting part of the previous raw sample thins the low end of the noise; the 190 Hz
        // body fills it in again.
        float bright = w - 0.6f * prev;
        prev = w;
        double body = 0.5 * std::sin(kTau * 190.0 * t) * std::exp(-t * 30.0);
        double env = std::exp(-t * 22.0);
        out_.add(first + i, static_cast<float>(gain * (env * bright * 0.5 + body)));
    }
}

void Synth::hat(double start, float gain) {
    long long first = index(start);
    long long count = index(0.08);
    float prev = 0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        float w = white();
        // A full difference can reach twice the noise's range, which the 0.5 below brings back.
        float high = w - prev;
        prev = w;
        out_.add(first + i, static_cast<float>(gain * 0.5 * high * std::exp(-t * 60.0)));
    }
}

void Synth::tone(double start, double length, double hz, float gain, double decay, double attack) {
    long long first = index(start);
    // There is no release, so length should cover several decays: 0.15 s with decay 0.03 stops at
    // e^-5, under 1%.
    long long count = index(length);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        out_.add(first + i, static_cast<float>(gain * env * std::sin(kTau * hz * t)));
    }
}

void Synth::noise(double start, double length, float gain, double decay) {
    long long first = index(start);
    long long count = index(length);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out_.rate();
        // A huge decay such as 1e9 makes the exponential practically 1, which gives steady noise
        // for loops.
        out_.add(first + i, static_cast<float>(gain * white() * std::exp(-t / decay)));
    }
}

}  // namespace sounds
