#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// Upright along the object's y axis.
class CapsuleCollider : public Collider {
public:
    PhysicsField<float> radius = 0.5f;
    PhysicsField<float> height = 2.0f;  // total, caps included
    Shape shape(Vec3 worldScale) const override;
    std::string problem() const override;
};

}  // namespace eng
