/*
 * Declares a collider that supplies a box shape and validates its size.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    PhysicsField<Vec3> size = Vec3{1, 1, 1};
    Shape shape(Vec3 worldScale) const override;
    std::string problem() const override;
};

}  // namespace eng
