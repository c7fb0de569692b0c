/*
 * Runs a component's enable and disable hooks and forwards its timed calls and routines to the
 * world. enableCalled_ pairs onEnable with onDisable; GameObject shares that flag when an object
 * is activated or deactivated. Calls by name look the method up in the class info.
 */
#include "platform/core/Component.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no hook can run now; awakeAndEnable reads it once the object
    // becomes active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyQueued_) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so that an onEnable which disables its own component still gets the
        // matching onDisable.
        enableCalled_ = true;
        onEnable();
        if (!started_) gameObject_->world().componentActivated(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        onDisable();
    }
}

void Component::awakeAndEnable() {
    // Either hook may deactivate the object or queue this component's destruction.
    if (destroyQueued_ || !gameObject_->activeInHierarchy()) return;
    if (!awoken_) {
        awoken_ = true;
        awake();
    }
    world().componentActivated(this);
    // awake may itself have changed enabled_, or already caused onEnable through setEnabled, so
    // both flags are read afresh here.
    if (enabled_ && !enableCalled_ && !destroyQueued_ && gameObject_->activeInHierarchy()) {
        enableCalled_ = true;
        onEnable();
    }
}

// The rate of -1 marks a single call; invokeRepeating refuses rates of 0 and below, so the two
// cannot be confused.
void Component::invoke(const std::string& method, float delay) { world().scheduleCall(this, method, delay, -1); }

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    if (rate <= 0) {
        Log::error("invokeRepeating of " + className() + "." + method + " on " + gameObject_->path() +
                   ": the repeat rate must be above 0, got " + std::to_string(rate));
        return;
    }
    world().scheduleCall(this, method, delay, rate);
}

// A null name means every method of this component; a pointer to a name limits the request to that
// one.
void Component::cancelInvoke() { world().cancelCalls(this, nullptr); }
void Component::cancelInvoke(const std::string& method) { world().cancelCalls(this, &method); }
bool Component::isInvoking(const std::string& method) const { return world().hasCall(this, &method); }
bool Component::isInvoking() const { return world().hasCall(this, nullptr); }

RoutineRef Component::startRoutine(Routine routine, std::string name) {
    return world().startRoutine(this, std::move(routine), std::move(name));
}

// Relies on the reflected wrapper of a Routine method, which starts the routine under the method's
// name. The returned ref is empty even on success, so stop such a routine by name.
RoutineRef Component::startRoutine(const std::string& methodName) {
    const MethodInfo* m = info_->method(methodName);
    if (!m) {
        Log::error("startRoutine: " + className() + " on " + gameObject_->path() + " has no routine named " + methodName);
        return {};
    }
    m->invoke(this, {});
    return {};
}

void Component::stopRoutine(const RoutineRef& ref) { world().stopRoutine(ref); }
void Component::stopRoutine(const std::string& name) { world().stopRoutines(this, &name); }
void Component::stopAllRoutines() { world().stopRoutines(this, nullptr); }

bool Component::callMethod(const std::string& method, const MethodArg& arg) {
    const MethodInfo* m = info_->method(method);
    // A missing method is a quiet false, while an argument that does not fit is also logged.
    if (!m) return false;
    if (!m->invoke(this, arg)) {
        Log::error("call of " + className() + "." + method + " on " + gameObject_->path() +
                   ": the argument " + eng::describe(arg) + " does not fit the method");
        return false;
    }
    return true;
}

}  // namespace eng
