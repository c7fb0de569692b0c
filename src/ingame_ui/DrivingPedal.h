#pragma once
// One on-screen driving control held by a finger: a pedal or a steering button.
// Each is its own pointer target, so a steering thumb and a pedal thumb work at
// once; the control is held while any finger that pressed it stays down.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

enum class eDRIVE_CONTROL : int32_t { Accelerator = 0, Brake = 1, SteerLeft = 2, SteerRight = 3 };

class DrivingPedal : public eng::Component, public eng::PointerHandler {
public:
    eDRIVE_CONTROL control = eDRIVE_CONTROL::Accelerator;
    eng::Color pressedColor{1, 1, 1, 1};

    void start() override;
    void onDisable() override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;

    bool held() const { return fingers_ > 0; }

private:
    void send(bool held);

    int fingers_ = 0;
    eng::Color normal_{1, 1, 1, 1};
};
