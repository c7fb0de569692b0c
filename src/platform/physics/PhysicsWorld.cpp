/*
 * Serves the public physics interface by turning ids into Bullet calls. The methods that take an
 * id look up its record, do nothing or return a neutral value when it no longer resolves, and keep
 * the stored desc in line with the live Bullet object, because rebuild() recreates the body's
 * Bullet state from that desc. Changes to the set of solids go through rebuild(), while triggers
 * are separate objects handled by attachTrigger() and detachTrigger(). step() saves start states,
 * simulates, and then fills the event lists through the tracker.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Vehicle.h"

namespace eng {

namespace {

// Replaces NaN and infinities only. Zero and negative values pass through, so range limits are up
// to the caller.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

std::string bodyName(BodyId id) { return "body " + std::to_string(id); }
std::string colliderName(const ColliderRec& c) {
    return "collider " + std::to_string(c.id) + " on body " + std::to_string(c.body);
}

// Forces and impulses as Bullet takes them; `impulse` says which one it is.
btVector3 scaled(btVector3 v, ForceMode mode, btScalar mass, bool& impulse) {
    // Mass is folded in for the two modes that ask for a change of motion. With mass 4 and a
    // vector of length 3, Acceleration yields a force of 12 and VelocityChange an impulse of 12,
    // which alters the speed by 3 at once. Force and Impulse pass through untouched.
    switch (mode) {
        case ForceMode::Force: impulse = false; return v;
        case ForceMode::Acceleration: impulse = false; return v * mass;
        case ForceMode::Impulse: impulse = true; return v;
        case ForceMode::VelocityChange: impulse = true; return v * mass;
    }
    impulse = false;
    return v;
}

// Collects ray hits per collider, filtering by layer and trigger choice.

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The order matters. Start states are saved before Bullet overwrites them; triggers are synced
// before the simulation so that it meets them where their bodies stand, and again afterwards for
// the sweep and later queries. finish() comes last, once contacts and sweeps have both been
// observed.
void PhysicsWorld::step() {
    PhysicsWorldImpl& w = *impl_;
    for (BodyRec* mb : w.moving) {
        BodyRec& b = *mb;
        // A kinematic body starts from where it was; its new pose is the target.
        b.startTransform = b.desc.type == BodyType::Kinematic ? b.rb->getInterpolationWorldTransform()
                                                              : b.rb->getWorldTransform();
        // Velocities before the solver acts. gatherContacts() works out the impact velocity of
        // dynamic bodies from them, since by then the body already holds its bounced velocity.
        b.startLinear = b.rb->getLinearVelocity();
        b.startAngular = b.rb->getAngularVelocity();
        w.syncTriggerObjects(b);
    }
    // With zero substeps Bullet advances once by exactly the given time, instead of collecting
    // time and interpolating between fixed steps.
    w.world->stepSimulation(kFixedStep, 0, kFixedStep);
    ++w.steps;
    for (BodyRec* b : w.moving) w.syncTriggerObjects(*b);
    w.gatherContacts();
    w.sweepFastBodies();
    w.tracker.finish(w.triggerEvents, w.collisionEvents);
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const {
    return impl_->collisionEvents;
}

void PhysicsWorld::takeExitsOf(std::uint64_t colliderUser, std::vector<TriggerEvent>& triggers,
                               std::vector<CollisionEvent>& collisions) {
    impl_->tracker.takeExitsOf(colliderUser, triggers, collisions);
}

// The desc is stored first and corrected in place, because rebuild() reads the stored copy to make
// the Bullet body. updateMoving() then puts the body on the list that step() walks, unless it is
// static.
BodyId PhysicsWorld::createBody(const BodyDesc& d) {
    PhysicsWorldImpl& w = *impl_;
    BodyId id = w.nextBodyId++;
    BodyRec& b = w.bodies[id];
    b.id = id;
    b.desc = d;
    // Static and kinematic bodies may carry a zero or negative mass, as updateMassProps() gives
    // them none in Bullet. NaN and infinity are replaced whatever the type.
    if (!std::isfinite(d.mass) || (d.type == BodyType::Dynamic && d.mass <= 0)) {
        Log::error("physics: " + bodyName(id) + ": mass " + std::to_string(d.mass) +
                   " is not a positive number; using 1");
        b.desc.mass = 1;
    }
    Vec3 p = d.position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        Log::error("physics: " + bodyName(id) + ": position is not finite; using the origin");
        b.desc.position = {};
    }
    b.desc.linearDamping = finiteOr(d.linearDamping, 0);
    b.desc.angularDamping = finiteOr(d.angularDamping, 0.05f);
    w.rebuild(b);
    w.updateMoving(b);
    return id;
}

// Teardown runs from the users to the used: the vehicle lets go of the body, trigger objects and
// the rigid body leave the world, and the collider records that own the shapes are erased after
// the body that points at them.
void PhysicsWorld::destroyBody(BodyId id) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (b->vehicle) b->vehicle->detach();
    for (ColliderId cid : b->colliders) {
        ColliderRec* c = w.collider(cid);
        w.tracker.forgetCollider(cid);
        if (c) w.detachTrigger(*c);
    }
    w.removeRigid(*b);
    b->rb.reset();  // before its shapes
    for (ColliderId cid : b->colliders) w.colliders.erase(cid);
    // The list holds plain pointers to body records, so the entry has to go before the record
    // does.
    std::erase(w.moving, b);
    w.bodies.erase(id);
}

bool PhysicsWorld::hasBody(BodyId id) const { return impl_->body(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

// An enabled solid causes a rebuild of the whole body, as its compound, centre of mass and inertia
// all depend on the set of solids. An enabled trigger just gets its own object, and a disabled
// collider waits in its record until it is switched on.
ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDesc& d) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(bodyId);
    if (!b) {
        Log::error("physics: addCollider: " + bodyName(bodyId) + " does not exist");
        return kNoCollider;
    }
    ColliderId id = w.nextColliderId++;
    ColliderRec& c = w.colliders[id];
    c.id = id;
    c.body = bodyId;
    c.desc = d;
    std::string who = colliderName(c);
    c.desc.shape = PhysicsWorldImpl::sanitize(d.shape, who);
    // Queries test the layer as a bit, 1u << layer, in a 32-bit mask, so a value outside 0..31
    // would be an undefined shift there.
    if (d.layer < 0 || d.layer >= kPhysicsLayerCount) {
        Log::error("physics: " + who + ": layer " + std::to_string(d.layer) +
                   " is outside 0..31; using 0");
        c.desc.layer = 0;
    }
    c.desc.friction = std::max(0.0f, finiteOr(d.friction, 0.6f));
    c.desc.restitution = std::clamp(finiteOr(d.restitution, 0.0f), 0.0f, 1.0f);
    c.shape = PhysicsWorldImpl::makeShape(c.desc.shape);
    c.minExtent = PhysicsWorldImpl::minExtentOf(c.desc.shape);
    b->colliders.push_back(id);
    if (c.desc.enabled && c.desc.trigger) {
        w.attachTrigger(*b, c);
    } else if (c.desc.enabled) {
        w.rebuild(*b);
    }
    return id;
}

// The tracker is told while the record still exists, and the record with its shape goes last.
// Triggers and disabled colliders have a childIndex of -1 and are no part of the compound, so they
// need no rebuild.
void PhysicsWorld::removeCollider(ColliderId id) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    BodyRec* b = w.body(c->body);
    w.tracker.forgetCollider(id);
    w.detachTrigger(*c);
    bool solid = c->childIndex >= 0;
    std::erase(b->colliders, id);
    if (solid) {
        // The compound still points at the shape: rebuild before freeing it.
        std::erase(b->children, id);
        w.rebuild(*b);
    }
    w.colliders.erase(id);
}

bool PhysicsWorld::hasCollider(ColliderId id) const { return impl_->collider(id) != nullptr; }

// Setting the current state again returns early, so it does not disturb running overlaps. Solids
// come and go through rebuild(), which leaves out disabled colliders; triggers gain or lose their
// own object.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c || c->desc.enabled == enabled) return;
    BodyRec& b = *w.body(c->body);
    c->desc.enabled = enabled;
    if (!enabled) w.tracker.forgetCollider(id);
    if (c->desc.trigger) {
        if (enabled) w.attachTrigger(b, *c);
        else w.detachTrigger(*c);
    } else {
        w.rebuild(b);
    }
}

// The old role is taken down completely before the flag flips. rebuild() is needed in both
// directions: it drops the child when a solid becomes a trigger and adds it when a trigger becomes
// solid.
void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c || c->desc.trigger == trigger) return;
    BodyRec& b = *w.body(c->body);
    w.tracker.forgetCollider(id);
    w.detachTrigger(*c);
    c->desc.trigger = trigger;
    if (trigger && c->desc.enabled) w.attachTrigger(b, *c);
    w.rebuild(b);
}

// A layer out of range keeps the old one, whereas addCollider() falls back to 0. PairFilter does
// not look at layers and queries read them from the desc at each hit, so nothing in Bullet has to
// change.
void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    if (layer < 0 || layer >= kPhysicsLayerCount) {
        Log::error("physics: " + colliderName(*c) + ": layer " + std::to_string(layer) +
                   " is outside 0..31; keeping " + std::to_string(c->desc.layer));
        return;
    }
    c->desc.layer = layer;
}

void PhysicsWorld::setColliderShape(ColliderId id, const Shape& shape, Vec3 center, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    BodyRec& b = *w.body(c->body);
    c->desc.shape = PhysicsWorldImpl::sanitize(shape, colliderName(*c));
    c->desc.center = center;
    c->desc.rotation = rotation;
    // Asks for the live object rather than desc.trigger, so that changing the shape of a disabled
    // trigger does not switch it on.
    bool trigger = c->triggerObject != nullptr;
    w.detachTrigger(*c);
    // Moved aside instead of overwritten, because the compound of a solid collider points at this
    // shape until rebuild() replaces the compound.
    auto old = std::move(c->shape);
    c->shape = PhysicsWorldImpl::makeShape(c->desc.shape);
    c->minExtent = PhysicsWorldImpl::minExtentOf(c->desc.shape);
    if (trigger) w.attachTrigger(b, *c);
    if (c->childIndex >= 0) w.rebuild(b);
    // `old` is released here, after nothing refers to it any more.
}

void PhysicsWorld::setColliderMaterial(ColliderId id, float friction, float restitution) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    c->desc.friction = std::max(0.0f, finiteOr(friction, 0.6f));
    c->desc.restitution = std::clamp(finiteOr(restitution, 0.0f), 0.0f, 1.0f);
    BodyRec& b = *w.body(c->body);
    // The first solid child supplies Bullet's per-body values, the same choice as in rebuild().
    // Other solids need no call here, as combineMaterials() reads their desc when a contact
    // appears.
    if (!b.children.empty() && b.children.front() == id) {
        b.rb->setFriction(c->desc.friction);
        b.rb->setRestitution(c->desc.restitution);
    }
}

// Shows up in refs made from now on; those already copied into events keep the old value.
void PhysicsWorld::setColliderUser(ColliderId id, std::uint64_t user) {
    if (ColliderRec* c = impl_->collider(id)) c->desc.user = user;
}

std::optional<ColliderDesc> PhysicsWorld::colliderDesc(ColliderId id) const {
    const ColliderRec* c = impl_->collider(id);
    if (!c) return std::nullopt;
    return c->desc;
}

ColliderRef PhysicsWorld::colliderRef(ColliderId id) const {
    const ColliderRec* c = impl_->collider(id);
    return c ? impl_->ref(*c) : ColliderRef{};
}

std::vector<ColliderId> PhysicsWorld::bodyColliders(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->colliders : std::vector<ColliderId>{};
}

// An unknown id reads as Static too; hasBody() tells the two apart.
BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.type : BodyType::Static;
}

// The type is stored first because updateMoving() and rebuild() both read it. rebuild() also takes
// the body out of the world and adds it again, which makes PairFilter judge its pairs under the
// new type.
void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b || b->desc.type == type) return;
    // Overlaps that survive the change carry on; the others end as usual.
    b->desc.type = type;
    w.updateMoving(*b);
    // Left alone, the old speed would still be reported by velocity() for a body that no longer
    // moves.
    if (type == BodyType::Static) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    w.rebuild(*b);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.mass : 0;
}

// For static and kinematic bodies the value is merely stored, since Bullet gets zero mass for
// them. The rebuild() in a later change to Dynamic picks it up.
void PhysicsWorld::setMass(BodyId id, float m) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    if (!std::isfinite(m) || m <= 0) {
        Log::error("physics: " + bodyName(id) + ": mass " + std::to_string(m) +
                   " is not a positive number; keeping " + std::to_string(b->desc.mass));
        return;
    }
    b->desc.mass = m;
    impl_->updateMassProps(*b);
}

void PhysicsWorld::setCenterOfMass(BodyId id, Vec3 local) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    // From here on rebuild() keeps the given point instead of averaging the centres of the solids.
    b->comOverride = true;
    // Taken with the old centre of mass and turned back into a Bullet pose with the new one,
    // because rebuild() derives the user pose from b.com. For an unrotated body at y 2 whose
    // centre goes from 0 to -0.5, the Bullet origin moves to 1.5 and position() still gives 2.
    btTransform user = impl_->userTransform(*b);
    b->com = local;
    user.setOrigin(user.getOrigin() + user.getBasis() * toBt(local));
    b->rb->setWorldTransform(user);
    impl_->rebuild(*b);
}

Vec3 PhysicsWorld::centerOfMass(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getCenterOfMassPosition()) : Vec3{};
}

void PhysicsWorld::setDamping(BodyId id, float linear, float angular) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.linearDamping = std::max(0.0f, finiteOr(linear, 0));
    b->desc.angularDamping = std::max(0.0f, finiteOr(angular, 0.05f));
    b->rb->setDamping(b->desc.linearDamping, b->desc.angularDamping);
}

// Reaches Bullet at once for a dynamic body. For other types the choice rests in the desc until
// the body is rebuilt as Dynamic.
void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.useGravity = enabled;
    impl_->updateMassProps(*b);
}

void PhysicsWorld::setBodyUser(BodyId id, std::uint64_t user) {
    if (BodyRec* b = impl_->body(id)) b->desc.user = user;
}

std::uint64_t PhysicsWorld::bodyUser(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.user : 0;
}

// Bullet's origin is the centre of mass, so the offset is taken off to get the body's own origin.
// The rotation is the same in both frames.
Vec3 PhysicsWorld::position(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(impl_->userTransform(*b).getOrigin()) : Vec3{};
}

Quat PhysicsWorld::rotation(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getWorldTransform().getRotation()) : Quat{};
}

void PhysicsWorld::setPose(BodyId id, Vec3 position, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (b->desc.type != BodyType::Kinematic) {
        teleport(id, position, rotation);
        return;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::error("physics: " + bodyName(id) + ": setPose with a non-finite position ignored");
        return;
    }
    // Only the world transform moves. Bullet derives the kinematic velocity from the gap to the
    // interpolation transform, so a move of 0.1 in a step of 0.02 pushes with a speed of 5.
    b->rb->setWorldTransform(w.bulletTransform(*b, position, rotation));
}

void PhysicsWorld::teleport(BodyId id, Vec3 position, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::error("physics: " + bodyName(id) + ": teleport to a non-finite position ignored");
        return;
    }
    btTransform t = w.bulletTransform(*b, position, rotation);
    b->rb->setWorldTransform(t);
    // With both transforms equal there is no gap for Bullet to turn into a kinematic velocity. A
    // dynamic body keeps the velocity it had.
    b->rb->setInterpolationWorldTransform(t);
    b->startTransform = t;
    if (b->desc.type == BodyType::Dynamic) b->rb->activate(true);
    // Bounds are not refreshed for every object in each step, so a static body would otherwise
    // still be looked for at its old place.
    w.world->updateSingleAabb(b->rb.get());
    w.syncTriggerObjects(*b);
}

// This is the velocity of the centre of mass; pointVelocity() adds the part that comes from
// turning.
Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getLinearVelocity()) : Vec3{};
}

// A kinematic body is refused because its velocity follows from setPose(). The body is activated
// since Bullet does not move sleeping ones.
void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(toBt(v));
    b->rb->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 v) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setAngularVelocity(toBt(v));
    b->rb->activate(true);
}

// Bullet expects the offset from the centre of mass in world axes, hence a plain subtraction
// without rotating into the body frame.
Vec3 PhysicsWorld::pointVelocity(BodyId id, Vec3 p) const {
    const BodyRec* b = impl_->body(id);
    if (!b) return {};
    return fromBt(b->rb->getVelocityInLocalPoint(toBt(p) - b->rb->getCenterOfMassPosition()));
}

// Forces add up until the next step uses and clears them, while impulses change the velocity
// immediately.
void PhysicsWorld::addForce(BodyId id, Vec3 force, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    bool impulse;
    btVector3 f = scaled(toBt(force), mode, b->desc.mass, impulse);
    if (impulse) b->rb->applyCentralImpulse(f);
    else b->rb->applyCentralForce(f);
    b->rb->activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, Vec3 force, Vec3 p, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    bool impulse;
    btVector3 f = scaled(toBt(force), mode, b->desc.mass, impulse);
    // The lever arm starts at the centre of mass, not at the body's origin; a zero arm gives no
    // spin.
    btVector3 rel = toBt(p) - b->rb->getCenterOfMassPosition();
    if (impulse) b->rb->applyImpulse(f, rel);
    else b->rb->applyForce(f, rel);
    b->rb->activate(true);
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the inertia so the change is the same whatever the shape.
        btMatrix3x3 inertia = b->rb->getInvInertiaTensorWorld().inverse();
        // If the inertia about y is 2, asking for a change of 3 about y becomes a torque of 6.
        t = inertia * t;
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) b->rb->applyTorqueImpulse(t);
    else b->rb->applyTorque(t);
    b->rb->activate(true);
}

// Falloff is measured from the given position, but the direction from the lowered point. With
// force 500, radius 10 and the centre of mass 4 away, falloff is 0.6 and the push 300, which
// addForce() then treats according to the mode.
void PhysicsWorld::addExplosionForce(BodyId id, float force, Vec3 position, float radius,
                                     float upwardsModifier, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    Vec3 com = fromBt(b->rb->getCenterOfMassPosition());
    float dist = distance(com, position);
    float falloff = 1.0f;
    if (radius > 0) {
        if (dist >= radius) return;
        falloff = 1.0f - dist / radius;
    }
    Vec3 origin = position - Vec3{0, upwardsModifier, 0};
    Vec3 dir = (com - origin).normalized();
    // A centre of mass exactly on the lowered point leaves no direction, so the push goes straight
    // up.
    if (dir.lengthSquared() == 0) dir = Vec3::up();
    addForce(id, dir * (force * falloff), mode);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b && b->desc.type == BodyType::Dynamic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::sleep(BodyId id) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's ordinary setter does not change a body marked DISABLE_DEACTIVATION.
    b->rb->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::wakeUp(BodyId id) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->forceActivationState(b->desc.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // The idle time is cleared as well; what had built up before could send the body back to sleep
    // early.
    b->rb->setDeactivationTime(0);
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerQuery triggers,
                                            BodyId ignoreBody) const {
    // Without the all flag the collector keeps at most one hit, the nearest, so front() is the
    // answer.
    auto hits = impl_->rayTest(origin, direction, maxDistance, layerMask, triggers, ignoreBody, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t layerMask, TriggerQuery triggers,
                                             BodyId ignoreBody) const {
    return impl_->rayTest(origin, direction, maxDistance, layerMask, triggers, ignoreBody, true);
}

std::vector<RayHit> PhysicsWorld::sweepBoxAll(Vec3 center, Quat rotation, Vec3 size, Vec3 direction,
                                             float maxDistance, std::uint32_t layerMask,
                                             TriggerQuery triggers, BodyId ignoreBody) const {
    return impl_->sweepBoxAll(center, rotation, size, direction, maxDistance, layerMask, triggers, ignoreBody);
}

std::vector<ColliderRef> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                     std::uint32_t layerMask,
                                                     TriggerQuery triggers) const {
    return impl_->overlapSphere(center, radius, layerMask, triggers);
}

}  // namespace eng
