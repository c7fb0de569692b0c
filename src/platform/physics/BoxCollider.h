#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    Shape shape(Vec3 worldScale) const override;
    std::string problem() const override;
};

}  // namespace eng
