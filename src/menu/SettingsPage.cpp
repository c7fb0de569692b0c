/*
 * Ties the settings screen to the shared sound switch and passes its navigation to UIManager. The
 * saved text is the record of the sound choice: awake makes sure it exists, opening the page
 * applies it to the picture and the volume, and a click flips it and applies it again. The share
 * button only writes a log line.
 */
#include "menu/SettingsPage.h"

#include "menu/SoundSwitch.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"

void SettingsPage::awake() {
    // Sets Obj, which this override would otherwise leave empty.
    PageOf::awake();
    // Applying and toggling act only on "true" or "false", so the key is given a value before the
    // page opens.
    SoundSwitch::ensureKey();
}

void SettingsPage::OpenPage() {
    gameObject().setActive(true);
    CheckAndUpdateCoins();
    CheckSound();
}


void SettingsPage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

// SoundImg may be empty; the volume is still set.
void SettingsPage::CheckSound() { SoundSwitch::apply(SoundImg.get(), SoundOn, SOundOff); }

void SettingsPage::OnSoundClick() {
    SoundSwitch::toggle();
    // The toggle changes only the saved text; this call makes it seen and heard.
    CheckSound();
    eng::Log::info("Code for OnSoundClick :::");
}

void SettingsPage::OnShareClick() { eng::Log::info("Code for OnShareClick"); }

void SettingsPage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void SettingsPage::OnBackClick() {
    // Back and home both lead to the menu.
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

void SettingsPage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

void SettingsPage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

ENG_COMPONENT(SettingsPage) {
    r.base<Page>()
        .field("TotalCoins", &SettingsPage::TotalCoins)
        .field("SoundImg", &SettingsPage::SoundImg)
        .field("SoundOn", &SettingsPage::SoundOn)
        .field("SOundOff", &SettingsPage::SOundOff)
        .method("OpenPage", &SettingsPage::OpenPage)
        .method("CheckAndUpdateCoins", &SettingsPage::CheckAndUpdateCoins)
        .method("CheckSound", &SettingsPage::CheckSound)
        .method("OnSoundClick", &SettingsPage::OnSoundClick)
        .method("OnShareClick", &SettingsPage::OnShareClick)
        .method("OnHomeClick", &SettingsPage::OnHomeClick)
        .method("OnBackClick", &SettingsPage::OnBackClick)
        .method("OnStoreClick", &SettingsPage::OnStoreClick)
        .method("OnMoreGamesClick", &SettingsPage::OnMoreGamesClick);
}
