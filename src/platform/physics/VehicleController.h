#pragma once
// The player's truck: reads an input struct the input layer fills, drives a
// Vehicle on the Rigidbody of its object (or the nearest ancestor with one),
// places the wheel models and cycles its camera points.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Rigidbody;
class Vehicle;

enum class SteeringMode { SteeringWheel = 0, Buttons = 1, Tilt = 2 };

struct VehicleInput {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    bool handbrake = false;
    float steeringWheel = 0;  // -1..1, the on-screen wheel
    bool steerLeft = false, steerRight = false;
    float tilt = 0;  // device roll, -1 (left) .. 1 (right)
};

struct VehicleWheel {
    Handle<GameObject> wheel;  // the model; its rest position is the wheel centre
    bool steered = false;
    bool driven = false;
    bool handbrake = false;
    float radius = 0.52f;
};

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;

    bool controlEnabled = true;
    SteeringMode steeringMode = SteeringMode::SteeringWheel;
    float DecreaseFuelAmount = 0.04f;
    bool gameStarted = false;
    float maxSpeed = 90;         // km/h
    float maxReverseSpeed = 14;  // km/h
    float peakTorque = 0;        // N m at the top of the torque curve; 0 keeps the reference engine's
    float maxSteerAngle = 0;     // degrees of wheel lock at walking pace; 0 keeps the reference truck's
    Vec3 centerOfMass{0, 0.75f, 0.4f};  // body frame; low, where frame and engine are
    std::vector<VehicleWheel> wheels;   // none: the reference truck's six
    std::vector<Handle<GameObject>> cameraPoints;
    Handle<GameObject> viewCamera;  // none: the main camera's object
    float buttonSteerRate = 2.5f;   // per second, towards full lock and back
    float tiltSensitivity = 1.6f;
    float tiltDeadZone = 0.05f;
    // Share of the full brake the engine holds the truck back with while the driver
    // is off both pedals; rolling resistance alone lets a truck coast for hundreds of metres.
    float engineBraking = 0.1f;

    VehicleInput input;
    // Runs every fixed step once the engine speed for it is known (fuel use).
    std::function<void(VehicleController&)> onEngineStep;

    void setGear(int32_t gear);  // 0 drive, 1 reverse
    int32_t gear() const { return gear_; }
    void setSteeringMode(int32_t mode);
    void nextView();
    int currentView() const { return view_; }

    float speedKmh() const;
    float engineRpm() const;
    int gearIndex() const;
    float steering() const { return steer_; }  // -1..1 as applied
    Vehicle* vehicle() { return vehicle_.get(); }

private:
    bool ensureVehicle();
    // On this object or the nearest ancestor that has one.
    Rigidbody* body() const;
    float steeringInput(float dt);

    std::unique_ptr<Vehicle> vehicle_;
    BodyId body_ = kNoBody;
    std::vector<Quat> wheelRest_;
    float buttonSteer_ = 0;
    float steer_ = 0;
    int32_t gear_ = 0;
    int view_ = -1;
};

}  // namespace eng
