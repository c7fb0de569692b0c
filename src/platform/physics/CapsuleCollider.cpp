/*
 * Registers the capsule's radius and height and scales them into a physics shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

ENG_COMPONENT(CapsuleCollider) {
    r.base<Collider>().field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

Shape CapsuleCollider::shape(Vec3 s) const {
    // The cross-section stays round, so the larger sideways scale wins: radius 0.5 at scale (2, 1,
    // 3) gives 1.5.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    return Shape::capsule(r, height * std::fabs(s.y));
}

std::string CapsuleCollider::problem() const {
    // NaN is not below zero, hence the separate finiteness test.
    if (!std::isfinite(float(radius)) || radius < 0)
        return "CapsuleCollider.radius " + std::to_string(radius) + " is not a size";
    if (!std::isfinite(float(height)) || height < 0)
        return "CapsuleCollider.height " + std::to_string(height) + " is not a size";
    return Collider::problem();
}

}  // namespace eng
