/*
 * Drives a Vehicle on the nearest Rigidbody from the input fields and keeps the wheel models in
 * place. Each fixed step calls ensureVehicle(), which builds or rebuilds the vehicle when needed,
 * then stores the controls and applies them. lateUpdate() later moves the wheel objects to match.
 * The chosen gear and the button steering are kept here and not in the Vehicle, so they outlast a
 * rebuild.
 */
#include "platform/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TruckRig.h"
#include "platform/physics/Vehicle.h"
#include "platform/render/Camera.h"

namespace eng {

ENG_ENUM(SteeringMode, {"SteeringWheel", 0}, {"Buttons", 1}, {"Tilt", 2});

ENG_STRUCT(VehicleWheel) {
    r.field("wheel", &VehicleWheel::wheel)
        .field("steered", &VehicleWheel::steered)
        .field("driven", &VehicleWheel::driven)
        .field("handbrake", &VehicleWheel::handbrake)
        .field("radius", &VehicleWheel::radius);
}

ENG_COMPONENT(VehicleController) {
    r.field("controlEnabled", &VehicleController::controlEnabled)
        .field("steeringMode", &VehicleController::steeringMode)
        .field("DecreaseFuelAmount", &VehicleController::DecreaseFuelAmount)
        .field("gameStarted", &VehicleController::gameStarted)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("peakTorque", &VehicleController::peakTorque)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("centerOfMass", &VehicleController::centerOfMass)
        .field("wheels", &VehicleController::wheels)
        .field("cameraPoints", &VehicleController::cameraPoints)
        .field("viewCamera", &VehicleController::viewCamera)
        .field("buttonSteerRate", &VehicleController::buttonSteerRate)
        .field("tiltSensitivity", &VehicleController::tiltSensitivity)
        .field("tiltDeadZone", &VehicleController::tiltDeadZone)
        .field("engineBraking", &VehicleController::engineBraking)
        .method("SetGear", &VehicleController::setGear)
        .method("SetSteeringMode", &VehicleController::setSteeringMode)
        .method("NextView", &VehicleController::nextView);
}

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

// The result is ignored: if there is no usable body yet, fixedUpdate() tries again each step.
void VehicleController::start() { ensureVehicle(); }

void VehicleController::onDisable() {
    // Let go of the controls: a disabled driver does not keep the throttle down.
    if (vehicle_) {
        vehicle_->setThrottle(0);
        vehicle_->setBrake(0);
        vehicle_->setSteering(0);
    }
}

// The search starts at this object and climbs, so the closest Rigidbody wins.
Rigidbody* VehicleController::body() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>()) return rb;
    return nullptr;
}

