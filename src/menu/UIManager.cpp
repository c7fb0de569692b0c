#include "menu/UIManager.h"

#include "ingame_ui/LevelCompletePage.h"
#include "ingame_ui/LevelFailPage.h"
#include "ingame_ui/PausePage.h"
#include "ingame_ui/ResumePage.h"
#include "ingame_ui/TaskPage.h"
#include "gameplay/Help.h"
#include "levels/IngameManager.h"
#include "levels/IngameUI.h"
#include "menu/MenuPage.h"
#include "menu/SettingsPage.h"
#include "menu/StorePage.h"
#include "menu/loadingpage.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace {
const std::string kMenuScene = "UI";
}

std::string UIManager::where() const {
    return "scene " + activeSceneName() + ": UIManager on " + gameObject().path();
}

std::string UIManager::activeSceneName() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    return scenes ? scenes->activeScene().name : std::string();
}

UIManager* UIManager::switcher(const char* caller) {
    if (UIManager* ui = Obj.get()) return ui;
    eng::Log::warning(std::string("---- no page switcher in this scene: ") + caller + " skipped");
    return nullptr;
}

void UIManager::loadMenuScene() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    if (scenes && scenes->buildIndexOf(kMenuScene) >= 0) {
        scenes->loadScene(kMenuScene);
        return;
    }
    eng::Log::warning("---- the menu scene \"UI\" is not in the scene list; ending the run");
    eng::AppServices::instance().requestQuit();
}

// Registered at creation rather than on the first frame: the level run calls
// the switcher from its own first frame, and the overlay it opens there must
// not be hidden again by ours.
void UIManager::awake() {
    Obj = this;
    HideInfo();
}

void UIManager::start() {
    Obj = this;
    if (activeSceneName() != kMenuScene) return;
    if (isfromingame) {
        isfromingame = false;
        ShowUpgrade();
    } else {
        ShowMenu();
    }
}

bool UIManager::present(bool set, PageSlot slot, const char* field) {
    if (set) return true;
    if (!reported_[slot]) {
        reported_[slot] = true;
        eng::Log::error(where() + ": field " + field + " has no page; its steps are skipped");
    }
    return false;
}

void UIManager::callPage(eng::Component* page, PageSlot slot, const char* field, const char* method) {
    if (!present(page != nullptr, slot, field)) return;
    if (!page->callMethod(method) && !reported_[slot]) {
        reported_[slot] = true;
        eng::Log::error(where() + ": field " + field + " holds a " + page->className() + ", which has no " + method);
    }
}

void UIManager::ShowMenu() {
    if (activeSceneName() != kMenuScene) loadMenuScene();
    hideAll();
    if (present(bool(_menupage), Menu, "_menupage")) _menupage->OpenPage();
}

void UIManager::ShowUpgrade() {
    hideAll();
    callPage(_upgradepage.get(), Upgrade, "_upgradepage", "OpenPage");
}

void UIManager::ShowLevelSelect() {
    hideAll();
    callPage(_selectlevelpage.get(), SelectLevel, "_selectlevelpage", "OpenPage");
}

void UIManager::ShowSettings() {
    hideAll();
    if (present(bool(_settingsPage), Settings, "_settingsPage")) _settingsPage->OpenPage();
}

void UIManager::ShowStore() {
    if (present(bool(_storepage), Store, "_storepage")) _storepage->OpenPage();
}

void UIManager::ShowLoading() {
    hideAll();
    if (present(bool(_loadingage), Loading, "_loadingage")) _loadingage->OpenPage();
}

void UIManager::ShowIngame() {
    hideAll();
    if (present(bool(_ingameui), Ingame, "_ingameui")) _ingameui->OpenPage();
}

void UIManager::ShowPause() {
    hideAll();
    if (present(bool(_pausepage), Pause, "_pausepage")) _pausepage->OpenPage();
}

void UIManager::ShowResume() {
    hideAll();
    if (present(bool(_resumepage), Resume, "_resumepage")) _resumepage->OpenPage();
    if (present(bool(_ingameui), Ingame, "_ingameui")) _ingameui->OpenPage();
}

void UIManager::ShowLevelComplete() {
    if (IngameManager::IsLevelFail) return;
    hideAll();
    if (present(bool(_levelcomplete), LevelComplete, "_levelcomplete")) _levelcomplete->OpenPage();
}

void UIManager::ShowLevelFail() {
    if (IngameManager::IsLevelComplete) return;
    hideAll();
    if (present(bool(_levelfail), LevelFail, "_levelfail")) _levelfail->OpenPage();
}

void UIManager::ShowTask() {
    if (present(bool(_taskpage), Task, "_taskpage")) _taskpage->OpenPage();
}

void UIManager::CloseTask() {
    if (present(bool(_taskpage), Task, "_taskpage")) _taskpage->ClosePage();
}

void UIManager::ShowFuleStartHelp() {
    eng::Time::setTimeScale(0);
    if (present(bool(_helppage), HelpPage, "_helppage")) _helppage->ShowFuelStartHElp();
}

void UIManager::ShowFuleEndHelp() {
    eng::Time::setTimeScale(0);
    if (present(bool(_helppage), HelpPage, "_helppage")) _helppage->ShowFuelEndHElp();
}

