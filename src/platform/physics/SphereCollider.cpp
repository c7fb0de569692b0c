/*
 * Builds a sphere from the radius and the object's scale, and rejects an unusable radius before
 * the base collider's checks run.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

ENG_COMPONENT(SphereCollider) { r.base<Collider>().field("radius", &SphereCollider::radius); }

Shape SphereCollider::shape(Vec3 s) const {
    // The absolute values keep a mirrored axis from shrinking the sphere: scale (1, -3, 2) with
    // radius 0.5 gives k = 3 and a radius of 1.5.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Shape::sphere(radius * k);
}

std::string SphereCollider::problem() const {
    if (!std::isfinite(float(radius)) || radius < 0)
        return "SphereCollider.radius " + std::to_string(radius) + " is not a size";
    return Collider::problem();
}

}  // namespace eng
