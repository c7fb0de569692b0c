// Synthesises the game's sound clips and writes them as 16-bit mono WAV files.
// Usage: make_sounds [output-dir]   (default: the project's assets/sounds)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SampleBuffer.h"
#include "Synth.h"

using sounds::SampleBuffer;
using sounds::Synth;

namespace {

// Shared by all clips, since mix needs buffers of equal rate. The loop lengths below come out as
// whole sample counts at this rate, so check them if it changes.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// Pitches are MIDI note numbers, with notes listed from low to high; the arpeggio and the offbeat
// plucks pick them by position.
struct Chord {
    int bass;
    int notes[4];
};

SampleBuffer menuMusic() {
    // 80 bpm, four bars of four beats; a calm Cmaj7 - Am7 - Fmaj7 - G6 round.
    const double beat = 0.75;
    // 16 beats of 0.75 s make 12 s, exactly 264600 samples. The bells get their own buffer so that
    // the echo touches them and not the chords.
    SampleBuffer out(kRate, 16 * beat, true);
    SampleBuffer sparkle(kRate, 16 * beat, true);
    Synth s(out, 11), bells(sparkle, 12);
    const Chord chords[4] = {
        {36, {52, 55, 59, 64}}, {45, {52, 55, 60, 64}}, {41, {53, 57, 60, 64}}, {43, {50, 55, 59, 64}}};
    // Positions in the chord, not pitches: the figure climbs, falls and climbs again, one note
    // each half beat.
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        double t0 = bar * 4 * beat;
        // A pad holds 2.8 s of the 3 s bar and then releases for 1 s, so chords blend for 0.8 s.
        // The last bar's release wraps into the first.
        for (int n : c.notes) s.pad(t0, 4 * beat - 0.2, n, 0.10f);
        s.bass(t0, 2.5 * beat, c.bass, 0.30f);
        // Seven semitones up is the fifth, played on the bar's last beat.
        s.bass(t0 + 3 * beat, 0.9 * beat, c.bass + 7, 0.22f);
        for (int i = 0; i < 8; ++i) s.pluck(t0 + i * beat * 0.5, c.notes[arp[i]] + 12, 0.07f, 0.5);
    }
    struct Note {
        double beat;
        int midi;
    };
    // Times are in beats from the start of the loop. The last bell starts at 10.5 s and rings 4.4
    // s, so its tail wraps round to the opening.
    const Note melody[] = {{0, 76}, {2.5, 79}, {4, 72}, {6, 76}, {8, 77}, {9.5, 76}, {10, 72},
                           {12, 74}, {13.5, 71}, {14, 67}};
    for (const Note& n : melody) bells.bell(n.beat * beat, n.midi, 0.22f, 1.1);
    // The echo must come before the mix, while the bells are still alone.
    sparkle.echo(1.5 * beat, 0.35f, 4);
    out.mix(sparkle, 1.0f);
    out.lowPass(3200);
    // Comes last because mixing and filtering change the level, and the peak has to hold for the
    // written clip.
    out.finish(0.7f);
    return out;
}

