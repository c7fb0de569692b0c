/*
 * Plays a one-second presentation of four trucks when the next button is clicked. The click starts
 * all the tweens together, locks the button and schedules the unlock by name, so a second click
 * cannot start while the trucks still move.
 */
#include "menu/Truckpresentationnew.h"

#include "platform/app/Log.h"
#include "platform/tween/Tween.h"

void Truckpresentationnew::onNextClick() {
    eng::Log::info("HJHJHJHJHJHJHJ");
    // 1.2 seconds outlast the 1.0 second tweens, so the button comes back 0.2 seconds after the
    // trucks have stopped.
    invoke("downtruckup", 1.2f);
    if (nextbtn) nextbtn->interactable = false;
    if (Trucks.size() < static_cast<size_t>(kTrucks))
        eng::Log::error("Truckpresentationnew on " + gameObject().path() + ": Trucks holds " +
                        std::to_string(Trucks.size()) + " of the 4 trucks it presents; the missing ones stay put");
    // Yields null for an index past the end of the list, so a short list moves the trucks it has
    // and skips the others.
    auto truck = [&](size_t i) { return i < Trucks.size() ? Trucks[i].get() : nullptr; };
    if (eng::GameObject* t = truck(0)) eng::Tween::rotateTo(t, {{"y", -180.0f}, {"time", 1.0f}, {"islocal", true}});
    if (eng::GameObject* t = truck(1)) eng::Tween::moveTo(t, {{"y", -3.5f}, {"time", 1.0f}, {"islocal", true}});
    if (eng::GameObject* t = truck(2)) eng::Tween::rotateTo(t, {{"y", 180.0f}, {"time", 1.0f}, {"islocal", true}});
    if (eng::GameObject* t = truck(3)) eng::Tween::moveTo(t, {{"y", 5.3f}, {"time", 1.0f}, {"islocal", true}});
}

void Truckpresentationnew::downtruckup() {
    if (nextbtn) nextbtn->interactable = true;
}

ENG_COMPONENT(Truckpresentationnew) {
    r.field("Trucks", &Truckpresentationnew::Trucks)
        .field("nextbtn", &Truckpresentationnew::nextbtn)
        .method("onNextClick", &Truckpresentationnew::onNextClick)
        .method("downtruckup", &Truckpresentationnew::downtruckup);
}
