#pragma once
// A collider field whose writes the physics module notices without comparing
// every collider each step: a write (or a write through reflection) bumps one
// shared count, and the module looks at the colliders again only then.
#include <cstdint>

namespace eng {

struct PhysicsFieldWrites {
    static inline std::uint64_t count = 0;
};

template <class T>
class PhysicsField {
public:
    using ReflectedValue = T;

    PhysicsField() = default;
    PhysicsField(const T& v) : value_(v) {}
    PhysicsField& operator=(const T& v) {
        value_ = v;
        ++PhysicsFieldWrites::count;
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    // For scene files and copies, which write through the address.
    T* reflectedValue() {
        ++PhysicsFieldWrites::count;
        return &value_;
    }

private:
    T value_{};
};

}  // namespace eng