SampleBuffer levelMusic() {
    // 140 bpm (exactly 9450 samples a beat), eight bars of Am - F - C - G.
    const double beat = 60.0 / 140.0;
    // 32 beats of 9450 samples are 302400 samples, about 13.7 s.
    SampleBuffer out(kRate, 32 * beat, true);
    SampleBuffer melody(kRate, 32 * beat, true);
    Synth s(out, 21), m(melody, 22);
    const Chord chords[4] = {
        {33, {57, 60, 64, 69}}, {29, {57, 60, 65, 69}}, {36, {55, 60, 64, 67}}, {31, {55, 59, 62, 67}}};
    // Semitones above the chord's bass note, one entry per half beat: 12 is the octave, 7 the
    // fifth.
    const int bassPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar < 8; ++bar) {
        // The four chords go round twice, so bar 5 uses chord 1 again.
        const Chord& c = chords[bar % 4];
        double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            double tb = t0 + b * beat;
            s.kick(tb, 0.85f);
            // Beats count from zero, so the snare falls on the second and fourth.
            if (b == 1 || b == 3) s.snare(tb, 0.32f);
            s.hat(tb + 0.5 * beat, 0.22f);
            s.hat(tb, 0.08f);
            // k + 1 skips the lowest chord note, which leaves that range to the bass.
            for (int k = 0; k < 3; ++k) s.pluck(tb + 0.5 * beat, c.notes[k + 1], 0.07f, 0.18);
        }
        // Notes start 0.214 s apart and hold 0.18 s; the 0.08 s release slightly overlaps the next
        // one.
        for (int e = 0; e < 8; ++e) s.bass(t0 + e * 0.5 * beat, 0.42 * beat, c.bass + bassPattern[e], 0.36f);
        for (int n : c.notes) s.pad(t0, 4 * beat - 0.1, n, 0.035f);
    }
    struct Note {
        double beat, length;
        int midi;
    };
    // The lead enters at beat 16, the loop's second half, while the hook below stays in the first,
    // so the two don't compete.
    const Note lead[] = {{16, 1, 76}, {17, 0.5, 74}, {17.5, 0.5, 72}, {18, 1.8, 69},
                         {20, 1, 72}, {21, 1, 74},   {22, 1.8, 76},   {24, 1, 79},
                         {25, 0.5, 76}, {25.5, 0.5, 74}, {26, 1.8, 72}, {28, 1, 74},
                         {29, 1, 71}, {30, 1.6, 76}};
    // Holding 95% of the written length separates neighbouring notes a little.
    for (const Note& n : lead) m.lead(n.beat * beat, n.length * beat * 0.95, n.midi, 0.26f);
    const Note hook[] = {{0, 0.5, 81}, {1.5, 0.5, 79}, {3, 0.5, 76}, {8, 0.5, 79}, {9.5, 0.5, 76},
                         {11, 0.5, 74}};
    for (const Note& n : hook) m.bell(n.beat * beat, n.midi, 0.16f, 0.5);
    melody.echo(0.75 * beat, 0.3f, 3);
    out.mix(melody, 1.0f);
    out.lowPass(5000);
    out.finish(0.72f);
    return out;
}

SampleBuffer buttonClick() {
    SampleBuffer out(kRate, 0.06, false);
    Synth s(out, 31);
    // The decay of 10 ms takes the tone to e^-6, about 0.25%, by the end of the 0.06 s clip.
    s.tone(0, 0.06, 1400, 0.8f, 0.010, 0.0008);
    s.tone(0, 0.06, 2800, 0.25f, 0.005, 0.0008);
    s.noise(0, 0.01, 0.15f, 0.002);
    out.lowPass(6000);
    out.fadeEdges(0.0005, 0.01);
    // Scaling follows the fade, so the peak is measured on the shaped sound.
    out.finish(0.5f);
    return out;
}

SampleBuffer craneMotor() {
    // Two seconds, every component a whole number of cycles, so it loops cleanly.
    SampleBuffer out(kRate, 2.0, true);
    SampleBuffer hiss(kRate, 2.0, true);
    Synth h(hiss, 41);
    // Noise covers the whole two seconds at a level that practically doesn't fall, so the loop has
    // no audible pulse.
    h.noise(0, 2.0, 1.0f, 1e9);
    // The hiss is filtered on its own at 900 Hz; the hum would lose its body under that filter.
    hiss.lowPass(900);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // 6 Hz over 2 s is 12 full cycles. A new frequency here must also give a whole number when
        // doubled, or the loop will click.
        double wobble = 1.0 + 0.12 * std::sin(kTau * 6.0 * t);
        double hum = std::sin(kTau * 100 * t) + 0.5 * std::sin(kTau * 200 * t + 0.3) +
                     0.25 * std::sin(kTau * 300 * t + 1.1) + 0.12 * std::sin(kTau * 400 * t);
        double whine = 0.08 * std::sin(kTau * 950 * t) * (0.7 + 0.3 * std::sin(kTau * 2.0 * t));
        // This assigns instead of adding, so the hiss has to be mixed in afterwards.
        out.at(i) = static_cast<float>(wobble * hum * 0.4 + whine);
    }
    out.mix(hiss, 0.35f);
    out.lowPass(2500);
    out.finish(0.55f);
    return out;
}

