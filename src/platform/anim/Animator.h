#pragma once
// Plays the clips of an AnimatorController on its object and named children,
// moving between states on triggers, parameter conditions and exit times.
// Scene fields: "controller" (file under assets/animations/), "speed".
// A disabled Animator holds its pose; parameters set meanwhile wait for it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace eng {

class Animator : public Component {
public:
    void awake() override;
    void update() override;

    // Loads (cached) and enters the default state; false when the file is broken.
    bool setController(const std::string& path);
    const AnimatorController* controller() const { return controller_.get(); }

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;

    // Jumps to a state without blending.
    void play(const std::string& state, float normalizedTime = 0);
    void playState(const std::string& state) { play(state); }
    const std::string& currentState() const;
    bool isInState(const std::string& name) const { return currentState() == name; }
    // Passes through the current state's clip: 0 at entry, 1 after one pass.
    float normalizedTime() const;
    bool isInTransition() const { return blendDuration_ > 0 && blendTime_ < blendDuration_; }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    static void reflect(ClassBuilder<Animator>& r);

private:
    struct Snapshot {
        Handle<GameObject> target;
        TrackProperty property;
        Vec3 value;
        Quat rotation;
    };

    int parameter(const std::string& name, AnimatorParamType type, const char* use) const;
    void enter(int state, float normalizedTime, const AnimatorTransition* via);
    void bind();
    void applyPose();
    void fireEvents(float from, float to);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitReached(const AnimatorTransition& t, float prevNorm, float norm) const;
    const AnimationClip* clip() const;
    std::string who() const;
    void warnOnce(const std::string& key, const std::string& text) const;

    std::string controllerPath_;
    float speed_ = 1.0f;

    bool loadTried_ = false;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    float stateTime_ = 0;
    bool fresh_ = true;
    std::vector<std::vector<Handle<GameObject>>> bindings_;  // per clip, per track
    std::vector<Snapshot> fromPose_;
    float blendTime_ = 0, blendDuration_ = 0;
    mutable std::set<std::string> warned_;
};

}  // namespace eng