// True only when a vehicle is attached to the current body. It is rebuilt if the body's id has
// changed or the world has detached the old one; changes to the tuning fields alone do not cause a
// rebuild.
bool VehicleController::ensureVehicle() {
    Rigidbody* rb = body();
    // A Vehicle needs a dynamic body, so a missing, disabled or kinematic one drops the vehicle.
    if (!rb || rb->physicsId() == kNoBody || rb->isKinematic) {
        if (vehicle_) vehicle_.reset();
        return false;
    }
    if (vehicle_ && vehicle_->attached() && body_ == rb->physicsId()) return true;
    PhysicsWorld& physics = PhysicsModule::of(world()).physics();
    body_ = rb->physicsId();
    // The old vehicle must go first: a body carries one vehicle at a time, and a second would stay
    // inert.
    vehicle_.reset();
    // Must come before the Vehicle is made, which subtracts the centre of mass from each wheel's
    // connection.
    physics.setCenterOfMass(body_, centerOfMass);

    // The reference truck supplies the defaults. With no wheels listed, its six wheels stay in
    // use.
    VehicleDesc desc = TruckRig::vehicleDesc();
    wheelRest_.clear();
    if (!wheels.empty()) {
        desc.wheels.clear();
        Transform& t = rb->transform();
        for (size_t i = 0; i < wheels.size(); ++i) {
            const VehicleWheel& w = wheels[i];
            WheelDesc wd;
            wd.steered = w.steered;
            wd.driven = w.driven;
            wd.handbrake = w.handbrake;
            wd.radius = w.radius > 0 ? w.radius : 0.5f;
            if (GameObject* o = w.wheel.get()) {
                // The inverse rotation takes out the truck's heading, leaving an offset in the
                // body frame. It is then raised by 0.35 - 0.06 = 0.29 with the default rest
                // length, because the suspension hangs down from the connection.
                wd.connection = t.rotation().inverse() * (o->transform().position() - t.position());
                wheelRest_.push_back(t.rotation().inverse() * o->transform().rotation());
            } else {
                Log::error("physics: " + gameObject().path() + ": VehicleController.wheels[" +
                           std::to_string(i) + "].wheel is missing; that wheel sits at the centre");
                // An entry is added even for a missing wheel, so that wheelRest_ keeps the same
                // indices as wheels.
                wheelRest_.push_back(Quat{});
            }
            // The model shows the wheel at rest, a little into its travel.
            wd.connection.y += desc.suspensionRest - 0.06f;
            desc.wheels.push_back(wd);
        }
    }
    desc.drivetrain.maxSpeedKmh = maxSpeed;
    desc.drivetrain.maxReverseKmh = maxReverseSpeed;
    if (peakTorque > 0) {
        // The curve keeps its shape; only its height follows the engine fitted.
        float peak = 0;
        for (const Vec2& p : desc.drivetrain.torqueCurve) peak = std::max(peak, p.y);
        // A curve peaking at 1000 with peakTorque 1500 has every point multiplied by 1.5. A curve
        // with no positive point is left alone, which also avoids dividing by zero.
        if (peak > 0)
            for (Vec2& p : desc.drivetrain.torqueCurve) p.y *= peakTorque / peak;
    }
    // As with peakTorque, zero or less keeps the default. Only the low-speed limit changes, not
    // the high-speed one.
    if (maxSteerAngle > 0) desc.maxSteerLowSpeedDeg = maxSteerAngle;
    vehicle_ = std::make_unique<Vehicle>(physics, body_, desc);
    // fixedUpdate() calls applyControls() itself, so the vehicle must not run its controls again
    // inside the physics step.
    vehicle_->setExternalControl(true);
    // Carries over a gear chosen before this vehicle existed.
    vehicle_->setGear(gear_);
    return vehicle_->attached();
}

float VehicleController::steeringInput(float dt) {
    switch (steeringMode) {
        case SteeringMode::SteeringWheel: return std::clamp(input.steeringWheel, -1.0f, 1.0f);
        case SteeringMode::Buttons: {
            // Pressing both buttons gives 1 - 1 = 0, so the wheel returns to the centre.
            float target = float(input.steerRight) - float(input.steerLeft);
            float step = buttonSteerRate * dt;
            // Moves towards the target by at most one step and never past it, so the value stays
            // within -1 to 1. At a rate of 2 and 0.02 s, that is 0.04 per step.
            buttonSteer_ += std::clamp(target - buttonSteer_, -step, step);
            return buttonSteer_;
        }
        case SteeringMode::Tilt: {
            // Tilt inside the dead zone is dropped, but the zone is not subtracted outside it:
            // with a zone of 0.1 and sensitivity 2, 0.09 gives 0 and 0.11 gives 0.22.
            float t = std::fabs(input.tilt) < tiltDeadZone ? 0.0f : input.tilt;
            return std::clamp(t * tiltSensitivity, -1.0f, 1.0f);
        }
    }
    // Reached only if the field holds a value outside the enum.
    return 0;
}

