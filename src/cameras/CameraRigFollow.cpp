/*
 * Moves the rig to the truck in late update, either copying its full placement or easing towards
 * its position and heading. placed_ is false until the first placement and after snap, which makes
 * the next update jump instead of ease.
 */
#include "cameras/CameraRigFollow.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"

eng::GameObject* CameraRigFollow::truck() {
    // An inactive target is looked up again by tag; if none active is found, the rig stays put.
    if ((!target || !target->activeInHierarchy()) && !targetTag.empty()) target = world().findWithTag(targetTag);
    return target && target->activeInHierarchy() ? target.get() : nullptr;
}

void CameraRigFollow::snap() { placed_ = false; }

void CameraRigFollow::lateUpdate() {
    eng::GameObject* t = truck();
    if (!t) return;
    eng::Transform& rig = transform();
    const eng::Transform& tt = t->transform();
    if (rigid) {
        rig.setPositionAndRotation(tt.position(), tt.rotation());
        placed_ = true;
        return;
    }
    const eng::Vec3 fwd = tt.forward();
    const float heading = std::atan2(fwd.x, fwd.z) * eng::kRad2Deg;
    if (!placed_) {
        rig.setPositionAndRotation(tt.position(), eng::Quat::euler({0, heading, 0}));
        placed_ = true;
        return;
    }
    const float dt = eng::Time::deltaTime();
    // The exponential keeps the pace independent of frame rate: at rate 12 and 1/60 s, about 18%
    // of the gap closes.
    const float kp = 1.0f - std::exp(-positionRate * dt);
    const float kh = 1.0f - std::exp(-headingRate * dt);
    float current = rig.eulerAngles().y;
    // Takes the shorter way round: from 350 to 10 the sum is 200, giving a turn of 20 rather than
    // -340.
    float turn = std::fmod(heading - current + 540.0f, 360.0f) - 180.0f;
    rig.setPositionAndRotation(eng::lerp(rig.position(), tt.position(), kp),
                               eng::Quat::euler({0, current + turn * kh, 0}));
}

ENG_COMPONENT(CameraRigFollow) {
    r.field("target", &CameraRigFollow::target)
        .field("targetTag", &CameraRigFollow::targetTag)
        .field("positionRate", &CameraRigFollow::positionRate)
        .field("headingRate", &CameraRigFollow::headingRate)
        .field("rigid", &CameraRigFollow::rigid);
}
