#pragma once
// A wheeled vehicle on a dynamic body: raycast wheels with suspension, an
// engine and automatic gearbox, brakes and speed-sensitive steering.
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/Drivetrain.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
struct PhysicsWorldImpl;

struct WheelDesc {
    Vec3 connection;  // body frame; the suspension hangs down from here
    float radius = 0.52f;
    bool steered = false;
    bool driven = false;
    bool handbrake = false;
};

struct VehicleDesc {
    std::vector<WheelDesc> wheels;
    float suspensionRest = 0.35f;
    float suspensionTravel = 0.25f;
    float suspensionStiffness = 32;  // per kg of chassis, as Bullet counts it
    float dampingCompression = 2.8f;
    float dampingRelaxation = 3.8f;
    float frictionSlip = 1.3f;
    float rollInfluence = 0.15f;  // < 1 keeps the tall truck on its wheels
    float maxSteerLowSpeedDeg = 36;
    float maxSteerHighSpeedDeg = 9;
    float steerFadeKmh = 75;  // speed at which steering reaches its high-speed limit
    float steerRate = 3.0f;   // input units per second the wheels turn at
    float brakeForce = 65000;      // N, whole vehicle
    float handbrakeForce = 45000;  // N, over the handbrake wheels
    float rollingResistance = 0.015f;  // fraction of weight when coasting
    float airDrag = 3.0f;              // N per (m/s)^2
    float holdSpeed = 0.4f;  // m/s: below this, no throttle means parked
    DrivetrainDesc drivetrain;
};

class Vehicle {
public:
    // The body's centre of mass must be set before: wheels hang from it.
    Vehicle(PhysicsWorld& world, BodyId chassis, VehicleDesc desc);
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    void setThrottle(float v);   // 0..1
    void setBrake(float v);      // 0..1
    void setHandbrake(bool on);
    void setSteering(float v);   // -1 left .. 1 right
    void setGear(int gear);      // 0 drive, 1 reverse
    int gear() const { return reverse_ ? 1 : 0; }

    int gearIndex() const { return drivetrain_.gear(); }
    float engineRpm() const { return drivetrain_.rpm(); }
    float speedKmh() const;  // signed, negative when rolling backwards
    float steerAngleDeg() const { return steerAngle_ * kRad2Deg; }
    float maxSteerAngleDeg() const;
    const Drivetrain& drivetrain() const { return drivetrain_; }
    const VehicleDesc& desc() const { return desc_; }

    std::size_t wheelCount() const { return desc_.wheels.size(); }
    Vec3 wheelPosition(std::size_t i) const;
    Quat wheelRotation(std::size_t i) const;
    bool wheelGrounded(std::size_t i) const;

    BodyId body() const { return body_; }
    bool attached() const { return impl_ != nullptr; }

    // Runs once per step, after the engine speed is known.
    std::function<void(Vehicle&)> onEngineUpdated;

    // By default the controls are applied inside the physics step. An owner
    // whose hook may change the scene calls applyControls() itself before
    // stepping, outside Bullet's update.
    void setExternalControl(bool external) { external_ = external; }
    void applyControls(float dt) { control(dt); }

    // The world drops the vehicle when its body goes.
    void detach();

    struct Rig;

private:
    void control(float dt);

    PhysicsWorldImpl* impl_ = nullptr;
    BodyId body_ = kNoBody;
    VehicleDesc desc_;
    Drivetrain drivetrain_;
    std::unique_ptr<Rig> rig_;
    float throttle_ = 0, brake_ = 0, steerInput_ = 0, steerSmoothed_ = 0, steerAngle_ = 0;
    bool handbrake_ = false, reverse_ = false, external_ = false;
};

}  // namespace eng
