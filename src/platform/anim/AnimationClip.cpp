/*
 * Turns a time into a track's value and a state's running time into a time within its clip. Both
 * samplers hold the first and last key outside the keyed range and otherwise blend the two keys
 * around the time.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Index of the last key at or before `time`; keys are sorted.
size_t keyBefore(const std::vector<AnimationKey>& keys, float time) {
    // Finds the first later key and steps back one. With keys at 0, 1, 1 and 2, time 1 gives index
    // 2, the last of the equal keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

Vec3 hermite(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float s, float span) {
    float s2 = s * s, s3 = s2 * s;
    // The weights give p0 at s = 0 and p1 at s = 1. Tangents are per second, so span scales them
    // to the 0 to 1 range of s.
    return p0 * (2 * s3 - 3 * s2 + 1) + m0 * ((s3 - 2 * s2 + s) * span) + p1 * (-2 * s3 + 3 * s2) +
           m1 * ((s3 - s2) * span);
}

}  // namespace

Vec3 AnimationTrack::sampleVector(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last key, so key i + 1 exists.
    size_t i = keyBefore(keys, time);
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    float span = b.time - a.time;
    float s = span > 0 ? (time - a.time) / span : 1.0f;
    switch (interpolation) {
        case KeyInterpolation::Step: return a.value;
        case KeyInterpolation::Linear: return lerp(a.value, b.value, s);
        case KeyInterpolation::Smooth: {
            // Catmull-Rom style tangents, flat at the ends, so paths pass through every key.
            auto tangent = [&](size_t k) {
                if (k == 0 || k + 1 >= keys.size()) return Vec3{};
                float dt = keys[k + 1].time - keys[k - 1].time;
                return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : Vec3{};
            };
            return hermite(a.value, tangent(i), b.value, tangent(i + 1), s, span);
        }
    }
    return a.value;
}

Quat AnimationTrack::sampleRotation(float time) const {
    // Euler angles are blended as plain numbers, so linear keys at 0 and 360 degrees make a full
    // turn, with 180 halfway.
    if (property == TrackProperty::Rotation) return Quat::euler(sampleVector(time));
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().rotation;
    if (time >= keys.back().time) return keys.back().rotation;
    size_t i = keyBefore(keys, time);
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    float span = b.time - a.time;
    float s = span > 0 ? (time - a.time) / span : 1.0f;
    if (interpolation == KeyInterpolation::Step) return a.rotation;
    // Eases in and out between each pair of keys: 0.25 becomes about 0.156.
    if (interpolation == KeyInterpolation::Smooth) s = s * s * (3 - 2 * s);
    return slerp(a.rotation, b.rotation, s);
}

float AnimationClip::localTime(float time) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, length);
    // With length 2, time 5 gives 1. fmod keeps the sign, so -0.5 stays negative and is lifted to
    // 1.5.
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

}  // namespace eng
