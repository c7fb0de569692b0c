#include "menu/SettingsPage.h"

#include "menu/SoundSwitch.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/StoreManager.h"

void SettingsPage::awake() {
    Obj = this;
    SoundSwitch::ensureKey();
}

void SettingsPage::OpenPage() {
    gameObject().setActive(true);
    CheckAndUpdateCoins();
    CheckSound();
}

void SettingsPage::ClosePage() { gameObject().setActive(false); }

void SettingsPage::CheckAndUpdateCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(StoreManager::GET_COINS());
}

void SettingsPage::CheckSound() { SoundSwitch::apply(SoundImg.get(), SoundOn, SOundOff); }

void SettingsPage::OnSoundClick() {
    SoundSwitch::toggle();
    CheckSound();
    eng::Log::info("Code for OnSoundClick :::");
}

void SettingsPage::OnShareClick() { eng::Log::info("Code for OnShareClick"); }

void SettingsPage::OnHomeClick() {
    if (UIManager* ui = UIManager::switcher("SettingsPage.OnHomeClick")) ui->ShowMenu();
}

void SettingsPage::OnBackClick() {
    if (UIManager* ui = UIManager::switcher("SettingsPage.OnBackClick")) ui->ShowMenu();
}

void SettingsPage::OnStoreClick() {
    if (UIManager* ui = UIManager::switcher("SettingsPage.OnStoreClick")) ui->ShowStore();
}

void SettingsPage::OnMoreGamesClick() {
    if (UIManager* ui = UIManager::switcher("SettingsPage.OnMoreGamesClick")) ui->ShowMoreGames();
}

ENG_COMPONENT(SettingsPage) {
    r.field("TotalCoins", &SettingsPage::TotalCoins)
        .field("SoundImg", &SettingsPage::SoundImg)
        .field("SoundOn", &SettingsPage::SoundOn)
        .field("SOundOff", &SettingsPage::SOundOff)
        .method("OpenPage", &SettingsPage::OpenPage)
        .method("ClosePage", &SettingsPage::ClosePage)
        .method("CheckAndUpdateCoins", &SettingsPage::CheckAndUpdateCoins)
        .method("CheckSound", &SettingsPage::CheckSound)
        .method("OnSoundClick", &SettingsPage::OnSoundClick)
        .method("OnShareClick", &SettingsPage::OnShareClick)
        .method("OnHomeClick", &SettingsPage::OnHomeClick)
        .method("OnBackClick", &SettingsPage::OnBackClick)
        .method("OnStoreClick", &SettingsPage::OnStoreClick)
        .method("OnMoreGamesClick", &SettingsPage::OnMoreGamesClick);
}
