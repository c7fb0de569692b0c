#pragma once
// Runs every live tween once a frame, after the components' update. Tweens of
// inactive objects wait; tweens of destroyed objects are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenParams.h"

namespace eng {

class GameObject;

using TweenId = uint64_t;

enum class TweenKind { Move, Scale, Rotate, Value };
enum class TweenMode { To, From, By };
enum class TweenLoop { None, Loop, PingPong };

struct TweenCallback {
    std::string method;
    Handle<GameObject> target;  // none: the tweened object
    bool hasTarget = false;
    MethodArg arg;
    bool warned = false;
};

struct TweenInstance {
    TweenId id = 0;
    TweenKind kind = TweenKind::Move;
    TweenMode mode = TweenMode::To;
    std::string label;  // "moveTo on /Truck", for messages
    std::string name;
    Handle<GameObject> object;
    TweenParams params;

    // What was asked for; turned into from/to when the tween starts.
    bool local = false;
    Vec3 given{};
    bool axes[3] = {false, false, false};
    Handle<GameObject> givenObject;
    bool useObject = false;
    Vec3 valueFrom{}, valueTo{};
    bool vectorValue = false;

    float time = 1.0f;
    float delay = 0.0f;
    float speed = 0.0f;  // > 0: time follows from the distance
    Ease::Function ease = nullptr;
    TweenLoop loop = TweenLoop::None;
    bool ignoreTimeScale = false;
    TweenCallback onStart, onUpdate, onComplete;
    std::function<void(float)> onUpdateFloat;
    std::function<void(Vec3)> onUpdateVector;

    // Running state.
    Vec3 from{}, to{};
    Quat fromRotation{}, toRotation{};
    float elapsed = 0;
    bool started = false;
    bool reverse = false;
    bool dead = false;
    uint64_t createdFrame = 0;
};

class TweenModule : public Module {
public:
    TweenId add(std::unique_ptr<TweenInstance> tween);
    void update(World& world) override;

    int stop(const GameObject* object);
    int stopByName(const GameObject* object, const std::string& name);
    bool stop(TweenId id);
    int count(const GameObject* object) const;
    size_t liveCount() const;

private:
    void begin(TweenInstance& t);
    void apply(TweenInstance& t, float eased);
    void fire(TweenInstance& t, TweenCallback& cb, const MethodArg& arg);
    void fireUpdate(TweenInstance& t, float eased);

    std::vector<std::unique_ptr<TweenInstance>> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace eng
