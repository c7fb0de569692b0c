/*
 * Turns throttle, brake, gear and steering inputs into wheel forces and angles on Bullet's raycast
 * vehicle. The setters only store values; control() uses them, called either by Rig inside the
 * physics step or through applyControls() when control is external. The constructor enters the
 * vehicle in the body's record, the world's vehicle list and Bullet's action list, and detach()
 * takes it out of all three. A null impl_ marks a vehicle that was refused or detached.
 */
#include "platform/physics/Vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// Wheel rays see neither triggers nor the vehicle's own body.
struct WheelRaycaster : btVehicleRaycaster {
    const PhysicsWorldImpl& w;
    BodyId self;
    WheelRaycaster(const PhysicsWorldImpl& w_, BodyId s) : w(w_), self(s) {}
    // Returns the body under the wheel, or null for no ground. A hit on something that is not a
    // rigid body also counts as no ground.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& res) override {
        btVector3 d = to - from;
        float len = float(d.length());
        const btCollisionObject* obj = nullptr;
        auto hits = w.rayTest(fromBt(from), fromBt(d), len, kAllLayers, TriggerQuery::Ignore, self,
                              false, &obj);
        if (hits.empty() || !obj) return nullptr;
        const btRigidBody* rb = btRigidBody::upcast(obj);
        if (!rb) return nullptr;
        res.m_hitPointInWorld = toBt(hits[0].point);
        res.m_hitNormalInWorld = toBt(hits[0].normal);
        // Bullet wants the hit as a fraction of the ray, which it multiplies by the ray length
        // again: a hit at 0.3 on a 0.6 ray gives 0.5.
        res.m_distFraction = hits[0].distance / len;
        return const_cast<btRigidBody*>(rb);
    }
};

}  // namespace

// Bullet's vehicle, with our controls applied at the start of its update.
struct Vehicle::Rig : btRaycastVehicle {
    Vehicle& owner;
    std::unique_ptr<WheelRaycaster> raycaster;
    // The base class is built before the members, so rc.get() is read before the move empties rc.
    // The move passes on ownership only, so the raw pointer Bullet holds stays valid.
    Rig(Vehicle& o, const btRaycastVehicle::btVehicleTuning& tuning, btRigidBody* chassis,
        std::unique_ptr<WheelRaycaster> rc)
        : btRaycastVehicle(tuning, chassis, rc.get()), owner(o), raycaster(std::move(rc)) {}
    // With external control the owner has already run control() for this step; running it again
    // would advance the gearbox and steering twice and double the air drag.
    void updateAction(btCollisionWorld*, btScalar dt) override {
        if (!owner.external_) owner.control(float(dt));
        updateVehicle(dt);
    }
};

