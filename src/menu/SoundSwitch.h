#pragma once
// The game-wide sound switch under "IsPlayingSound", shared by the settings and
// pause pages: the saved text decides the button's picture and the master volume.
#include <string>

namespace eng {
class UiImage;
}

class SoundSwitch {
public:
    SoundSwitch() = delete;

    // Creates the key as "true" when it is missing.
    static void ensureKey();
    // "true": picture `on`, volume 1; "false": picture `off`, volume 0; any other
    // value changes nothing. Without a button image only the volume follows.
    static void apply(eng::UiImage* button, const std::string& on, const std::string& off);
    // "true" <-> "false"; any other value stays as it is.
    static void toggle();
};