void VehicleController::fixedUpdate() {
    if (!ensureVehicle()) return;
    float dt = Time::fixedDeltaTime();
    const float coastBrake = std::clamp(engineBraking, 0.0f, 1.0f);
    if (controlEnabled) {
        steer_ = steeringInput(dt);
        vehicle_->setThrottle(input.throttle);
        // Engine braking acts only while both pedals are up; touching either one replaces it with
        // the brake pedal's own value.
        vehicle_->setBrake(input.throttle > 0 || input.brake > 0 ? input.brake : coastBrake);
        vehicle_->setHandbrake(input.handbrake);
    } else {
        steer_ = 0;
        // Button steering starts from the centre when control is given back.
        buttonSteer_ = 0;
        vehicle_->setThrottle(0);
        vehicle_->setBrake(coastBrake);
        vehicle_->setHandbrake(false);
    }
    vehicle_->setSteering(steer_);
    // The setters above only store values, so this must come after them. onEngineStep then sees
    // the new engine state.
    vehicle_->applyControls(dt);
    if (onEngineStep) onEngineStep(*this);
}

void VehicleController::lateUpdate() {
    if (!vehicle_ || !vehicle_->attached() || wheels.empty()) return;
    PhysicsWorld& physics = PhysicsModule::of(world()).physics();
    // Wheels are placed relative to the truck as drawn, which may be interpolated.
    Rigidbody* rb = body();
    if (!rb) return;
    Quat bodyInv = physics.rotation(body_).inverse();
    Vec3 bodyPos = physics.position(body_);
    Transform& t = rb->transform();
    // Both limits are needed because the wheels field can change after the vehicle was built;
    // wheelRest_ is checked below for the same reason.
    for (size_t i = 0; i < wheels.size() && i < vehicle_->wheelCount(); ++i) {
        GameObject* o = wheels[i].wheel.get();
        if (!o) continue;
        // Removes the physics pose, so that the drawn pose can be put on in its place below.
        Vec3 local = bodyInv * (vehicle_->wheelPosition(i) - bodyPos);
        Quat localRot = bodyInv * vehicle_->wheelRotation(i);
        Quat rest = i < wheelRest_.size() ? wheelRest_[i] : Quat{};
        // rest stands rightmost and so applies first, which keeps a model that was authored turned
        // looking right. The product is normalized to remove rounding drift.
        o->transform().setPositionAndRotation(t.position() + t.rotation() * local,
                                              (t.rotation() * localRot * rest).normalized());
    }
}

// The gear is kept even with no vehicle; ensureVehicle() hands it to the next one.
void VehicleController::setGear(int32_t g) {
    if (g != 0 && g != 1) {
        Log::warning("VehicleController.SetGear: " + std::to_string(g) +
                     " is neither 0 (drive) nor 1 (reverse); ignored");
        return;
    }
    gear_ = g;
    if (vehicle_) vehicle_->setGear(g);
}

void VehicleController::setSteeringMode(int32_t mode) {
    // Checked before the cast, since converting an integer to the enum does no range check of its
    // own.
    if (mode < 0 || mode > 2) {
        Log::warning("VehicleController.SetSteeringMode: " + std::to_string(mode) +
                     " is not 0 (wheel), 1 (buttons) or 2 (tilt); ignored");
        return;
    }
    steeringMode = SteeringMode(mode);
    buttonSteer_ = 0;
}

void VehicleController::nextView() {
    if (cameraPoints.empty()) return;
    // Wraps round: with three points, 2 is followed by 0. The index moves on even if the point
    // turns out to be missing, so the next call gets past an empty entry.
    view_ = (view_ + 1) % int(cameraPoints.size());
    GameObject* point = cameraPoints[size_t(view_)].get();
    GameObject* cam = viewCamera.get();
    if (!cam) {
        Camera* main = Camera::main();
        cam = main ? &main->gameObject() : nullptr;
    }
    if (!point || !cam) return;
    cam->setParent(point, false);
    // A cleared local pose puts the camera exactly at the point, facing the way it faces.
    cam->transform().setLocalPosition({});
    cam->transform().setLocalRotation({});
}

// This and the two getters below read 0 until a vehicle has been built.
float VehicleController::speedKmh() const { return vehicle_ ? vehicle_->speedKmh() : 0; }
float VehicleController::engineRpm() const { return vehicle_ ? vehicle_->engineRpm() : 0; }
int VehicleController::gearIndex() const { return vehicle_ ? vehicle_->gearIndex() : 0; }

}  // namespace eng
