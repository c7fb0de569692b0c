#include "platform/runtime/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void FrameTimes::add(double milliseconds) {
    ++count_;
    if (samples_.size() < kMaxSamples) {
        samples_.push_back(float(milliseconds));
        return;
    }
    samples_[next_] = float(milliseconds);
    next_ = (next_ + 1) % kMaxSamples;
}

std::string FrameTimes::summary() const {
    if (samples_.empty()) return "no frames";
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the p95 of 20 frames is the 19th, so one slow frame in 20 does not show.
    auto rank = [&](double p) { return sorted[std::size_t(std::max(0.0, p * double(sorted.size()) - 1e-9))]; };
    char line[160];
    std::snprintf(line, sizeof line, "%zu frames, work median %.2f ms, p95 %.2f ms, max %.2f ms", count_, rank(0.5),
                  rank(0.95), sorted.back());
    return line;
}

}  // namespace eng
