#pragma once
// Gives its object (and the colliders on it and its children) mass and motion.
// Dynamic bodies drive their object; kinematic ones follow it.
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;  // of the body, as of the last step
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    void setCenterOfMass(Vec3 local);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel there during the next step, pushing what is in
    // the way; dynamic ones jump there.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    BodyId physicsId() const { return physicsId_; }

private:
    friend class PhysicsModule;
    PhysicsWorld* physics() const;
    BodyId physicsId_ = kNoBody;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
};

}  // namespace eng
