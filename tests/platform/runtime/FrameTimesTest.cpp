#include <gtest/gtest.h>

#include "platform/runtime/FrameTimes.h"

using eng::FrameTimes;

// Nearest-rank figures: one slow frame in twenty is past the p95, two are not.
TEST(FrameTimesTest, SummaryGivesNearestRankMedianAndP95) {
    struct Case {
        std::vector<double> ms;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "no frames"},
        {{7}, "1 frames, work median 7.00 ms, p95 7.00 ms, max 7.00 ms"},
        {{4, 2, 3, 1}, "4 frames, work median 2.00 ms, p95 4.00 ms, max 4.00 ms"},
        {std::vector<double>(19, 10.0), "19 frames, work median 10.00 ms, p95 10.00 ms, max 10.00 ms"},
    };
    for (const Case& c : cases) {
        FrameTimes t;
        for (double v : c.ms) t.add(v);
        EXPECT_EQ(t.summary(), c.expected);
    }
    FrameTimes oneSlow, twoSlow;
    for (int i = 0; i < 19; ++i) oneSlow.add(10);
    oneSlow.add(90);
    for (int i = 0; i < 18; ++i) twoSlow.add(10);
    twoSlow.add(90);
    twoSlow.add(90);
    EXPECT_EQ(oneSlow.summary(), "20 frames, work median 10.00 ms, p95 10.00 ms, max 90.00 ms");
    EXPECT_EQ(twoSlow.summary(), "20 frames, work median 10.00 ms, p95 90.00 ms, max 90.00 ms");
}

// A long run keeps the latest frames: a slow start is forgotten once enough fast ones follow.
TEST(FrameTimesTest, OldFramesGiveWayPastTheLimit) {
    FrameTimes t;
    for (std::size_t i = 0; i < FrameTimes::kMaxSamples; ++i) t.add(100);
    for (std::size_t i = 0; i < FrameTimes::kMaxSamples; ++i) t.add(5);
    EXPECT_EQ(t.count(), 2 * FrameTimes::kMaxSamples);
    EXPECT_NE(t.summary().find("max 5.00 ms"), std::string::npos) << t.summary();
}
