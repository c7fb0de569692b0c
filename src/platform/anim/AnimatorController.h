#pragma once
// States, parameters and transitions of an Animator, read from a JSON file
// under assets/animations/:
//   { "parameters": { "Walk": "trigger", "Speed": "float", "Seated": {"type": "bool", "default": true} },
//     "defaultState": "Idle",
//     "states": { "Idle": { "clip": "idle" }, "Walk": { "clip": "walk", "speed": 1.5 } },
//     "transitions": [
//       { "from": "Idle", "to": "Walk", "trigger": "Walk", "duration": 0.2 },
//       { "from": "Walk", "to": "Idle", "conditions": [ { "param": "Speed", "op": "<", "value": 0.1 } ] },
//       { "from": "Walk", "to": "Idle", "exitTime": 1.0 },
//       { "from": "any", "to": "Sit", "conditions": [ { "param": "Seated", "value": true } ] } ],
//     "clips": { "idle": { "loop": true, "length": 2,
//         "tracks": [ { "path": "Body/Head", "property": "rotation", "interpolation": "smooth",
//                       "keys": [ [0, [0, 0, 0]], [1, [0, 15, 0]], [2, [0, 0, 0]] ] } ],
//         "events": [ { "time": 1.0, "method": "Step", "arg": "left" } ] } } }
// Track properties: position, rotation (Euler degrees), rotationQuat ([x, y, z, w]), scale.
// Interpolation: linear (default), step, smooth. A state's clip not found in "clips" is
// read from <clip>.json next to the controller file, a file holding one clip object.
// Condition ops: "==" (default; bools and triggers), "!=", ">", "<". exitTime is the
// state's normalised time (1 = one pass of the clip); "duration" cross-fades, in seconds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParamType { Trigger, Bool, Int, Float };
enum class ConditionOp { Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Trigger;
    float defaultValue = 0;
};

struct AnimatorCondition {
    int parameter = -1;
    ConditionOp op = ConditionOp::Equals;
    float value = 1;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    int clip = -1;
    float speed = 1.0f;
};

class AnimatorController {
public:
    // Cached by path; null after logging every error when the file is broken.
    // `path` is relative to assets/animations/ (".json" may be left out) or absolute.
    static std::shared_ptr<const AnimatorController> load(const std::string& path);
    // Separate clip files are looked for in `clipDir` (default: assets/animations).
    static std::shared_ptr<const AnimatorController> parse(std::string_view text, const std::string& label,
                                                           std::vector<std::string>& errors,
                                                           const std::string& clipDir = {});

    const std::string& label() const { return label_; }
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationClip> clips;
    int defaultState = 0;

private:
    std::string label_;
};

}  // namespace eng
