/*
 * Advances tweens kept in one list: add() queues an instance, update() counts down its delay,
 * begin() fixes its end values, then apply() writes each step to the transform and fireUpdate()
 * reports it. Stopping, finishing or being replaced only sets a dead flag; the entry leaves the
 * list at the end of update(). Callbacks run in the middle of that loop, and this is what lets
 * them stop or add tweens while it walks the list.
 */
#include "platform/tween/TweenModule.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {

namespace {

// Target angle written as the equivalent nearest to `from`, so that rotations
// take the short way round.
float nearestAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20, so the result is 370 and the tween
    // turns 20 degrees forward instead of 340 back.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d;
}

Vec3 read(const GameObject& o, TweenKind kind, bool local) {
    const Transform& tr = o.transform();
    switch (kind) {
        case TweenKind::Move: return local ? tr.localPosition() : tr.position();
        case TweenKind::Scale: return tr.localScale();
        case TweenKind::Rotate: return local ? tr.localEulerAngles() : tr.eulerAngles();
        case TweenKind::Value: break;
    }
    return {};
}

Quat readRotation(const GameObject& o, bool local) {
    return local ? o.transform().localRotation() : o.transform().rotation();
}

}  // namespace

// Takes ownership. The frame stamp keeps update() from stepping the tween in the frame it was
// created.
TweenId TweenModule::add(std::unique_ptr<TweenInstance> tween) {
    tween->id = nextId_++;
    tween->createdFrame = Time::frameCount();
    TweenId id = tween->id;
    tweens_.push_back(std::move(tween));
    return id;
}

// Runs once, when the delay is over, and needs a live object. It can leave t.dead set, here or
// through onStart, so update() checks again afterwards.
void TweenModule::begin(TweenInstance& t) {
    t.started = true;
    // Two tweens of one kind would fight over the object: the newer one takes over,
    // unless it asks for exactly what is already running.
    if (t.loop == TweenLoop::None && t.kind != TweenKind::Value) {
        for (auto& other : tweens_) {
            // Tweens still waiting out their delay are left alone, and a moveTo does not replace a
            // moveFrom because the modes differ. A running loop can be replaced; only the newcomer
            // has to be non-looping.
            if (other.get() == &t || other->dead || !other->started || other->kind != t.kind ||
                other->mode != t.mode || other->object != t.object)
                continue;
            if (other->params == t.params) {
                t.dead = true;
                return;
            }
            other->dead = true;
        }
    }
    GameObject& o = *t.object.get();
    if (t.kind == TweenKind::Value) {
        t.from = t.valueFrom;
        t.to = t.valueTo;
    } else {
        Vec3 current = read(o, t.kind, t.local);
        // Starting from the current value leaves axes that were not given unchanged: only y = 3 on
        // an object at (1, 0, 2) aims for (1, 3, 2). If the object to copy from is gone, the
        // target stays here and nothing moves.
        Vec3 target = current;
        Quat targetRotation = readRotation(o, t.local);
        if (t.useObject) {
            if (GameObject* g = t.givenObject.get()) {
                target = read(*g, t.kind, t.local);
                if (t.kind == TweenKind::Rotate) targetRotation = readRotation(*g, t.local);
            }
        } else if (t.mode == TweenMode::By) {
            if (t.kind == TweenKind::Move) target = current + t.given;
            if (t.kind == TweenKind::Scale) target = scale(current, t.given);
            // Rotations by amount count whole turns.
            if (t.kind == TweenKind::Rotate) target = current + t.given * 360.0f;
        } else {
            float* out[3] = {&target.x, &target.y, &target.z};
            const float in[3] = {t.given.x, t.given.y, t.given.z};
            for (int i = 0; i < 3; ++i)
                if (t.axes[i]) *out[i] = in[i];
        }
        if (t.kind == TweenKind::Rotate) {
            if (!t.useObject) targetRotation = Quat::euler(target);
            // By keeps the full angle: two turns from 0 must end at 720, and nearestAngle() would
            // fold that back to 0 and cancel the spin.
            if (t.mode != TweenMode::By)
                target = {nearestAngle(current.x, target.x), nearestAngle(current.y, target.y),
                          nearestAngle(current.z, target.z)};
        }
        if (t.mode == TweenMode::From) {
            t.from = target;
            t.to = current;
            t.fromRotation = targetRotation;
            t.toRotation = readRotation(o, t.local);
        } else {
            t.from = current;
            t.to = target;
            t.fromRotation = readRotation(o, t.local);
            t.toRotation = targetRotation;
        }
    }
    if (t.speed > 0) {
        // Speed overrides time: 6 units at speed 3 take 2 seconds. For rotations the distance is
        // the length of the difference in Euler degrees.
        float distance = (t.to - t.from).length();
        t.time = distance / t.speed;
    }
    // Puts the object at its starting value before onStart runs, so that callback already sees it
    // there.
    if (t.mode == TweenMode::From) apply(t, 0.0f);
    if (!t.onStart.method.empty()) fire(t, t.onStart, t.onStart.arg);
}

