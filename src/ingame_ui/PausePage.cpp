/*
 * Shows and hides the pause menu and passes its button presses on to the page switcher. OpenPage
 * and ClosePage move IngameManager::isGamePaused together with the panel's active flag, so both
 * should stay paired. A sound press first changes SoundSwitch and then redraws the icon through
 * CheckSound, which OpenPage also calls so that the icon is right each time the menu opens.
 */
#include "ingame_ui/PausePage.h"

#include "levels/IngameManager.h"
#include "menu/SoundSwitch.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "state/WhenPresent.h"

void PausePage::awake() {
    PageOf::awake();
    SoundSwitch::ensureKey();
}

void PausePage::OpenPage() {
    gameObject().setActive(true);
    IngameManager::isGamePaused = true;
    CheckSound();
}

void PausePage::ClosePage() {
    gameObject().setActive(false);
    IngameManager::isGamePaused = false;
}

void PausePage::CheckSound() { SoundSwitch::apply(SoundImg.get(), SoundOn, SOundOff); }

void PausePage::OnSoundClick() {
    SoundSwitch::toggle();
    CheckSound();
    eng::Log::info("Code for OnSoundClick :::");
}

void PausePage::OnHomeClick() {
    UIManager::loadMenuScene();
    whenPresent(UIManager::Obj, "ShowLoading", [](UIManager& ui) { ui.ShowLoading(); });
    UIManager::isfromingame = true;
}

// Does not reload the level itself: it leaves the pause, marks the run as failed and opens the
// fail page.
void PausePage::Retry() {
    ClosePage();
    IngameManager::IsLevelFail = true;
    whenPresent(UIManager::Obj, "ShowLevelFail", [](UIManager& ui) { ui.ShowLevelFail(); });
}

void PausePage::OnMoreGamesClick() {
    whenPresent(UIManager::Obj, "ShowMoreGames", [](UIManager& ui) { ui.ShowMoreGames(); });
}

void PausePage::OnStoreClick() {
    whenPresent(UIManager::Obj, "ShowStore", [](UIManager& ui) { ui.ShowStore(); });
}

// Neither hides the panel nor clears isGamePaused itself; in this class only ClosePage does both.
void PausePage::OnBackClick() {
    eng::Log::info("Code for backgoto game play");
    whenPresent(UIManager::Obj, "ShowIngame", [](UIManager& ui) { ui.ShowIngame(); });
}

ENG_COMPONENT(PausePage) {
    r.base<Page>()
        .field("SoundImg", &PausePage::SoundImg)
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
