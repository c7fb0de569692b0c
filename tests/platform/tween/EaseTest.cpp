/*
 * Checks the easing curves as plain functions from time to progress, looked up by name. Some
 * checks run over whatever names() lists, so a newly registered curve is held to the same end
 * points, clamping and smoothness. Others build names from a prefix such as easeIn and a family
 * from kFamilies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/tween/Ease.h"

using eng::Ease;

namespace {

const char* const kFamilies[] = {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo",
                                 "Circ", "Back",  "Bounce", "Elastic"};

// Reports a missing curve but returns linear in its place, so callers can call the result without
// a null check and the rest of the test still runs.
Ease::Function named(const std::string& name) {
    Ease::Function f = Ease::find(name);
    EXPECT_NE(f, nullptr) << "missing ease " << name;
    return f ? f : &Ease::linear;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    std::vector<std::string> required = {"linear", "spring"};
    for (const char* family : kFamilies)
        for (const char* kind : {"easeIn", "easeOut", "easeInOut"})
            required.push_back(std::string(kind) + family);
    for (const std::string& name : required) EXPECT_NE(Ease::find(name), nullptr) << name;

    for (const std::string& name : Ease::names()) {
        Ease::Function f = Ease::find(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f(0.0f), 0.0f) << name;
        EXPECT_EQ(f(1.0f), 1.0f) << name;
        EXPECT_EQ(f(-0.5f), 0.0f) << name << " before the start";
        EXPECT_EQ(f(2.0f), 1.0f) << name << " after the end";
        // No jumps anywhere, the halfway seam of the in-out curves included.
        float prev = 0.0f;
        // A step of a thousandth may change the value by less than 0.05. The limit is close for a
        // circular arc, whose steepest step is sqrt(1 - 0.999 * 0.999) = 0.0447.
        for (int i = 1; i <= 1000; ++i) {
            float v = f(static_cast<float>(i) / 1000.0f);
            ASSERT_TRUE(std::isfinite(v)) << name << " at " << i;
            ASSERT_LT(std::fabs(v - prev), 0.05f) << name << " jumps at t=" << i / 1000.0f;
            prev = v;
        }
    }
}

TEST(Ease, OvershootOnlyWhereExpected) {
    // Returns the lowest and highest of 1001 samples. Both start at 0, so a curve that never dips
    // below zero reports a low of 0.
    auto peak = [](Ease::Function f) {
        float lo = 0, hi = 0;
        for (int i = 0; i <= 1000; ++i) {
            float v = f(i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    for (const char* name : {"spring", "easeOutBack", "easeInOutBack", "easeOutElastic"})
        EXPECT_GT(peak(named(name)).second, 1.01f) << name;
    for (const char* name : {"easeInBack", "easeInElastic"})
        EXPECT_LT(peak(named(name)).first, -0.01f) << name;
    for (const char* family : {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Bounce"})
        for (const char* kind : {"easeIn", "easeOut", "easeInOut"}) {
            auto [lo, hi] = peak(named(std::string(kind) + family));
            EXPECT_GE(lo, 0.0f) << kind << family;
            EXPECT_LE(hi, 1.0f) << kind << family;
        }
}

TEST(Ease, InIsTheMirrorOfOutAndInOutIsSymmetric) {
    for (const char* family : kFamilies) {
        Ease::Function in = named(std::string("easeIn") + family);
        Ease::Function out = named(std::string("easeOut") + family);
        Ease::Function inOut = named(std::string("easeInOut") + family);
        for (int i = 0; i <= 20; ++i) {
            float t = i / 20.0f;
            // For Quad at t = 0.25, in gives 0.0625 and out(0.75) gives 0.9375, which add up to 1.
            EXPECT_NEAR(in(t), 1.0f - out(1.0f - t), 2e-3f) << family << " t=" << t;
            EXPECT_NEAR(inOut(t), 1.0f - inOut(1.0f - t), 2e-3f) << family << " t=" << t;
        }
    }
    // Symmetry alone would accept a wrong curve, so a few known values pin the formulas: 16 *
    // 0.25^5 = 0.015625 for the quint, and sin(30 degrees) = 0.5 for the sine.
    EXPECT_NEAR(named("easeInQuad")(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(named("easeInCubic")(0.5f), 0.125f, 1e-6f);
    EXPECT_NEAR(named("easeInOutQuint")(0.25f), 16.0f * std::pow(0.25f, 5.0f), 1e-6f);
    EXPECT_NEAR(named("easeOutSine")(1.0f / 3.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(named("linear")(0.3f), 0.3f, 1e-7f);
}

TEST(Ease, NamesIgnoreCaseAndUnknownOnesFallBackToLinearWithAWarning) {
    EXPECT_EQ(Ease::find("EaseInOutQuad"), Ease::find("easeinoutquad"));
    EXPECT_NE(Ease::find("EaseInOutQuad"), nullptr);

    eng::Log::Capture log;
    // byName replaces an unknown name with linear and warns, whereas find returns null.
    Ease::Function f = Ease::byName("easeSideways");
    EXPECT_EQ(f(0.25f), 0.25f);
    EXPECT_EQ(f(1.0f), 1.0f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "easeSideways")) << log.dump();
    EXPECT_EQ(Ease::find("easeSideways"), nullptr);
}
