#pragma once
// The crane's hook: catches goods that enter its trigger volume and plays the
// crane-joint animation on request.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Animator;
}

class PickObject : public eng::Component {
public:
    static inline eng::Handle<PickObject> Instance;
    eng::Handle<eng::Animator> CraneJoint;
    bool Islifted = false;

    void awake() override;
    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    void RotateCrane();
    // Freezes the joint animation; reached by name 1.5 s after a catch.
    void DisableCrane();
};
