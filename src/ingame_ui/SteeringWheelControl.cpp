/*
 * Turns finger drags round the wheel's centre into a steering value from -1 to 1 for the truck. A
 * press claims the wheel for one pointer, each drag adds the change of angle to turned_, and
 * release lets update() bring it back to zero. Every change of turned_ is followed by value_ and
 * send(), so the truck follows the wheel.
 */
#include "ingame_ui/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/DriverInput.h"
#include "platform/ui/RectTransform.h"

float SteeringWheelControl::angleAt(eng::Vec2 screen) const {
    auto* rt = getComponent<eng::RectTransform>();
    const eng::Vec2 c = rt ? rt->screenRect().center() : eng::Vec2{};
    // x comes before y on purpose: a point level with the centre on its right gives atan2(d, 0),
    // which is 90 degrees.
    return std::atan2(screen.x - c.x, screen.y - c.y) * eng::kRad2Deg;
}

void SteeringWheelControl::onPointerDown(const eng::PointerEvent& e) {
    if (finger_ >= 0) return;  // one hand on the wheel
    finger_ = e.pointerId;
    lastAngle_ = angleAt(e.position);
}

void SteeringWheelControl::onDrag(const eng::PointerEvent& e) {
    if (e.pointerId != finger_) return;
    const float a = angleAt(e.position);
    // Takes the short way round where the angle wraps: from 170 to -170 gives fmod(200, 360) - 180
    // = 20, not -340.
    float step = std::fmod(a - lastAngle_ + 540.0f, 360.0f) - 180.0f;
    lastAngle_ = a;
    turned_ = std::clamp(turned_ + step, -maxTurn, maxTurn);
    value_ = turned_ / maxTurn;
    send();
}

void SteeringWheelControl::onPointerUp(const eng::PointerEvent& e) {
    if (e.pointerId == finger_) finger_ = -1;
}

void SteeringWheelControl::update() {
    if (finger_ < 0 && turned_ != 0) {
        // With the default values this is 540 degrees a second, so full lock is undone in a
        // quarter of a second.
        const float step = returnRate * maxTurn * eng::Time::unscaledDeltaTime();
        turned_ = turned_ > 0 ? std::max(0.0f, turned_ - step) : std::min(0.0f, turned_ + step);
        value_ = turned_ / maxTurn;
        send();
    }
    if (eng::GameObject* k = knob.get())
        if (auto* rt = getComponent<eng::RectTransform>())
            if (auto* krt = k->getComponent<eng::RectTransform>()) {
                const float r = rt->sizeDelta.x * 0.42f;
                const float rad = turned_ * eng::kDeg2Rad;
                krt->anchoredPosition = {r * std::sin(rad), r * std::cos(rad)};
            }
}

void SteeringWheelControl::send() {
    eng::GameObject* truck = world().findWithTag("Player");
    if (auto* driver = truck ? truck->getComponent<eng::DriverInput>() : nullptr) driver->SetSteeringWheel(value_);
}

void SteeringWheelControl::onDisable() {
    const bool turned = turned_ != 0;
    finger_ = -1;
    turned_ = value_ = 0;
    // update() no longer runs once disabled, so the truck must be told here or it would keep
    // steering.
    if (turned) send();
}

ENG_COMPONENT(SteeringWheelControl) {
    r.field("knob", &SteeringWheelControl::knob)
        .field("maxTurn", &SteeringWheelControl::maxTurn)
        .field("returnRate", &SteeringWheelControl::returnRate);
}
