#pragma once
// How long each frame's work took, summed up in the log when a run ends, so that
// builds (desktop, browser) and machines can be set side by side.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class FrameTimes {
public:
    // Far more than a long level; older frames give way to newer ones past it.
    static constexpr std::size_t kMaxSamples = 1u << 16;

    void add(double milliseconds);
    std::size_t count() const { return count_; }
    // "N frames, work median A ms, p95 B ms, max C ms" over the kept samples.
    std::string summary() const;

private:
    std::vector<float> samples_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace eng
