#pragma once
// Keyframe tracks on the local position, rotation and scale of an object and
// its named children, plus method calls at given times.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace eng {

enum class TrackProperty { Position, Rotation, RotationQuat, Scale };
enum class KeyInterpolation { Linear, Step, Smooth };

struct AnimationKey {
    float time = 0;
    Vec3 value{};  // position, scale or Euler degrees
    Quat rotation{};
};

struct AnimationTrack {
    std::string path;  // child path from the animated object; empty: the object itself
    TrackProperty property = TrackProperty::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimationKey> keys;  // sorted by time, at least one

    Vec3 sampleVector(float time) const;
    Quat sampleRotation(float time) const;  // for both rotation properties
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Clip-local time for a state that has run `time` seconds.
    float localTime(float time) const;
};

}  // namespace eng
