/*
 * Switches go_arrow on and off from an endless routine that start launches. An unset arrow is an
 * error and launches nothing, while a doubtful target or Delay only brings a warning.
 */
#include "gameplay/ArrowMArk.h"

#include <string>

#include "platform/app/Log.h"

void ArrowMArk::start() {
    if (!go_arrow) {
        eng::Log::error("ArrowMArk on " + gameObject().path() + ": field go_arrow is not set; nothing blinks");
        return;
    }
    if (go_arrow.get() == &gameObject())
        eng::Log::warning("ArrowMArk on " + gameObject().path() +
                          ": go_arrow is the component's own object; switching it off ends the blinking");
    if (!(Delay > 0))
        eng::Log::warning("ArrowMArk on " + gameObject().path() + ": field Delay is " + std::to_string(Delay) +
                          "; the arrow toggles every frame");
    startRoutine(blink(), "blink");
}

// The first change comes after one full wait and switches the arrow off. The handle is looked up
// after each wait, so a missing arrow is skipped.
eng::Routine ArrowMArk::blink() {
    bool on = false;
    for (;;) {
        if (Delay > 0)
            co_await eng::WaitSeconds{Delay};
        else
            co_await eng::NextFrame{};
        if (eng::GameObject* arrow = go_arrow.get()) arrow->setActive(on);
        on = !on;
    }
}

ENG_COMPONENT(ArrowMArk) {
    r.field("go_arrow", &ArrowMArk::go_arrow).field("Delay", &ArrowMArk::Delay);
}