void TweenModule::apply(TweenInstance& t, float eased) {
    GameObject* o = t.object.get();
    if (!o) return;
    Transform& tr = o->transform();
    // The ends are set, not computed, so a finished tween sits exactly on its value.
    Vec3 v = eased == 1.0f ? t.to : eased == 0.0f ? t.from : lerp(t.from, t.to, eased);
    switch (t.kind) {
        case TweenKind::Move:
            if (t.local)
                tr.setLocalPosition(v);
            else
                tr.setPosition(v);
            break;
        case TweenKind::Scale: tr.setLocalScale(v); break;
        case TweenKind::Rotate: {
            // Between the ends the Euler angles are interpolated, since a quaternion cannot tell
            // 720 degrees from 0 and would lose whole turns.
            Quat q = eased == 1.0f ? t.toRotation : eased == 0.0f ? t.fromRotation : Quat::euler(v);
            if (t.local)
                tr.setLocalRotation(q);
            else
                tr.setRotation(q);
            break;
        }
        case TweenKind::Value: break;
    }
}

// A named target that has been destroyed drops the call; it does not fall back to the tweened
// object. The warned flag limits the message to one per callback, as onUpdate would repeat it
// every step.
void TweenModule::fire(TweenInstance& t, TweenCallback& cb, const MethodArg& arg) {
    GameObject* target = cb.hasTarget ? cb.target.get() : t.object.get();
    if (!target) return;
    if (target->sendMessage(cb.method, arg) == 0 && !cb.warned) {
        cb.warned = true;
        Log::warning("tween " + t.label + ": no component of " + target->path() + " has a method '" +
                     cb.method + "'");
    }
}

void TweenModule::fireUpdate(TweenInstance& t, float eased) {
    if (t.kind == TweenKind::Value) {
        Vec3 v = eased == 1.0f ? t.to : eased == 0.0f ? t.from : lerp(t.from, t.to, eased);
        if (t.onUpdateFloat) t.onUpdateFloat(v.x);
        if (t.onUpdateVector) t.onUpdateVector(v);
        if (!t.onUpdate.method.empty()) {
            if (t.vectorValue) {
                if (!t.onUpdate.warned)
                    Log::warning("tween " + t.label + ": '" + t.onUpdate.method +
                                 "' cannot receive a vector by name; pass a function instead");
                t.onUpdate.warned = true;
            } else {
                fire(t, t.onUpdate, MethodArg{v.x});
            }
        }
        return;
    }
    if (!t.onUpdate.method.empty()) fire(t, t.onUpdate, t.onUpdate.arg);
}

void TweenModule::update(World&) {
    const uint64_t frame = Time::frameCount();
    // Tweens added by callbacks lie beyond n and wait for the next frame. The reference t survives
    // the list growing because instances are held by pointer.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenInstance& t = *tweens_[i];
        if (t.dead) continue;
        GameObject* o = t.object.get();
        if (!o) {
            t.dead = true;
            continue;
        }
        if (!o->activeInHierarchy() || t.createdFrame == frame) continue;
        float dt = t.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (!t.started) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // The overshoot goes into the first step: a delay of 0.1 with a frame of 0.25 leaves
            // 0.15 to play. Without a delay the whole frame counts.
            dt = -t.delay;
            t.delay = 0;
            begin(t);
            if (t.dead || !t.object) continue;
        }
        t.elapsed += dt;
        float p = t.time > 0 ? t.elapsed / t.time : 1.0f;
        if (p < 1.0f) {
            float e = t.ease(t.reverse ? 1.0f - p : p);
            apply(t, e);
            fireUpdate(t, e);
            continue;
        }
        float end = t.reverse ? 0.0f : 1.0f;
        apply(t, end);
        fireUpdate(t, end);
        // onUpdate may have stopped the tween; then it neither loops nor completes.
        if (t.dead) continue;
        if (t.loop == TweenLoop::None) {
            // Marked before onComplete fires, so count() and stop() called from the callback no
            // longer include this tween.
            t.dead = true;
        } else {
            // Carries the surplus into the next pass so loops keep their rhythm: elapsed 1.1 with
            // time 1 restarts at 0.1.
            t.elapsed = t.time > 0 ? std::fmod(t.elapsed - t.time, t.time) : 0.0f;
            if (t.loop == TweenLoop::PingPong) t.reverse = !t.reverse;
        }
        if (!t.onComplete.method.empty()) fire(t, t.onComplete, t.onComplete.arg);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<TweenInstance>& t) { return t->dead; });
}

int TweenModule::stop(const GameObject* object) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->dead && t->object == object) {
            t->dead = true;
            ++n;
        }
    return n;
}

int TweenModule::stopByName(const GameObject* object, const std::string& name) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->dead && t->object == object && t->name == name) {
            t->dead = true;
            ++n;
        }
    return n;
}

bool TweenModule::stop(TweenId id) {
    for (auto& t : tweens_)
        if (!t->dead && t->id == id) {
            t->dead = true;
            return true;
        }
    return false;
}

int TweenModule::count(const GameObject* object) const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->dead && t->object == object) ++n;
    return n;
}

size_t TweenModule::liveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; }));
}

}  // namespace eng
