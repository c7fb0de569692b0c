#pragma once
// Base of the scene's collision shapes. The shape joins the nearest enabled
// Rigidbody on its object or an ancestor; without one it is static.
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsField.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PhysicsField<bool> isTrigger = false;
    PhysicsField<Vec3> center;  // in the object's own space
    PhysicsField<float> friction = 0.6f;
    PhysicsField<float> bounciness = 0.0f;

    // The shape in metres for the object's world scale.
    virtual Shape shape(Vec3 worldScale) const = 0;
    // What is wrong with the authored values ("BoxCollider.size.y -2 is
    // negative"), empty when they are fine. The shape then uses magnitudes.
    virtual std::string problem() const;

    Rigidbody* attachedRigidbody() const;
    // Set by the physics module while the collider is in its world.
    ColliderId physicsId() const { return physicsId_; }

private:
    friend class PhysicsModule;
    ColliderId physicsId_ = kNoCollider;
    bool physicsDirty_ = false;  // queued for the module's next sync
};

}  // namespace eng
