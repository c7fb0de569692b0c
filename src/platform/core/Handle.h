#pragma once
#include <cstddef>
#include <functional>

#include "platform/core/Object.h"

namespace eng {

// Untyped part of a handle; scene loading and copying write through it.
struct HandleBase {
    uint32_t slot = 0;
    uint32_t generation = 0;

    Object* object() const { return ObjectRegistry::instance().resolve(slot, generation); }
    void reset() { slot = generation = 0; }
    void assign(const Object* o) {
        if (o) {
            slot = o->slotIndex();
            generation = o->slotGeneration();
        } else {
            reset();
        }
    }
    bool operator==(const HandleBase& o) const = default;
};

// A reference to a scene object or component that reads as absent once its
// target is destroyed. Use it for every reference that may outlive the target.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { assign(target); }
    Handle& operator=(T* target) {
        assign(target);
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return object() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Handle& o) const { return HandleBase::operator==(o); }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace eng

template <class T>
struct std::hash<eng::Handle<T>> {
    size_t operator()(const eng::Handle<T>& h) const noexcept {
        return (static_cast<size_t>(h.slot) << 32) ^ h.generation;
    }
};
