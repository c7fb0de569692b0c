#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace eng {

ENG_COMPONENT(BoxCollider) { r.base<Collider>().field("size", &BoxCollider::size); }

Shape BoxCollider::shape(Vec3 s) const {
    return Shape::box({std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)});
}

}  // namespace eng
