#include "menu/SoundSwitch.h"

#include "platform/audio/AudioDevice.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/StoreManager.h"

namespace {

void setMasterVolume(float volume) {
    if (eng::AudioDevice* device = eng::AudioDevice::current()) device->setMasterVolume(volume);
}

}  // namespace

void SoundSwitch::ensureKey() {
    eng::Preferences& prefs = eng::Preferences::instance();
    if (!prefs.hasKey(StoreManager::ISPLAYING_SOUND)) prefs.setString(StoreManager::ISPLAYING_SOUND, "true");
}

void SoundSwitch::apply(eng::UiImage* button, const std::string& on, const std::string& off) {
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
