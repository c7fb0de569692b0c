/*
 * Turns an ease's name into a curve function and holds the formulas behind the names. Each table
 * row pairs a name with a raw curve wrapped in pinned, so a formula only sees values strictly
 * between 0 and 1. find scans the table, byName falls back to linear, and evaluate repeats the
 * lookup on each call, so code that samples often should keep the pointer from byName.
 */
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/Math.h"

namespace eng {

namespace {

float powIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The in curve turned by half a circle: with n = 2, powIn(0.5) is 0.25 and powOut(0.5) is 0.75.
float powOut(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float powInOut(float t, int n) {
    float e = static_cast<float>(n);
    // The factor 2^(n-1) makes the halves meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625, and t = 0.75 gives 1 - 0.125 * 0.5 = 0.9375.
    return t < 0.5f ? std::pow(2.0f, e - 1.0f) * std::pow(t, e)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, e) * 0.5f;
}

// Sets how far the back curves overshoot: backIn dips to about -0.1 near t = 0.42, and backOut
// mirrors it, peaking near 1.1.
constexpr float kBack = 1.70158f;
// The in-out curve halves each side's height, so it needs a larger constant to keep an overshoot
// of about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabola arcs that touch 1 where they join. n is d squared, so the first arc reaches 1 at t
// = 1/d. Each later arc shifts t to its own middle and adds its lowest height: the second bottoms
// out at 0.75 and climbs back to 1 at t = 2/d, since 7.5625 * (0.5/2.75)^2 = 0.25.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A damped oscillation settling on 1: overshoots by about a sixth first.
float spring(float t) { return 1.0f - std::exp(-5.0f * t) * std::cos(3.5f * kPi * t) * (1.0f - t); }

struct Entry {
    const char* name;
    Ease::Function fn;
};

// The ends are pinned here rather than in each curve, so that curves that only
// approach their ends (expo, elastic, spring) still start and land exactly.
template <float (*F)(float)>
float pinned(float t) {
    // Written as a negated test so that NaN also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return F(t);
}

float linearRaw(float t) { return t; }
float quadIn(float t) { return powIn(t, 2); }
float quadOut(float t) { return powOut(t, 2); }
float quadInOut(float t) { return powInOut(t, 2); }
float cubicIn(float t) { return powIn(t, 3); }
float cubicOut(float t) { return powOut(t, 3); }
float cubicInOut(float t) { return powInOut(t, 3); }
float quartIn(float t) { return powIn(t, 4); }
float quartOut(float t) { return powOut(t, 4); }
float quartInOut(float t) { return powInOut(t, 4); }
float quintIn(float t) { return powIn(t, 5); }
float quintOut(float t) { return powOut(t, 5); }
float quintInOut(float t) { return powInOut(t, 5); }
float sineIn(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float sineOut(float t) { return std::sin(t * kPi * 0.5f); }
float sineInOut(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }
// Comes to 2^-10, about 0.001, at t = 0; pinned supplies the exact 0.
float expoIn(float t) { return std::pow(2.0f, 10.0f * t - 10.0f); }
float expoOut(float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }
float expoInOut(float t) {
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}
// The root needs t within 0..1, which pinned ensures; t = 1.2 would give NaN.
float circIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float circOut(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float circInOut(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                    : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
}
float backIn(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float backOut(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float backInOut(float t) {
    constexpr float c = kBackInOut;
    // With 2t as the variable, this is backIn squeezed into the first half and halved in height.
    if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}
// bounceOut run backwards and upside down: bounceIn(0.25) is 1 - bounceOut(0.75), about 0.027.
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }
float bounceInOut(float t) {
    return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) * 0.5f
                    : (1.0f + bounceOut(2.0f * t - 1.0f)) * 0.5f;
}
// One swing takes 3 units of 10t, which is 0.3 of the tween; the in-out version takes 4.5 units of
// 20t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
float elasticIn(float t) {
    // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1 on a crest.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float elasticOut(float t) {
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float elasticInOut(float t) {
    // At t = 0.5 the angle is -1.125 * 2pi / 4.5 = -pi/2, so s is -1 and both halves give 0.5.
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

// The one place that ties names to curves: find and names() both read it, and names() keeps this
// order.
const Entry kEntries[] = {
    {"linear", pinned<linearRaw>},
    {"spring", pinned<spring>},
    {"easeInQuad", pinned<quadIn>},
    {"easeOutQuad", pinned<quadOut>},
    {"easeInOutQuad", pinned<quadInOut>},
    {"easeInCubic", pinned<cubicIn>},
    {"easeOutCubic", pinned<cubicOut>},
    {"easeInOutCubic", pinned<cubicInOut>},
    {"easeInQuart", pinned<quartIn>},
    {"easeOutQuart", pinned<quartOut>},
    {"easeInOutQuart", pinned<quartInOut>},
    {"easeInQuint", pinned<quintIn>},
    {"easeOutQuint", pinned<quintOut>},
    {"easeInOutQuint", pinned<quintInOut>},
    {"easeInSine", pinned<sineIn>},
    {"easeOutSine", pinned<sineOut>},
    {"easeInOutSine", pinned<sineInOut>},
    {"easeInExpo", pinned<expoIn>},
    {"easeOutExpo", pinned<expoOut>},
    {"easeInOutExpo", pinned<expoInOut>},
    {"easeInCirc", pinned<circIn>},
    {"easeOutCirc", pinned<circOut>},
    {"easeInOutCirc", pinned<circInOut>},
    {"easeInBack", pinned<backIn>},
    {"easeOutBack", pinned<backOut>},
    {"easeInOutBack", pinned<backInOut>},
    {"easeInBounce", pinned<bounceIn>},
    {"easeOutBounce", pinned<bounceOut>},
    {"easeInOutBounce", pinned<bounceInOut>},
    {"easeInElastic", pinned<elasticIn>},
    {"easeOutElastic", pinned<elasticOut>},
    {"easeInOutElastic", pinned<elasticInOut>},
};

bool sameName(std::string_view a, const char* b) {
    std::string_view bv(b);
    if (a.size() != bv.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(bv[i])))
            return false;
    return true;
}

}  // namespace

float Ease::linear(float t) { return pinned<linearRaw>(t); }

Ease::Function Ease::find(std::string_view name) {
    for (const Entry& e : kEntries)
        if (sameName(name, e.name)) return e.fn;
    return nullptr;
}

// Never returns null, which lets evaluate call the result directly.
Ease::Function Ease::byName(std::string_view name) {
    if (Function f = find(name)) return f;
    Log::warning("tween: unknown ease '" + std::string(name) + "', using linear");
    return &Ease::linear;
}

float Ease::evaluate(std::string_view name, float t) { return byName(name)(t); }

const std::vector<std::string>& Ease::names() {
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const Entry& e : kEntries) v.emplace_back(e.name);
        return v;
    }();
    return all;
}

}  // namespace eng
