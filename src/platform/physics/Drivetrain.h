#pragma once
// Engine torque curve and automatic gearbox. Pure arithmetic, so it can be
// tuned and tested without a world.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct DrivetrainDesc {
    std::vector<Vec2> torqueCurve{{600, 700},   {1000, 1050}, {1400, 1150},
                                  {1900, 1050}, {2300, 820},  {2600, 500}};  // rpm, N m
    float idleRpm = 600;
    float maxRpm = 2600;
    std::vector<float> gearRatios{5.0f, 3.2f, 2.1f, 1.45f, 1.0f, 0.78f};
    float reverseRatio = 5.5f;
    float finalDrive = 3.4f;
    float efficiency = 0.85f;
    float wheelRadius = 0.52f;
    float shiftUpRpm = 2050;
    float shiftDownRpm = 1100;
    float shiftTime = 0.35f;  // no drive while the gear changes
    float maxSpeedKmh = 90;
    float maxReverseKmh = 14;
    float rpmResponse = 6;  // how fast the engine follows its target, 1/s
};

class Drivetrain {
public:
    explicit Drivetrain(DrivetrainDesc desc = {});

    // Interpolated torque at `rpm`, zero above the rev limit.
    float torqueAt(float rpm) const;

    // One step: returns the total force the driven wheels push with (N,
    // positive forward). `forwardSpeed` is the vehicle's signed speed (m/s).
    float update(float dt, float forwardSpeed, float throttle, bool reverse);

    float rpm() const { return rpm_; }
    int gear() const { return gear_; }  // index into the forward ratios
    bool shifting() const { return shiftTimer_ > 0; }
    const DrivetrainDesc& desc() const { return desc_; }

private:
    float wheelRpm(float speed) const;

    DrivetrainDesc desc_;
    float rpm_ = 0;
    int gear_ = 0;
    float shiftTimer_ = 0;
};

}  // namespace eng