// A refused body leaves impl_ null, so attached() is false and rig_ is never made. drivetrain_
// reads desc_ and not the moved-from parameter, which relies on desc_ being declared before it.
Vehicle::Vehicle(PhysicsWorld& world, BodyId chassis, VehicleDesc desc)
    : impl_(&world.impl()), body_(chassis), desc_(std::move(desc)), drivetrain_(desc_.drivetrain) {
    BodyRec* b = impl_->body(chassis);
    if (!b || b->desc.type != BodyType::Dynamic) {
        Log::error("physics: vehicle: body " + std::to_string(chassis) +
                   (b ? " is not dynamic" : " does not exist") + "; the vehicle stays inert");
        impl_ = nullptr;
        return;
    }
    if (b->vehicle) {
        Log::error("physics: vehicle: body " + std::to_string(chassis) +
                   " already carries a vehicle; this one stays inert");
        impl_ = nullptr;
        return;
    }
    if (desc_.wheels.empty()) Log::warning("physics: vehicle on body " + std::to_string(chassis) +
                                           " has no wheels");
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = desc_.suspensionStiffness;
    tuning.m_suspensionCompression = desc_.dampingCompression;
    tuning.m_suspensionDamping = desc_.dampingRelaxation;
    // Bullet takes the travel in centimetres: 0.25 m becomes 25.
    tuning.m_maxSuspensionTravelCm = desc_.suspensionTravel * 100;
    tuning.m_frictionSlip = desc_.frictionSlip;
    // Each wheel may push with up to three times the vehicle's weight: 7500 kg gives 220725 N.
    tuning.m_maxSuspensionForce = b->desc.mass * 9.81f * 3;
    rig_ = std::make_unique<Rig>(*this, tuning, b->rb.get(),
                                 std::make_unique<WheelRaycaster>(*impl_, chassis));
    // x is right, y up and z forward; control() takes column 2 of the basis as forward to match.
    rig_->setCoordinateSystem(0, 1, 2);
    for (const WheelDesc& wd : desc_.wheels) {
        float radius = wd.radius > 0 && std::isfinite(wd.radius) ? wd.radius : 0.5f;
        // Bullet's body frame has its origin at the centre of mass, so the connection is shifted:
        // (-1.05, 0.95, 2.6) with the centre at (0, 0.75, 0.4) becomes (-1.05, 0.2, 2.2). A centre
        // of mass changed afterwards would not move the wheels.
        btWheelInfo& wi = rig_->addWheel(toBt(wd.connection - b->com), btVector3(0, -1, 0),
                                         btVector3(-1, 0, 0), desc_.suspensionRest, radius, tuning,
                                         wd.steered);
        wi.m_rollInfluence = desc_.rollInfluence;
    }
    // If Bullet put a standing chassis to sleep, engine force alone would not wake it.
    b->rb->forceActivationState(DISABLE_DEACTIVATION);
    b->vehicle = this;
    impl_->vehicles.push_back(this);
    impl_->world->addAction(rig_.get());
}

Vehicle::~Vehicle() { detach(); }

// Nulling impl_ makes a second call return at once, so the destructor can follow a detach by the
// world. The body may already be gone, and its link is cleared only if it points to this vehicle.
void Vehicle::detach() {
    if (!impl_) return;
    if (rig_) impl_->world->removeAction(rig_.get());
    if (BodyRec* b = impl_->body(body_); b && b->vehicle == this) b->vehicle = nullptr;
    std::erase(impl_->vehicles, this);
    impl_ = nullptr;
}

