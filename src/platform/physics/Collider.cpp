/*
 * Registers the collider with its world's physics module when it is enabled and withdraws it when
 * it is disabled or destroyed.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsModule.h"

namespace eng {

ENG_COMPONENT(Collider) {
    r.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
    // Without an id the collider is not in the physics world, so there is nothing to withdraw.
    if (physicsId_ == kNoCollider) return;
    if (PhysicsModule* m = PhysicsModule::find(world())) m->colliderDisabled(*this);
}

void Collider::onEnable() { PhysicsModule::of(world()).colliderEnabled(*this); }

void Collider::onDisable() {
    // The result of find() can be null, and teardown then has no module to tell.
    if (PhysicsModule* m = PhysicsModule::find(world())) m->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (PhysicsModule* m = PhysicsModule::find(world())) m->colliderDestroyed(*this);
}

std::string Collider::problem() const {
    // Catches NaN as well as infinity on any axis.
    if (!std::isfinite(center->x) || !std::isfinite(center->y) || !std::isfinite(center->z))
        return className() + ".center is not a finite vector";
    return {};
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsModule* m = PhysicsModule::find(world());
    return m ? m->rigidbodyOf(*this) : nullptr;
}

}  // namespace eng
