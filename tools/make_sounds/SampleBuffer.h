#pragma once
// A mono float signal being composed. Looping buffers wrap: whatever is
// written past the end lands at the start, so loops join without a seam.
#include <cstddef>
#include <string>
#include <vector>

namespace sounds {

class SampleBuffer {
public:
    SampleBuffer(int rate, double seconds, bool looping);

    int rate() const { return rate_; }
    bool looping() const { return looping_; }
    std::size_t size() const { return data_.size(); }
    double seconds() const { return static_cast<double>(data_.size()) / rate_; }
    float& at(std::size_t i) { return data_[i]; }
    float at(std::size_t i) const { return data_[i]; }

    // Adds one sample at an absolute index; out of range samples wrap or drop.
    void add(long long index, float value);

    // Adds another buffer of the same rate, starting at its first sample.
    void mix(const SampleBuffer& other, float gain);

    // One-pole low-pass; on a loop it runs round twice so the seam settles.
    void lowPass(double cutoffHz);
    // Feedback echo built from decaying taps, wrapping on loops.
    void echo(double delaySeconds, float feedback, int taps);
    // Gentle saturation then scaling to the given peak.
    void finish(float peak);
    // Fades in and out over the given seconds (one-shot sounds only).
    void fadeEdges(double inSeconds, double outSeconds);

    // 16-bit mono PCM. Returns false and fills error on failure.
    bool writeWav(const std::string& path, std::string& error) const;

private:
    int rate_;
    bool looping_;
    std::vector<float> data_;
};

}  // namespace sounds
