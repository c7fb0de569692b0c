/*
 * Turns finger presses on one control into held and released calls on the truck's DriverInput. The
 * truck is looked up at each change, so a replaced truck needs no rewiring.
 */
#include "ingame_ui/DrivingPedal.h"

#include "platform/core/World.h"
#include "platform/physics/DriverInput.h"
#include "platform/ui/UiImage.h"

ENG_ENUM(eDRIVE_CONTROL, {"Accelerator", 0}, {"Brake", 1}, {"SteerLeft", 2}, {"SteerRight", 3});

void DrivingPedal::start() {
    if (auto* img = getComponent<eng::UiImage>()) normal_ = img->color;
}

void DrivingPedal::send(bool held) {
    eng::GameObject* truck = world().findWithTag("Player");
    auto* driver = truck ? truck->getComponent<eng::DriverInput>() : nullptr;
    if (driver) {
        switch (control) {
            case eDRIVE_CONTROL::Accelerator: driver->SetAccelerator(held); break;
            case eDRIVE_CONTROL::Brake: driver->SetBrake(held); break;
            case eDRIVE_CONTROL::SteerLeft: driver->SetSteerLeft(held); break;
            case eDRIVE_CONTROL::SteerRight: driver->SetSteerRight(held); break;
        }
    }
    // The tint follows the finger even when no truck was found.
    if (auto* img = getComponent<eng::UiImage>()) img->color = held ? pressedColor : normal_;
}

void DrivingPedal::onPointerDown(const eng::PointerEvent&) {
    // Only the first finger presses and only the last one releases: with two fingers the count
    // goes 1, 2, 1, 0 and send runs at the first and last step.
    if (fingers_++ == 0) send(true);
}

void DrivingPedal::onPointerUp(const eng::PointerEvent&) {
    // The test for a positive count ignores a release that arrives after onDisable has zeroed it.
    if (fingers_ > 0 && --fingers_ == 0) send(false);
}

// Hidden while held (a page opened over the controls): the truck must not keep the pedal down.
void DrivingPedal::onDisable() {
    if (fingers_ > 0) send(false);
    fingers_ = 0;
}

ENG_COMPONENT(DrivingPedal) {
    r.field("control", &DrivingPedal::control).field("pressedColor", &DrivingPedal::pressedColor);
}
