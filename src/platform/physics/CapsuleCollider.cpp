#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_COMPONENT(CapsuleCollider) {
    r.base<Collider>().field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

Shape CapsuleCollider::shape(Vec3 s) const {
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    return Shape::capsule(r, height * std::fabs(s.y));
}

}  // namespace eng
