/*
 * Turns one saved text into the button's picture and the master volume. The key has to be created
 * first; after that a change takes two calls, toggle and then apply, since toggle touches only the
 * saved text.
 */
#include "menu/SoundSwitch.h"

#include "platform/audio/AudioListener.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/StoreManager.h"

namespace {

// Through the listener, so the choice holds for a sound output that opens later
// and every reader of the master volume sees it.
void setMasterVolume(float volume) { eng::AudioListener::setVolume(volume); }

}  // namespace

void SoundSwitch::ensureKey() {
    eng::Preferences& prefs = eng::Preferences::instance();
    // An existing value is left alone, so a player who muted the game keeps it muted.
    if (!prefs.hasKey(StoreManager::ISPLAYING_SOUND)) prefs.setString(StoreManager::ISPLAYING_SOUND, "true");
}

void SoundSwitch::apply(eng::UiImage* button, const std::string& on, const std::string& off) {
    // Read afresh on each call, so an apply right after a toggle sees the new value.
    const std::string value = eng::Preferences::instance().getString(StoreManager::ISPLAYING_SOUND);
    if (value == "true") {
        if (button) button->sprite = on;
        setMasterVolume(1);
    } else if (value == "false") {
        if (button) button->sprite = off;
        setMasterVolume(0);
    }
}

void SoundSwitch::toggle() {
    eng::Preferences& prefs = eng::Preferences::instance();
    const std::string value = prefs.getString(StoreManager::ISPLAYING_SOUND);
    if (value == "true")
        prefs.setString(StoreManager::ISPLAYING_SOUND, "false");
    else if (value == "false")
        prefs.setString(StoreManager::ISPLAYING_SOUND, "true");
}
