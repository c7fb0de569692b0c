#pragma once
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// The per-frame lists a component can be on, in the order the frame runs them.
enum class UpdateList { FixedUpdate, Update, LateUpdate };
constexpr size_t kUpdateListCount = 3;

// Behaviour attached to a scene object. The world calls the hooks in the order
// written down in docs/engine-core.md.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const ClassInfo& classInfo() const { return *info_; }
    const std::string& className() const { return info_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyQueued_; }
    bool started() const { return started_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Fed by the physics module after each fixed step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    // Delayed calls of this component's own methods by name, in game time.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;
    bool isInvoking() const;

    // Starts a routine owned by this component; its first step runs at once.
    RoutineRef startRoutine(Routine routine, std::string name = {});
    RoutineRef startRoutine(const std::string& methodName);
    void stopRoutine(const RoutineRef& ref);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    // Calls a reflected method of this component by name; false when it has none
    // or the argument does not fit.
    bool callMethod(const std::string& method, const MethodArg& arg = {});

    template <class T>
    T* getComponent() const;

private:
    friend class GameObject;
    friend class World;
    // Awake once, then onEnable when enabled; the same steps wherever a component
    // becomes active (added, its object activated, or its tree loaded).
    void awakeAndEnable();

    GameObject* gameObject_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // onEnable ran without a matching onDisable
    bool destroyQueued_ = false;
    bool inStartQueue_ = false;
    size_t listSlot_[kUpdateListCount] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // by UpdateList
};

template <class T>
ClassBuilder<T>& ClassBuilder<T>::method(const std::string& name, Routine (T::*fn)()) {
    add(name, ArgKind::None, [fn, name](Component* c, const MethodArg&) {
        c->startRoutine((static_cast<T*>(c)->*fn)(), name);
        return true;
    });
    return *this;
}

}  // namespace eng
