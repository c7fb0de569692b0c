/*
 * Models an engine and automatic gearbox driven by road speed. The constructor repairs an unusable
 * description so that the later arithmetic has a curve, a gear and a wheel radius to work with.
 * Each update() picks the gear, lets the engine speed follow the wheels or the pedal, and converts
 * torque into a signed force at the wheels.
 */
#include "platform/physics/Drivetrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Log.h"

namespace eng {

Drivetrain::Drivetrain(DrivetrainDesc desc) : desc_(std::move(desc)) {
    // torqueAt() walks the points in ascending rpm, so the curve may be authored in any order.
    std::sort(desc_.torqueCurve.begin(), desc_.torqueCurve.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x; });
    if (desc_.torqueCurve.empty()) {
        Log::error("physics: drivetrain: torque curve is empty; using a flat 1500 N m");
        desc_.torqueCurve = {{desc_.idleRpm, 1500}, {desc_.maxRpm, 1500}};
    }
    if (desc_.gearRatios.empty()) {
        Log::error("physics: drivetrain: no forward gears; using a single 1:1 gear");
        desc_.gearRatios = {1.0f};
    }
    // Written as a negated comparison so that NaN is replaced too.
    if (!(desc_.wheelRadius > 0)) {
        Log::error("physics: drivetrain: wheel radius must be positive; using 0.5");
        desc_.wheelRadius = 0.5f;
    }
    rpm_ = desc_.idleRpm;
}

float Drivetrain::torqueAt(float rpm) const {
    const auto& c = desc_.torqueCurve;
    if (rpm > desc_.maxRpm) return 0;
    if (rpm <= c.front().x) return c.front().y;
    for (size_t i = 1; i < c.size(); ++i) {
        if (rpm <= c[i].x) {
            float t = (rpm - c[i - 1].x) / std::max(1e-3f, c[i].x - c[i - 1].x);
            return lerp(c[i - 1].y, c[i].y, t);
        }
    }
    return c.back().y;
}

float Drivetrain::wheelRpm(float speed) const {
    // Uses the magnitude of the speed: 10 m/s on a 0.52 m wheel is about 184 rpm.
    return std::fabs(speed) / desc_.wheelRadius * 60.0f / (2.0f * kPi);
}

float Drivetrain::update(float dt, float forwardSpeed, float throttle, bool reverse) {
    // std::clamp would let NaN through, so it is turned into zero first.
    throttle = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
    float ratio = (reverse ? desc_.reverseRatio : desc_.gearRatios[size_t(gear_)]) * desc_.finalDrive;
    float coupled = wheelRpm(forwardSpeed) * ratio;

    // Reverse drops to the lowest forward gear and cancels a running shift, so driving forward
    // again starts from there.
    if (reverse) {
        gear_ = 0;
        shiftTimer_ = 0;
    } else if (shiftTimer_ > 0) {
        shiftTimer_ -= dt;
    } else {
        int last = int(desc_.gearRatios.size()) - 1;
        // The sign check matters because coupled ignores direction: rolling backwards fast must
        // not shift up. With the default ratios, shifting up at 2050 rpm from 5.0 to 3.2 lands at
        // about 1312, above the 1100 that would shift down again.
        if (coupled > desc_.shiftUpRpm && gear_ < last && forwardSpeed > 0) {
            ++gear_;
            shiftTimer_ = desc_.shiftTime;
        } else if (coupled < desc_.shiftDownRpm && gear_ > 0) {
            --gear_;
            shiftTimer_ = desc_.shiftTime;
        }
    }
    // Worked out again because the gear may just have changed.
    ratio = (reverse ? desc_.reverseRatio : desc_.gearRatios[size_t(gear_)]) * desc_.finalDrive;
    coupled = wheelRpm(forwardSpeed) * ratio;

    // Below idle the clutch slips, so the engine revs with the pedal instead.
    float slipping = desc_.idleRpm + throttle * (desc_.shiftDownRpm + 200 - desc_.idleRpm);
    // With the default values slipping runs from 600 rpm at no throttle to 1300 at full, which
    // lets the truck pull away from rest.
    float target = std::max(coupled, slipping);
    if (shiftTimer_ > 0) target = std::max(desc_.idleRpm, coupled * 0.8f);
    target = std::min(target, desc_.maxRpm);
    // The factor is capped at 1 so that a long step lands on the target instead of overshooting
    // it.
    rpm_ += (target - rpm_) * std::min(1.0f, desc_.rpmResponse * dt);

    if (shiftTimer_ > 0 || throttle <= 0) return 0;
    float limitKmh = reverse ? desc_.maxReverseKmh : desc_.maxSpeedKmh;
    float speedKmh = std::fabs(forwardSpeed) * 3.6f;
    bool sameWay = reverse ? forwardSpeed <= 0.1f : forwardSpeed >= -0.1f;
    // Fades the drive out over the last 3 km/h: at 88.5 of 90 half the torque is left. A vehicle
    // rolling against the chosen direction is not limited, so the engine can still bring it back.
    float governor = sameWay ? std::clamp((limitKmh - speedKmh) / 3.0f, 0.0f, 1.0f) : 1.0f;
    float torque = torqueAt(std::max(rpm_, desc_.idleRpm)) * throttle * governor;
    // In first gear the ratio is 5.0 * 3.4 = 17, so 1000 N m gives 1000 * 17 * 0.85 / 0.52, about
    // 27,800 N.
    float force = torque * ratio * desc_.efficiency / desc_.wheelRadius;
    return reverse ? -force : force;
}

}  // namespace eng
