#pragma once
// The ear of the scene. Its static volume is the master volume of every
// sound (0 mutes all); pausing freezes every voice where it is. Both hold
// even when set before the sound output opens.
#include "platform/core/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    static void setVolume(float volume);
    static float volume();
    static void setPaused(bool paused);
    static bool paused();

private:
    static inline float volume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace eng