void UIManager::HideHelp() {
    if (present(bool(_helppage), HelpPage, "_helppage")) _helppage->Close();
}

void UIManager::ShowInstructions() {
    if (Instructions) Instructions->setActive(true);
    invoke("HideInfo", 4.0f);
}

void UIManager::HideInfo() {
    if (Instructions) Instructions->setActive(false);
}

void UIManager::ShowMoreGames() { eng::Log::error("pls write more games code here"); }

void UIManager::CloseMenu() {
    if (present(bool(_menupage), Menu, "_menupage")) _menupage->ClosePage();
}
void UIManager::CloseLevelComplete() {
    if (present(bool(_levelcomplete), LevelComplete, "_levelcomplete")) _levelcomplete->ClosePage();
}
void UIManager::CloseLevelFail() {
    if (present(bool(_levelfail), LevelFail, "_levelfail")) _levelfail->ClosePage();
}
void UIManager::CloseLevelSelect() { callPage(_selectlevelpage.get(), SelectLevel, "_selectlevelpage", "ClosePage"); }
void UIManager::ClosePaues() {
    if (present(bool(_pausepage), Pause, "_pausepage")) _pausepage->ClosePage();
}
void UIManager::CloseResume() {
    if (present(bool(_resumepage), Resume, "_resumepage")) _resumepage->ClosePage();
}
void UIManager::CloseSettings() {
    if (present(bool(_settingsPage), Settings, "_settingsPage")) _settingsPage->ClosePage();
}
void UIManager::CloseStore() {
    if (present(bool(_storepage), Store, "_storepage")) _storepage->ClosePage();
}
void UIManager::CloseUpgrade() { callPage(_upgradepage.get(), Upgrade, "_upgradepage", "ClosePage"); }
void UIManager::CloseIngameUI() {
    if (present(bool(_ingameui), Ingame, "_ingameui")) _ingameui->ClosePage();
}
void UIManager::CloseLoading() {
    if (present(bool(_loadingage), Loading, "_loadingage")) _loadingage->ClosePage();
}

void UIManager::hideAll() {
    CloseMenu();
    CloseLevelComplete();
    CloseLevelFail();
    CloseLevelSelect();
    ClosePaues();
    CloseResume();
    CloseSettings();
    CloseStore();
    CloseUpgrade();
    CloseIngameUI();
    CloseLoading();
}

ENG_COMPONENT(UIManager) {
    r.field("_menupage", &UIManager::_menupage)
        .field("_levelfail", &UIManager::_levelfail)
        .field("_levelcomplete", &UIManager::_levelcomplete)
        .field("_storepage", &UIManager::_storepage)
        .field("_settingsPage", &UIManager::_settingsPage)
        .field("_pausepage", &UIManager::_pausepage)
        .field("_resumepage", &UIManager::_resumepage)
        .field("_selectlevelpage", &UIManager::_selectlevelpage)
        .field("_upgradepage", &UIManager::_upgradepage)
        .field("_ingameui", &UIManager::_ingameui)
        .field("_taskpage", &UIManager::_taskpage)
        .field("_loadingage", &UIManager::_loadingage)
        .field("_helppage", &UIManager::_helppage)
        .field("Instructions", &UIManager::Instructions)
        .method("ShowMenu", &UIManager::ShowMenu)
        .method("ShowUpgrade", &UIManager::ShowUpgrade)
        .method("ShowLevelSelect", &UIManager::ShowLevelSelect)
        .method("ShowSettings", &UIManager::ShowSettings)
        .method("ShowStore", &UIManager::ShowStore)
        .method("ShowLoading", &UIManager::ShowLoading)
        .method("ShowIngame", &UIManager::ShowIngame)
        .method("ShowPause", &UIManager::ShowPause)
        .method("ShowResume", &UIManager::ShowResume)
        .method("ShowLevelComplete", &UIManager::ShowLevelComplete)
        .method("ShowLevelFail", &UIManager::ShowLevelFail)
        .method("ShowTask", &UIManager::ShowTask)
        .method("CloseTask", &UIManager::CloseTask)
        .method("ShowFuleStartHelp", &UIManager::ShowFuleStartHelp)
        .method("ShowFuleEndHelp", &UIManager::ShowFuleEndHelp)
        .method("HideHelp", &UIManager::HideHelp)
        .method("ShowInstructions", &UIManager::ShowInstructions)
        .method("HideInfo", &UIManager::HideInfo)
        .method("ShowMoreGames", &UIManager::ShowMoreGames)
        .method("CloseMenu", &UIManager::CloseMenu)
        .method("CloseLevelComplete", &UIManager::CloseLevelComplete)
        .method("CloseLevelFail", &UIManager::CloseLevelFail)
        .method("CloseLevelSelect", &UIManager::CloseLevelSelect)
        .method("ClosePaues", &UIManager::ClosePaues)
        .method("CloseResume", &UIManager::CloseResume)
        .method("CloseSettings", &UIManager::CloseSettings)
        .method("CloseStore", &UIManager::CloseStore)
        .method("CloseUpgrade", &UIManager::CloseUpgrade)
        .method("CloseIngameUI", &UIManager::CloseIngameUI)
        .method("CloseLoading", &UIManager::CloseLoading)
        .method("hideAll", &UIManager::hideAll);
}
