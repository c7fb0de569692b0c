/*
 * Holds mono float samples, shapes them and writes them as a 16-bit WAV file. Sounds are built up
 * with add(), mix() and echo(), filtered by lowPass(), then levelled by finish(). A looping buffer
 * is treated as a circle: writes past either end wrap round, where a one-shot buffer drops them.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace sounds {

SampleBuffer::SampleBuffer(int rate, double seconds, bool looping)
    : rate_(rate), looping_(looping),
      data_(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0f) {}

void SampleBuffer::add(long long index, float value) {
    long long n = static_cast<long long>(data_.size());
    if (n == 0) return;
    if (looping_) {
        // The remainder keeps the sign of the index, so negatives are lifted back into range: with
        // n = 10, -3 becomes 7.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data_[static_cast<std::size_t>(index)] += value;
}

void SampleBuffer::mix(const SampleBuffer& other, float gain) {
    for (std::size_t i = 0; i < other.size(); ++i)
        add(static_cast<long long>(i), other.at(i) * gain);
}

void SampleBuffer::lowPass(double cutoffHz) {
    if (data_.empty()) return;
    // Coefficient of a one-pole filter: each output moves this fraction of the way towards its
    // input, so a lower cutoff gives a smaller step.
    float a = static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979 * cutoffHz / rate_));
    float y = 0;
    // A loop is filtered twice with y carried over, so the second pass starts from the state at
    // the loop's end and the seam does not click. Only that pass's output remains.
    int passes = looping_ ? 2 : 1;
    std::vector<float> out(data_.size());
    for (int p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < data_.size(); ++i) {
            y += a * (data_[i] - y);
            out[i] = y;
        }
    data_ = std::move(out);
}

void SampleBuffer::echo(double delaySeconds, float feedback, int taps) {
    // Echoes are taken from a copy; reading data_ while adding to it would echo the echoes as
    // well.
    std::vector<float> dry = data_;
    long long d = std::llround(delaySeconds * rate_);
    float gain = 1.0f;
    for (int k = 1; k <= taps; ++k) {
        // Tap k has gain feedback^k: with 0.5 the taps come at 0.5, 0.25 and 0.125.
        gain *= feedback;
        for (std::size_t i = 0; i < dry.size(); ++i)
            add(static_cast<long long>(i) + k * d, dry[i] * gain);
    }
}

void SampleBuffer::finish(float peak) {
    if (looping_ && !data_.empty()) {
        // A loop plays forever, so any offset would just eat headroom.
        double mean = 0;
        for (float v : data_) mean += v;
        mean /= static_cast<double>(data_.size());
        for (float& v : data_) v -= static_cast<float>(mean);
    }
    float maxAbs = 0;
    for (float v : data_) maxAbs = std::max(maxAbs, std::fabs(v));
    // Silence has no peak to scale by; going on would divide by zero.
    if (maxAbs <= 0) return;
    // Soft-knee saturation rounds off the few loudest peaks instead of clipping.
    for (float& v : data_) v = std::tanh(1.2f * v / maxAbs);
    // The curve leaves the loudest sample at tanh(1.2), about 0.83, so the peak is measured again
    // before scaling to `peak`.
    maxAbs = 0;
    for (float v : data_) maxAbs = std::max(maxAbs, std::fabs(v));
    for (float& v : data_) v *= peak / maxAbs;
}

void SampleBuffer::fadeEdges(double inSeconds, double outSeconds) {
    std::size_t in = static_cast<std::size_t>(inSeconds * rate_);
    std::size_t out = static_cast<std::size_t>(outSeconds * rate_);
    // With in = 4 the gains are 0, 0.25, 0.5 and 0.75. A zero length skips the loop, and with it
    // the division.
    for (std::size_t i = 0; i < in && i < data_.size(); ++i)
        data_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out && i < data_.size(); ++i)
        data_[data_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
void put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool SampleBuffer::writeWav(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot open '" + path + "' for writing";
        return false;
    }
    auto bytes = static_cast<std::uint32_t>(data_.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte start: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<std::uint32_t>(rate_));
    put32(f, static_cast<std::uint32_t>(rate_ * 2));
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float v : data_) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing to 16 bits
        // cannot wrap a loud sample round.
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    if (!f) {
        error = "write to '" + path + "' failed";
        return false;
    }
    return true;
}

}  // namespace sounds
