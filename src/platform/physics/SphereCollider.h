#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    PhysicsField<float> radius = 0.5f;
    // Non-uniform scale: the largest axis wins, so the sphere covers the object.
    Shape shape(Vec3 worldScale) const override;
    std::string problem() const override;
};

}  // namespace eng
