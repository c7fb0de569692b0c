#pragma once
// The on-screen steering wheel: a finger turns it round its centre, up to
// maxTurn degrees either way for full lock; let go, it springs back.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

class SteeringWheelControl : public eng::Component, public eng::PointerHandler {
public:
    eng::Handle<eng::GameObject> knob;  // a mark on the rim that shows the wheel's turn
    float maxTurn = 135;                // degrees
    float returnRate = 4;               // of full lock a second

    void update() override;
    void onDisable() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    float value() const { return value_; }

private:
    float angleAt(eng::Vec2 screen) const;  // degrees, clockwise from straight up
    void send();

    int finger_ = -1;
    float lastAngle_ = 0;
    float turned_ = 0;  // degrees, clockwise positive
    float value_ = 0;
};
