#pragma once
// The in-memory sound switch (StaticVAriables::sv_bsound) and its button label,
// which names what a press will do.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class AudioManager : public eng::Component {
public:
    static inline eng::Handle<AudioManager> staticscript_audio;
    eng::Handle<eng::Text> mText_sound;

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void SoundClick();
    void checkButtonshow();
};