SampleBuffer cargoThud() {
    SampleBuffer out(kRate, 0.6, false);
    SampleBuffer dust(kRate, 0.6, false);
    Synth d(dust, 51), s(out, 52);
    d.noise(0, 0.3, 1.0f, 0.05);
    dust.lowPass(450);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch falls from 132 Hz towards 42 Hz; summing the phase keeps the wave continuous
        // while it does.
        phase += kTau * (42.0 + 90.0 * std::exp(-t * 25.0)) / kRate;
        out.at(i) += static_cast<float>(std::sin(phase) * std::exp(-t * 9.0) * std::min(1.0, t / 0.002));
    }
    s.tone(0, 0.15, 210, 0.3f, 0.03);
    out.mix(dust, 0.9f);
    out.fadeEdges(0.001, 0.1);
    out.finish(0.8f);
    return out;
}

SampleBuffer winJingle() {
    SampleBuffer out(kRate, 2.2, false);
    Synth s(out, 61);
    const int arp[4] = {72, 76, 79, 84};
    // Four rising notes 0.11 s apart, each bell doubled by a pluck an octave lower; the full chord
    // lands at 0.46 s.
    for (int i = 0; i < 4; ++i) {
        s.bell(i * 0.11, arp[i], 0.35f, 0.6);
        s.pluck(i * 0.11, arp[i] - 12, 0.2f, 0.4);
    }
    for (int n : {60, 64, 67, 72}) s.pad(0.46, 0.7, n, 0.12f);
    s.bell(0.46, 84, 0.3f, 0.9);
    s.bell(0.46, 88, 0.18f, 0.9);
    s.bass(0.46, 0.8, 48, 0.3f);
    out.echo(0.16, 0.25f, 3);
    // The last bells would ring beyond the 2.2 s clip and still have about 14% of their level
    // there, so the fade hides the cut.
    out.fadeEdges(0.001, 0.3);
    out.finish(0.7f);
    return out;
}

SampleBuffer failJingle() {
    SampleBuffer out(kRate, 2.2, false);
    Synth s(out, 71);
    const int fall[4] = {67, 66, 65, 64};
    // Three short notes step down by semitones; the fourth starts at 3 * 0.24 = 0.72 s and is
    // held.
    for (int i = 0; i < 3; ++i) s.lead(i * 0.24, 0.2, fall[i], 0.3f);
    s.lead(0.72, 0.8, fall[3], 0.3f);
    for (int n : {48, 51, 55}) s.pad(0.72, 0.8, n, 0.12f);
    s.bass(0.72, 0.9, 36, 0.3f);
    out.lowPass(2500);
    // The pads need until 2.52 s to release but the clip ends at 2.2 s, so a long fade closes it.
    out.fadeEdges(0.002, 0.35);
    out.finish(0.65f);
    return out;
}

SampleBuffer coinPickup() {
    SampleBuffer out(kRate, 0.5, false);
    Synth s(out, 81);
    s.bell(0, 83, 0.5f, 0.08);
    // The second, higher bell starts while the first still rings. Its tail outlasts the 0.5 s
    // clip, hence the fade below.
    s.bell(0.07, 88, 0.6f, 0.2);
    s.pluck(0.07, 100, 0.1f, 0.08);
    out.lowPass(7000);
    out.fadeEdges(0.0005, 0.08);
    out.finish(0.6f);
    return out;
}

