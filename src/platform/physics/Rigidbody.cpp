/*
 * Passes a component's motion calls on to the body the physics world keeps under physicsId_.
 * Nearly all of them go through physics(), which gives null while there is no body or no physics
 * module; setters then do nothing, and getters fall back to zero or to the object's transform.
 * Move requests are the exception: they are only stored in movePosition_ and moveRotation_.
 * Enabling, disabling and destruction are reported to the PhysicsModule, which as a friend can
 * reach the private state.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

ENG_ENUM(RigidbodyInterpolation, {"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2});

ENG_COMPONENT(Rigidbody) {
    r.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("interpolation", &Rigidbody::interpolation)
        .method("WakeUp", &Rigidbody::wakeUp)
        .method("Sleep", &Rigidbody::sleep);
}

// An id still set at this point means the module has not yet let go of this component, so it is
// told before the memory goes. find() may give null, in which case there is nobody to tell.
Rigidbody::~Rigidbody() {
    if (physicsId_ == kNoBody) return;
    if (PhysicsModule* m = PhysicsModule::find(world())) m->rigidbodyDisabled(*this);
}

void Rigidbody::onEnable() { PhysicsModule::of(world()).rigidbodyEnabled(*this); }

void Rigidbody::onDisable() {
    if (PhysicsModule* m = PhysicsModule::find(world())) m->rigidbodyDisabled(*this);
}

PhysicsWorld* Rigidbody::physics() const {
    if (physicsId_ == kNoBody) return nullptr;
    PhysicsModule* m = PhysicsModule::find(world());
    if (!m) return nullptr;
    // The public fields are plain members, so writing one notifies nobody; they are applied here,
    // before a caller gets the world. The const_cast is needed because const getters come through
    // here too.
    m->applyFields(const_cast<Rigidbody&>(*this));
    return &m->physics();
}

Vec3 Rigidbody::velocity() const {
    PhysicsWorld* p = physics();
    return p ? p->velocity(physicsId_) : Vec3{};
}
void Rigidbody::setVelocity(Vec3 v) {
    if (PhysicsWorld* p = physics()) p->setVelocity(physicsId_, v);
}
Vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* p = physics();
    return p ? p->angularVelocity(physicsId_) : Vec3{};
}
void Rigidbody::setAngularVelocity(Vec3 w) {
    if (PhysicsWorld* p = physics()) p->setAngularVelocity(physicsId_, w);
}
Vec3 Rigidbody::position() const {
    PhysicsWorld* p = physics();
    return p ? p->position(physicsId_) : transform().position();
}
Quat Rigidbody::rotation() const {
    PhysicsWorld* p = physics();
    return p ? p->rotation(physicsId_) : transform().rotation();
}
// Without a body the fallback is the object's origin, which takes no account of a centre of mass
// offset.
Vec3 Rigidbody::worldCenterOfMass() const {
    PhysicsWorld* p = physics();
    return p ? p->centerOfMass(physicsId_) : transform().position();
}
// Nothing is remembered here: a call made while there is no body is lost.
void Rigidbody::setCenterOfMass(Vec3 local) {
    if (PhysicsWorld* p = physics()) p->setCenterOfMass(physicsId_, local);
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (PhysicsWorld* p = physics()) p->addForce(physicsId_, f, mode);
}
void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
    // The force is given in the body's own axes and turned into world axes first: (0, 0, 10) on a
    // body turned 90 degrees about y pushes along world x.
    if (PhysicsWorld* p = physics()) p->addForce(physicsId_, p->rotation(physicsId_) * f, mode);
}
void Rigidbody::addForceAtPosition(Vec3 f, Vec3 at, ForceMode mode) {
    if (PhysicsWorld* p = physics()) p->addForceAtPosition(physicsId_, f, at, mode);
}
void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (PhysicsWorld* p = physics()) p->addTorque(physicsId_, t, mode);
}
void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) {
    if (PhysicsWorld* p = physics()) p->addTorque(physicsId_, p->rotation(physicsId_) * t, mode);
}
void Rigidbody::addExplosionForce(float force, Vec3 at, float radius, float upwards, ForceMode mode) {
    if (PhysicsWorld* p = physics()) p->addExplosionForce(physicsId_, force, at, radius, upwards, mode);
}

// Needs no body, as the target is only recorded; a later call replaces one that is still waiting.
void Rigidbody::movePosition(Vec3 p) { movePosition_ = p; }
// Normalized because a quaternion that is not of unit length does not stand for a pure rotation.
void Rigidbody::moveRotation(Quat q) { moveRotation_ = q.normalized(); }

bool Rigidbody::isSleeping() const {
    PhysicsWorld* p = physics();
    return p && p->isSleeping(physicsId_);
}
void Rigidbody::sleep() {
    if (PhysicsWorld* p = physics()) p->sleep(physicsId_);
}
void Rigidbody::wakeUp() {
    if (PhysicsWorld* p = physics()) p->wakeUp(physicsId_);
}

}  // namespace eng
