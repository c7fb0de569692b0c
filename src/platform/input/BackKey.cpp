/*
 * Answers the back key by comparing the frame it was last consumed in with the current one, so the
 * mark expires by itself.
 */
#include "platform/input/BackKey.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace eng {

bool BackKey::pressed() {
    if (consumedFrame_ == Time::frameCount()) return false;
    if (Input::keyPressed(Key::Escape)) return true;
    for (int slot = 0; slot < Input::gamepadSlots(); ++slot)
        if (Input::gamepadPressed(slot, GamepadButton::Back)) return true;
    return false;
}

void BackKey::consume() { consumedFrame_ = Time::frameCount(); }

}  // namespace eng
