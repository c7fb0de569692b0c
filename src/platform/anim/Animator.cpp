/*
 * Runs a state machine over the controller's clips and writes the sampled pose to the bound
 * objects. Each update advances the state's time, sends due events, applies the pose and then
 * takes at most one transition. Parameter setters only store values, which wait for that
 * transition check, whereas a direct play enters its state at once. States, clips, parameters and
 * bindings are linked by index, so loading a controller rebuilds the per-controller data before
 * entering the default state.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {

void Animator::reflect(ClassBuilder<Animator>& r) {
    r.field("controller", &Animator::controllerPath_)
        .field("speed", &Animator::speed_)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger)
        .method("Play", &Animator::playState);
}

ENG_COMPONENT(Animator) { Animator::reflect(r); }

namespace {

const char* typeName(AnimatorParamType t) {
    switch (t) {
        case AnimatorParamType::Trigger: return "trigger";
        case AnimatorParamType::Bool: return "bool";
        case AnimatorParamType::Int: return "int";
        case AnimatorParamType::Float: return "float";
    }
    return "?";
}

// Both rotation properties drive the same part of the transform.
bool sameChannel(TrackProperty a, TrackProperty b) {
    auto rot = [](TrackProperty p) { return p == TrackProperty::Rotation || p == TrackProperty::RotationQuat; };
    return a == b || (rot(a) && rot(b));
}

}  // namespace

std::string Animator::who() const {
    return "animator on " + gameObject().path() + (controller_ ? " (" + controller_->label() + ")" : "");
}

void Animator::warnOnce(const std::string& key, const std::string& text) const {
    // The insert succeeds only the first time a key is seen. The set is not cleared on a
    // controller change, so a warning already given stays quiet afterwards.
    if (warned_.insert(key).second) Log::warning(who() + ": " + text);
}

void Animator::awake() {
    // A controller set from code before awake wins over the scene's path, even if that load
    // failed.
    if (!loadTried_ && !controllerPath_.empty()) setController(controllerPath_);
}

bool Animator::setController(const std::string& path) {
    controllerPath_ = path;
    loadTried_ = true;
    controller_ = AnimatorController::load(path);
    // The old state index and arrays belong to the previous controller. If the load fails, that
    // controller is gone too and the animator stands idle.
    state_ = -1;
    values_.clear();
    bindings_.clear();
    fromPose_.clear();
    if (!controller_) {
        Log::error("animator on " + gameObject().path() + ": controller '" + path + "' could not be used");
        return false;
    }
    // One value per parameter in the same order, so an index from findParameter fits both lists.
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    // Must come before enter, which reads the bindings to pose the objects.
    bind();
    enter(controller_->defaultState, 0, nullptr);
    return true;
}

// Looks up child paths once per controller load. A child added or renamed later is not picked up
// until setController runs again.
void Animator::bind() {
    for (const AnimationClip& c : controller_->clips) {
        std::vector<Handle<GameObject>> row;
        for (const AnimationTrack& t : c.tracks) {
            GameObject* target = t.path.empty() ? &gameObject() : gameObject().find(t.path);
            if (!target)
                Log::error(who() + ": clip '" + c.name + "' animates '" + t.path + "', which is not a child");
            // A missing child still gets an entry, which keeps the row aligned with the clip's
            // tracks; users of the row skip null targets.
            row.emplace_back(target);
        }
        bindings_.push_back(std::move(row));
    }
}

const AnimationClip* Animator::clip() const {
    if (!controller_ || state_ < 0) return nullptr;
    int c = controller_->states[static_cast<size_t>(state_)].clip;
    // A state may have no clip. It then plays no pose or events, and its normalized time stays 0.
    return c >= 0 ? &controller_->clips[static_cast<size_t>(c)] : nullptr;
}

const std::string& Animator::currentState() const {
    // Static, so that the returned reference remains valid when there is no state.
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    if (!c) return 0;
    // A clip without length counts as done once any time has passed, which lets exit times up to 1
    // be reached.
    if (c->length <= 0) return stateTime_ > 0 ? 1.0f : 0.0f;
    // Not wrapped or clamped: 5 seconds into a 2-second clip is 2.5.
    return stateTime_ / c->length;
}

// Starts a state at a fraction of its clip, blending only when a transition with a duration led
// here. Parts that only the old clip moved stay where they are.
void Animator::enter(int state, float normalizedTime, const AnimatorTransition* via) {
    fromPose_.clear();
    blendTime_ = 0;
    blendDuration_ = via ? via->duration : 0;
    if (blendDuration_ > 0) {
        // Cross-fade from wherever the animated parts stand now.
        int c = controller_->states[static_cast<size_t>(state)].clip;
        if (c >= 0) {
            const AnimationClip& next = controller_->clips[static_cast<size_t>(c)];
            for (size_t i = 0; i < next.tracks.size(); ++i) {
                GameObject* target = bindings_[static_cast<size_t>(c)][i].get();
                if (!target) continue;
                const Transform& tr = target->transform();
                TrackProperty p = next.tracks[i].property;
                // Rotation tracks ignore this vector and use the rotation stored beside it.
                Vec3 v = p == TrackProperty::Position ? tr.localPosition() : tr.localScale();
                fromPose_.push_back({target, p, v, tr.localRotation()});
            }
        }
    }
    state_ = state;
    const AnimationClip* c = clip();
    stateTime_ = c ? normalizedTime * c->length : 0;
    // Tells the next update that this state's start has not yet been checked for events.
    fresh_ = true;
    applyPose();
}

void Animator::applyPose() {
    const AnimationClip* c = clip();
    if (!c) return;
    size_t clipIndex = static_cast<size_t>(controller_->states[static_cast<size_t>(state_)].clip);
    float t = c->localTime(stateTime_);
    // Share of the new pose: 0.1 seconds into a 0.4-second blend gives 0.25. Outside a blend it is
    // 1 and the snapshots are ignored.
    float w = isInTransition() ? blendTime_ / blendDuration_ : 1.0f;
    for (size_t i = 0; i < c->tracks.size(); ++i) {
        GameObject* target = bindings_[clipIndex][i].get();
        if (!target) continue;
        const AnimationTrack& track = c->tracks[i];
        const Snapshot* from = nullptr;
        if (w < 1.0f)
            for (const Snapshot& s : fromPose_)
                if (s.target.get() == target && sameChannel(s.property, track.property)) from = &s;
        Transform& tr = target->transform();
        switch (track.property) {
            case TrackProperty::Position: {
                Vec3 v = track.sampleVector(t);
                tr.setLocalPosition(from ? lerp(from->value, v, w) : v);
                break;
            }
            case TrackProperty::Scale: {
                Vec3 v = track.sampleVector(t);
                tr.setLocalScale(from ? lerp(from->value, v, w) : v);
                break;
            }
            case TrackProperty::Rotation:
            case TrackProperty::RotationQuat: {
                Quat q = track.sampleRotation(t);
                tr.setLocalRotation(from ? slerp(from->rotation, q, w) : q);
                break;
            }
        }
    }
}

// Sends the events after `from` and up to and including `to`, so consecutive frames neither miss
// nor repeat one. They go out in list order, not sorted by time.
void Animator::fireEvents(float from, float to) {
    const AnimationClip* c = clip();
    if (!c || c->events.empty()) return;
    for (const AnimationEvent& e : c->events) {
        bool due;
        // Compares how many passes of the event lie behind each end. With length 2 and an event at
        // 0.5, going from 1.9 to 2.6 moves the floor from 0 to 1. A frame spanning several passes
        // still sends it once.
        if (c->loop && c->length > 0)
            due = std::floor((to - e.time) / c->length) > std::floor((from - e.time) / c->length);
        else
            due = from < e.time && e.time <= to;
        if (!due) continue;
        if (gameObject().sendMessage(e.method, e.arg) == 0)
            warnOnce("event:" + e.method, "no component here has a method '" + e.method + "' for clip '" + c->name + "'");
        if (!controller_ || clip() != c) return;  // the handler switched state
    }
}

// All conditions must hold, so a transition without any is left to its exit time alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[static_cast<size_t>(c.parameter)];
        AnimatorParamType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        bool ok;
        if (type == AnimatorParamType::Trigger) {
            // For a trigger only being set counts; the condition's operator and value are not
            // read.
            ok = v != 0;
        } else if (type == AnimatorParamType::Bool) {
            // Equals asks for a match and any other operator for a difference: true against false
            // holds under NotEqual.
            ok = ((v != 0) == (c.value != 0)) == (c.op == ConditionOp::Equals);
        } else {
            switch (c.op) {
                case ConditionOp::Equals: ok = v == c.value; break;
                case ConditionOp::NotEqual: ok = v != c.value; break;
                case ConditionOp::Greater: ok = v > c.value; break;
                case ConditionOp::Less: ok = v < c.value; break;
                default: ok = false;
            }
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitReached(const AnimatorTransition& t, float prevNorm, float norm) const {
    if (!t.hasExitTime) return true;
    const AnimationClip* c = clip();
    // On a loop an exit time below one comes round on every pass.
    if (c && c->loop && t.exitTime < 1.0f)
        return std::floor(norm - t.exitTime) > std::floor(prevNorm - t.exitTime);
    // Here the exit stays reached, so conditions met later still let the transition through.
    return norm >= t.exitTime;
}

void Animator::update() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    float dt = Time::deltaTime() * speed_;
    float prevNorm = normalizedTime();
    // A start just below zero lets an event at time 0 fire, since the window excludes its lower
    // end.
    float prevTime = fresh_ ? -1e-6f : stateTime_;
    fresh_ = false;
    stateTime_ += dt * st.speed;
    // The blend runs on the animator's speed only; the state's own speed does not stretch it.
    if (isInTransition()) blendTime_ += dt;
    fireEvents(prevTime, stateTime_);
    // An event handler may have changed the state or controller. The state entered has already
    // applied its pose, so the rest of this frame's work is dropped.
    if (!controller_ || state_ < 0 || &controller_->states[static_cast<size_t>(state_)] != &st) return;
    float norm = normalizedTime();
    // The state shows its pose for this frame even when it is left now, so that a
    // clip ending on its exit time ends on its last key.
    applyPose();

    for (const AnimatorTransition& t : controller_->transitions) {
        // A source of -1 stands for any state. The list order is the priority, as the first
        // transition that passes is taken.
        if (t.from != state_ && t.from != -1) continue;
        if (!conditionsHold(t) || !exitReached(t, prevNorm, norm)) continue;
        // Any-state transitions into the current state only run on a trigger.
        if (t.from == -1 && t.to == state_) {
            bool triggered = false;
            for (const AnimatorCondition& c : t.conditions)
                triggered = triggered ||
                            controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParamType::Trigger;
            if (!triggered) continue;
        }
        // Only the transition taken uses up its triggers. One still waiting for its exit time
        // keeps them set.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParamType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = 0;
        enter(t.to, 0, &t);
        // One transition per frame; the new state's own transitions are looked at in the next
        // update.
        return;
    }
}

// Resolves a name to an index, or -1 after a warning. Types must match exactly, so an int
// parameter cannot be set as a float. On -1 setters do nothing and getters return false or 0.
int Animator::parameter(const std::string& name, AnimatorParamType type, const char* use) const {
    if (!controller_) {
        warnOnce("nocontroller", std::string("no controller loaded; ") + use + " '" + name + "' is ignored");
        return -1;
    }
    int p = controller_->findParameter(name);
    if (p < 0) {
        warnOnce("param:" + name, "no parameter named '" + name + "'");
        return -1;
    }
    AnimatorParamType actual = controller_->parameters[static_cast<size_t>(p)].type;
    if (actual != type) {
        warnOnce("type:" + name, "parameter '" + name + "' is a " + typeName(actual) + ", not a " + typeName(type));
        return -1;
    }
    return p;
}

void Animator::setTrigger(const std::string& name) {
    int p = parameter(name, AnimatorParamType::Trigger, "trigger");
    // Stays set until a transition uses it or resetTrigger clears it. Setting it twice before then
    // counts once.
    if (p >= 0) values_[static_cast<size_t>(p)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    int p = parameter(name, AnimatorParamType::Trigger, "trigger");
    if (p >= 0) values_[static_cast<size_t>(p)] = 0;
}

void Animator::setBool(const std::string& name, bool value) {
    int p = parameter(name, AnimatorParamType::Bool, "bool");
    if (p >= 0) values_[static_cast<size_t>(p)] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(const std::string& name) const {
    int p = parameter(name, AnimatorParamType::Bool, "bool");
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::setInteger(const std::string& name, int value) {
    int p = parameter(name, AnimatorParamType::Int, "int");
    // Values are kept as floats, which hold whole numbers exactly up to 16777216.
    if (p >= 0) values_[static_cast<size_t>(p)] = static_cast<float>(value);
}

int Animator::getInteger(const std::string& name) const {
    int p = parameter(name, AnimatorParamType::Int, "int");
    return p >= 0 ? static_cast<int>(values_[static_cast<size_t>(p)]) : 0;
}

void Animator::setFloat(const std::string& name, float value) {
    int p = parameter(name, AnimatorParamType::Float, "float");
    if (p >= 0) values_[static_cast<size_t>(p)] = value;
}

float Animator::getFloat(const std::string& name) const {
    int p = parameter(name, AnimatorParamType::Float, "float");
    return p >= 0 ? values_[static_cast<size_t>(p)] : 0.0f;
}

// An unknown name leaves the current state running. Naming the current state restarts it at the
// given fraction.
void Animator::play(const std::string& state, float normalizedTime) {
    if (!controller_) {
        warnOnce("nocontroller", "no controller loaded; cannot play '" + state + "'");
        return;
    }
    int s = controller_->findState(state);
    if (s < 0) {
        warnOnce("state:" + state, "no state named '" + state + "'");
        return;
    }
    // No transition is passed, so a blend in progress is dropped and the pose jumps.
    enter(s, normalizedTime, nullptr);
}

}  // namespace eng
