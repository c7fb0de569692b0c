/*
 * Flips sv_bsound and carries it to the button label and the listener volume. A press must change
 * the flag before calling the two helpers, since both read it. Enabling refreshes the label alone;
 * the volume follows in start and on presses.
 */
#include "audio/AudioManager.h"

#include "platform/audio/AudioListener.h"
#include "state/StaticVAriables.h"

namespace {

void showLabel(eng::Handle<eng::Text>& label) {
    if (eng::Text* t = label.get()) t->text = StaticVAriables::sv_bsound ? "SOUND OFF" : "SOUND ON";
}

void applyVolume() { eng::AudioListener::setVolume(StaticVAriables::sv_bsound ? 1.0f : 0.0f); }

}  // namespace

void AudioManager::onEnable() {
    // An instance already registered keeps the slot; a later one does not replace it.
    if (!staticscript_audio) staticscript_audio = this;
    checkButtonshow();
}

void AudioManager::onDisable() { staticscript_audio = nullptr; }

void AudioManager::start() {
    showLabel(mText_sound);
    applyVolume();
}

void AudioManager::SoundClick() {
    StaticVAriables::sv_bsound = !StaticVAriables::sv_bsound;
    showLabel(mText_sound);
    applyVolume();
}

void AudioManager::checkButtonshow() { showLabel(mText_sound); }

ENG_COMPONENT(AudioManager) {
    r.field("mText_sound", &AudioManager::mText_sound)
        .method("SoundClick", &AudioManager::SoundClick)
        .method("checkButtonshow", &AudioManager::checkButtonshow);
}
