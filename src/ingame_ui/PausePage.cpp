#include "ingame_ui/PausePage.h"

#include "levels/IngameManager.h"
#include "menu/SoundSwitch.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"

void PausePage::awake() {
    Obj = this;
    SoundSwitch::ensureKey();
}

void PausePage::OpenPage() {
    gameObject().setActive(true);
    isGamePaused = true;
    CheckSound();
}

void PausePage::ClosePage() {
    gameObject().setActive(false);
    isGamePaused = false;
}

void PausePage::CheckSound() { SoundSwitch::apply(SoundImg.get(), SoundOn, SOundOff); }

void PausePage::OnSoundClick() {
    SoundSwitch::toggle();
    CheckSound();
    eng::Log::info("Code for OnSoundClick :::");
}

void PausePage::OnHomeClick() {
    UIManager::loadMenuScene();
    if (UIManager* ui = UIManager::switcher("PausePage.OnHomeClick")) ui->ShowLoading();
    UIManager::isfromingame = true;
}

void PausePage::Retry() {
    ClosePage();
    IngameManager::IsLevelFail = true;
    if (UIManager* ui = UIManager::switcher("PausePage.Retry")) ui->ShowLevelFail();
}

void PausePage::OnMoreGamesClick() {
    if (UIManager* ui = UIManager::switcher("PausePage.OnMoreGamesClick")) ui->ShowMoreGames();
}

void PausePage::OnStoreClick() {
    if (UIManager* ui = UIManager::switcher("PausePage.OnStoreClick")) ui->ShowStore();
}

void PausePage::OnBackClick() {
    eng::Log::info("Code for backgoto game play");
    if (UIManager* ui = UIManager::switcher("PausePage.OnBackClick")) ui->ShowIngame();
}

ENG_COMPONENT(PausePage) {
    r.field("SoundImg", &PausePage::SoundImg)
        .field("SoundOn", &PausePage::SoundOn)
        .field("SOundOff", &PausePage::SOundOff)
        .method("OpenPage", &PausePage::OpenPage)
        .method("ClosePage", &PausePage::ClosePage)
        .method("CheckSound", &PausePage::CheckSound)
        .method("OnSoundClick", &PausePage::OnSoundClick)
        .method("OnHomeClick", &PausePage::OnHomeClick)
        .method("Retry", &PausePage::Retry)
        .method("OnMoreGamesClick", &PausePage::OnMoreGamesClick)
        .method("OnStoreClick", &PausePage::OnStoreClick)
        .method("OnBackClick", &PausePage::OnBackClick);
}
