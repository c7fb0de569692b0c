/*
 * Registers the box's editable size and turns it, with the world scale, into a physics shape.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <string>

namespace eng {

ENG_COMPONENT(BoxCollider) { r.base<Collider>().field("size", &BoxCollider::size); }

Shape BoxCollider::shape(Vec3 s) const {
    // Absolute values keep a mirrored object's box positive: size 2 at scale -3 gives 6.
    return Shape::box({std::fabs(size->x * s.x), std::fabs(size->y * s.y), std::fabs(size->z * s.z)});
}

std::string BoxCollider::problem() const {
    const char* axis[] = {"x", "y", "z"};
    float v[] = {size->x, size->y, size->z};
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || v[i] < 0)
            return "BoxCollider.size." + std::string(axis[i]) + " " + std::to_string(v[i]) +
                   " is not a size";
    return Collider::problem();
}

}  // namespace eng