// NaN and both infinities become 0, not the nearest limit, so a broken input releases the control.
// std::clamp alone would let NaN through.
static float clean(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

void Vehicle::setThrottle(float v) { throttle_ = clean(v, 0, 1); }
void Vehicle::setBrake(float v) { brake_ = clean(v, 0, 1); }
void Vehicle::setHandbrake(bool on) { handbrake_ = on; }
void Vehicle::setSteering(float v) { steerInput_ = clean(v, -1, 1); }

void Vehicle::setGear(int g) {
    if (g != 0 && g != 1) {
        Log::warning("physics: vehicle: gear " + std::to_string(g) +
                     " is neither 0 (drive) nor 1 (reverse); ignored");
        return;
    }
    reverse_ = g == 1;
}

float Vehicle::speedKmh() const { return rig_ && impl_ ? float(rig_->getCurrentSpeedKmHour()) : 0; }

// The limit falls linearly with speed in either direction: with the default desc, 37.5 km/h is
// half of 75, giving 22.5 degrees between 36 and 9. The floor of 1 avoids dividing by zero.
float Vehicle::maxSteerAngleDeg() const {
    float t = std::clamp(std::fabs(speedKmh()) / std::max(1.0f, desc_.steerFadeKmh), 0.0f, 1.0f);
    return lerp(desc_.maxSteerLowSpeedDeg, desc_.maxSteerHighSpeedDeg, t);
}

void Vehicle::control(float dt) {
    BodyRec* b = impl_ ? impl_->body(body_) : nullptr;
    if (!b) return;
    btRigidBody& rb = *b->rb;
    btVector3 fwd = rb.getWorldTransform().getBasis().getColumn(2);
    float forwardSpeed = float(rb.getLinearVelocity().dot(fwd));

    // The drivetrain goes first because the hook below reads its results and the wheel loop shares
    // out its force.
    float force = drivetrain_.update(dt, forwardSpeed, throttle_, reverse_);
    // Forces would be cleared before the next step; drag goes in as an impulse.
    btVector3 vel = rb.getLinearVelocity();
    // Drag grows with the square of speed: 3.0 at 20 m/s is 1200 N, or an impulse of 24 over a
    // 0.02 s step.
    rb.applyCentralImpulse(-vel * vel.length() * desc_.airDrag * dt);
    if (onEngineUpdated) onEngineUpdated(*this);

    // Limits how fast the input is followed: a rate of 3 at 0.02 s allows 0.06 per step, so centre
    // to full lock takes about a third of a second.
    float step = desc_.steerRate * dt;
    steerSmoothed_ += std::clamp(steerInput_ - steerSmoothed_, -step, step);
    steerAngle_ = steerSmoothed_ * maxSteerAngleDeg() * kDeg2Rad;

    int driven = 0, handbraked = 0;
    for (const WheelDesc& w : desc_.wheels) {
        driven += w.driven;
        handbraked += w.handbrake;
    }
    int wheels = std::max(1, int(desc_.wheels.size()));

    float weight = b->desc.mass * 9.81f;
    float brakeTotal = brake_ * desc_.brakeForce;
    // Below holdSpeed with no throttle, at least half the brake force holds the vehicle still.
    // Faster than that, lifting off adds only rolling resistance, about 1104 N for 7500 kg.
    bool parked = throttle_ <= 0 && std::fabs(forwardSpeed) < desc_.holdSpeed;
    if (parked) brakeTotal = std::max(brakeTotal, desc_.brakeForce * 0.5f);
    else if (throttle_ <= 0) brakeTotal += desc_.rollingResistance * weight;
    // Coasting does not count as braking, so the drivetrain's force still reaches the driven
    // wheels.
    bool braking = brake_ > 0 || parked;

    // Rig wheels and desc_.wheels share an index, as the constructor adds one for each entry in
    // order.
    for (int i = 0; i < rig_->getNumWheels(); ++i) {
        // The mass may have changed since the wheels were fitted.
        rig_->getWheelInfo(i).m_maxSuspensionForce = weight * 3;
        const WheelDesc& w = desc_.wheels[size_t(i)];
        float engine = (w.driven && !braking && driven > 0) ? force / float(driven) : 0;
        // Bullet takes brakes as the most impulse a wheel may apply per step.
        float brakeImpulse = brakeTotal / float(wheels) * dt;
        if (handbrake_ && w.handbrake && handbraked > 0)
            brakeImpulse += desc_.handbrakeForce / float(handbraked) * dt;
        rig_->applyEngineForce(engine, i);
        rig_->setBrake(engine != 0 ? 0 : brakeImpulse, i);
        rig_->setSteeringValue(w.steered ? steerAngle_ : 0, i);
    }
}

// Without the restored flag, asking for a wheel's position or rotation would make wheelGrounded()
// report false until the next ray cast.
static btTransform wheelTransform(btRaycastVehicle& rig, int i) {
    // Bullet clears the contact flag while placing a wheel; keep it.
    btWheelInfo& w = rig.getWheelInfo(i);
    bool contact = w.m_raycastInfo.m_isInContact;
    rig.updateWheelTransform(i, true);
    w.m_raycastInfo.m_isInContact = contact;
    return w.m_worldTransform;
}

Vec3 Vehicle::wheelPosition(std::size_t i) const {
    if (!rig_ || i >= size_t(rig_->getNumWheels())) return {};
    return fromBt(wheelTransform(*rig_, int(i)).getOrigin());
}

Quat Vehicle::wheelRotation(std::size_t i) const {
    if (!rig_ || i >= size_t(rig_->getNumWheels())) return {};
    return fromBt(wheelTransform(*rig_, int(i)).getRotation());
}

bool Vehicle::wheelGrounded(std::size_t i) const {
    if (!rig_ || i >= size_t(rig_->getNumWheels())) return false;
    return rig_->getWheelInfo(int(i)).m_raycastInfo.m_isInContact;
}

}  // namespace eng
