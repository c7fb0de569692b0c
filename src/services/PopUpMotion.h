#pragma once
// The two entrances of the services pop-ups: the panel drops in from above,
// and a close button grows in once the player has had time to read.
namespace eng {
class GameObject;
}

struct PopUpMotion {
    static constexpr float kDropFrom = 1000;
    static constexpr float kDropSeconds = 0.4f;

    // Puts `panel` at its resting place, then moves it there from y = 1000.
    static void dropIn(eng::GameObject* panel);
    // Stops what `button` was doing and grows it from nothing to full size.
    static void growIn(eng::GameObject* button, float delay, float seconds);
};