// An engine running at `firing` pulses a second; the body of each pulse is tuned
// with it, so a faster engine is heard higher. 1.2 s holds a whole number of
// pulses for every rate used, so each clip loops without a click.
SampleBuffer engineAt(double firing, unsigned seed) {
    const double length = 1.2;
    SampleBuffer out(kRate, length, true);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> vary(0.85, 1.15);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    const double body = firing * 2.2;
    // Rounded because the product may land just under a whole number, and truncation would then
    // lose a pulse. 25 a second gives 30, 85 gives 102.
    const int pulses = static_cast<int>(std::lround(firing * length));
    // A pulse lasts 2.5 firing intervals, so neighbours overlap: at 25 a second it is 2205 samples
    // with a new one each 882.
    const long long pulseSamples = static_cast<long long>(kRate / firing * 2.5);
    // Decay scales with the firing rate, so a pulse has fallen to e^-4, about 2%, when its samples
    // run out, at any rate.
    const double decay = 40 * firing / 25.0;
    for (int pulse = 0; pulse < pulses; ++pulse) {
        double start = pulse / firing;
        // Varies each pulse by up to 15%, so the engine doesn't sound like a steady buzzer.
        double amp = vary(rng);
        long long first = std::llround(start * kRate);
        for (long long i = 0; i < pulseSamples; ++i) {
            double t = static_cast<double>(i) / kRate;
            double tone = std::sin(kTau * body * t) + 0.5 * std::sin(kTau * 2 * body * t + 1.0) +
                          0.25 * std::sin(kTau * 3 * body * t + 2.0);
            double v = amp * (std::exp(-t * decay) * tone + 0.3 * white(rng) * std::exp(-t * decay * 2.2));
            // Pulses near the end wrap round to the start, as the loop plays them.
            out.add((first + i) % static_cast<long long>(out.size()), static_cast<float>(v));
        }
    }
    // A steady sine at the firing rate runs under the pulses; it completes as many cycles as there
    // are pulses, so it loops too.
    for (std::size_t i = 0; i < out.size(); ++i)
        out.at(i) += static_cast<float>(0.3 * std::sin(kTau * firing * static_cast<double>(i) / kRate));
    // The cutoff rises with the rate: 700 Hz at 25, 2380 Hz at 85. The 3000 Hz cap would first act
    // near 107.
    out.lowPass(std::min(3000.0, 700 * firing / 25.0));
    out.finish(0.6f);
    return out;
}

// A new rate must give a whole number when multiplied by 1.2: 25, 40, 60 and 85 give 30, 48, 72
// and 102 pulses, but 42 would give 50.4 and a seam.
SampleBuffer engineIdle() { return engineAt(25, 91); }
SampleBuffer engineLow() { return engineAt(40, 92); }
SampleBuffer engineMid() { return engineAt(60, 93); }
SampleBuffer engineHigh() { return engineAt(85, 94); }

SampleBuffer engineStrain() {
    // Lugging: a slow, uneven knock under tyre scrub, for a truck held against a wall.
    SampleBuffer out(kRate, 1.2, true);
    SampleBuffer scrub(kRate, 1.2, true);
    Synth h(scrub, 95);
    h.noise(0, 1.2, 1.0f, 1e9);
    scrub.lowPass(1400);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The sixth power narrows the sine into short knocks, 12 in the loop: halfway up the wave
        // the value is only 0.5^6, about 0.016.
        double knock = std::pow(0.5 + 0.5 * std::sin(kTau * 10.0 * t), 6.0);
        double groan = std::sin(kTau * 45 * t) + 0.6 * std::sin(kTau * 90 * t + 0.4);
        // The groan never falls below 0.35 of its strength between knocks, so the engine seems to
        // labour, not stall.
        out.at(i) = static_cast<float>(groan * (0.35 + 0.65 * knock) * 0.6);
    }
    out.mix(scrub, 0.25f);
    out.lowPass(1800);
    out.finish(0.6f);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? argv[1] : TRUCKGAME_ASSET_DIR "/sounds";
    std::error_code ec;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create '%s': %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Holds functions, not buffers, so a clip is made when its turn comes and freed before the
    // next.
    const std::pair<const char*, std::function<SampleBuffer()>> clips[] = {
        {"menu_music.wav", menuMusic},   {"level_music.wav", levelMusic}, {"button_click.wav", buttonClick},
        {"crane_motor.wav", craneMotor}, {"cargo_thud.wav", cargoThud},   {"win_jingle.wav", winJingle},
        {"fail_jingle.wav", failJingle}, {"coin_pickup.wav", coinPickup}, {"engine_idle.wav", engineIdle},
        {"engine_low.wav", engineLow},   {"engine_mid.wav", engineMid},   {"engine_high.wav", engineHigh},
        {"engine_strain.wav", engineStrain},
    };
    int failures = 0;
    for (const auto& [name, make] : clips) {
        SampleBuffer buffer = make();
        std::string error;
        std::string path = (dir / name).string();
        if (!buffer.writeWav(path, error)) {
            std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
            ++failures;
            // A failed file doesn't stop the others; the count turns into exit code 1 at the end.
            continue;
        }
        // The size is two bytes per sample plus a 44-byte WAV header: 264600 samples make 529244
        // bytes.
        std::printf("%-18s %6.2f s %s %8zu bytes\n", name, buffer.seconds(),
                    buffer.looping() ? "loop" : "    ", buffer.size() * 2 + 44);
    }
    return failures ? 1 : 0;
}
