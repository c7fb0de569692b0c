/*
 * Switches the pages of a scene by closing the slots of a table and opening the one asked for.
 * Most Show methods run hideAll and then open; the store and the mission brief open on top of what
 * is there. The table ties each PageSlot to a page field and to the texts used in messages, so
 * open, close and the check in awake share one source. In the menu scene, start picks the first
 * page from a static flag that outlives a scene change.
 */
#include "menu/UIManager.h"

#include "menu/Help.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "state/WhenPresent.h"

namespace {
// Both the scene to load and the name that start and ShowMenu compare with the active scene.
const std::string kMenuScene = "UI";

// One row per page slot. The member pointer lets a static table reach the field of whichever
// UIManager is running; the two strings serve the messages and the class check.
struct SlotInfo {
    eng::Handle<Page> UIManager::*page;
    const char* field;
    const char* pageClass;
};

}  // namespace

// In PageSlot order.
static const std::array<SlotInfo, 12> kSlots{{
    {&UIManager::_menupage, "_menupage", "MenuPage"},
    {&UIManager::_levelcomplete, "_levelcomplete", "LevelCompletePage"},
    {&UIManager::_levelfail, "_levelfail", "LevelFailPage"},
    {&UIManager::_selectlevelpage, "_selectlevelpage", "SelectlevelPage"},
    {&UIManager::_pausepage, "_pausepage", "PausePage"},
    {&UIManager::_resumepage, "_resumepage", "ResumePage"},
    {&UIManager::_settingsPage, "_settingsPage", "SettingsPage"},
    {&UIManager::_storepage, "_storepage", "StorePage"},
    {&UIManager::_upgradepage, "_upgradepage", "UpgradePage"},
    {&UIManager::_ingameui, "_ingameui", "IngameUI"},
    {&UIManager::_loadingage, "_loadingage", "loadingpage"},
    {&UIManager::_taskpage, "_taskpage", "TaskPage"},
}};

// Builds the text that tells whose field a message is about: for _storepage in the menu scene it
// gives "UIManager._storepage in scene UI". Without a scene name the last part is dropped.
std::string UIManager::owner(const char* field) const {
    const std::string scene = activeSceneName();
    return "UIManager." + std::string(field) + (scene.empty() ? "" : " in scene " + scene);
}

std::string UIManager::activeSceneName() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    return scenes ? scenes->activeScene().name : std::string();
}

void UIManager::loadMenuScene() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    // A negative build index means the scene is not in the list. A missing scene manager takes the
    // same way out, to the warning and the quit request.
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
    // The fields are all plain Page handles, so the compiler cannot tell a pause page from a store
    // page. A wrong one is only logged and stays in use; an empty field passes here without a
    // message.
    for (const SlotInfo& slot : kSlots)
        if (Page* page = (this->*slot.page).get(); page && page->className() != slot.pageClass)
            eng::Log::error("scene " + activeSceneName() + ": UIManager on " + gameObject().path() + ": field " +
                            slot.field + " holds a " + page->className() + ", expected a " + slot.pageClass);
}

// Opens the first page, in the menu scene only. Elsewhere, or when no scene manager gives a name,
// it registers this switcher and leaves the pages alone.
void UIManager::start() {
    Obj = this;
    if (activeSceneName() != kMenuScene) return;
    if (isfromingame) {
        // Cleared before use, so one return from the game leads to the upgrade page once; the next
        // start of the menu scene shows the menu unless the flag is set again.
        isfromingame = false;
        ShowUpgrade();
    } else {
        ShowMenu();
    }
}

// The slot's number is the row in kSlots, so the enum and the table must keep the same order:
// Upgrade is 8 and finds the ninth row, _upgradepage. A new page needs an entry at the same place
// in both.
void UIManager::open(PageSlot slot) {
    eng::Log::info(std::string("menu: ") + kSlots[slot].pageClass + " opens");
    whenPresent((this->*kSlots[slot].page).get(), owner(kSlots[slot].field), "OpenPage", [](Page& p) { p.OpenPage(); });
}

// hideAll calls this for pages that may not be open, so a ClosePage must cope with being run on a
// closed page.
void UIManager::close(PageSlot slot) {
    whenPresent((this->*kSlots[slot].page).get(), owner(kSlots[slot].field), "ClosePage", [](Page& p) { p.ClosePage(); });
}

void UIManager::ShowMenu() {
    // The switch below still runs on this object after the load request. The menu scene's own
    // switcher chooses its first page in start.
    if (activeSceneName() != kMenuScene) loadMenuScene();
    hideAll();
    open(Menu);
}

void UIManager::ShowUpgrade() {
    hideAll();
    open(Upgrade);
}

void UIManager::ShowLevelSelect() {
    hideAll();
    open(SelectLevel);
}

void UIManager::ShowSettings() {
    hideAll();
    open(Settings);
}

// No hideAll here: the store opens over the current page, and CloseStore uncovers that page again.
void UIManager::ShowStore() { open(Store); }

void UIManager::ShowLoading() {
    hideAll();
    open(Loading);
}

void UIManager::ShowIngame() {
    hideAll();
    open(Ingame);
}

void UIManager::ShowPause() {
    hideAll();
    open(Pause);
}

// Opens two pages after the sweep, the resume page first and the in-game page second, so both are
// active together.
void UIManager::ShowResume() {
    hideAll();
    open(Resume);
    open(Ingame);
}

void UIManager::ShowLevelComplete() {
    // Asked before hideAll, so that a refusal leaves the current pages as they are. Asked later,
    // it would leave the player with every switchable page closed. With no page in the field the
    // question is skipped.
    if (_levelcomplete && _levelcomplete->refusesToOpen()) return;
    hideAll();
    open(LevelComplete);
}

void UIManager::ShowLevelFail() {
    // The same order as in ShowLevelComplete: a refusal must come before anything is hidden.
    if (_levelfail && _levelfail->refusesToOpen()) return;
    hideAll();
    open(LevelFail);
}

void UIManager::ShowTask() { open(Task); }

// hideAll stops short of the mission brief, so a page switch does not close it; this call does.
void UIManager::CloseTask() { close(Task); }

void UIManager::ShowFuleStartHelp() {
    // Stops scaled game time while the help is up. Nothing in this class sets the scale back,
    // HideHelp included, so the change has to be undone elsewhere.
    eng::Time::setTimeScale(0);
    whenPresent(_helppage.get(), owner("_helppage"), "ShowFuelStartHElp", [](Help& h) { h.ShowFuelStartHElp(); });
}

void UIManager::ShowFuleEndHelp() {
    eng::Time::setTimeScale(0);
    whenPresent(_helppage.get(), owner("_helppage"), "ShowFuelEndHElp", [](Help& h) { h.ShowFuelEndHElp(); });
}

void UIManager::HideHelp() { whenPresent(_helppage.get(), owner("_helppage"), "Close", [](Help& h) { h.Close(); }); }

void UIManager::ShowInstructions() {
    if (Instructions) Instructions->setActive(true);
    // Hides the panel after 4 seconds. The method is named by a string that must match its
    // registration below, so rename both together.
    invoke("HideInfo", 4.0f);
}

void UIManager::HideInfo() {
    // Also run from awake, so the panel starts hidden whatever the scene data says.
    if (Instructions) Instructions->setActive(false);
}

void UIManager::ShowMoreGames() { eng::Log::error("pls write more games code here"); }

// The Close methods from here on shut one page and open nothing in its place; the caller decides
// what the player sees next.
void UIManager::CloseMenu() { close(Menu); }
void UIManager::CloseLevelComplete() { close(LevelComplete); }
void UIManager::CloseLevelFail() { close(LevelFail); }
void UIManager::CloseLevelSelect() { close(SelectLevel); }
void UIManager::ClosePaues() { close(Pause); }
void UIManager::CloseResume() { close(Resume); }
void UIManager::CloseSettings() { close(Settings); }
void UIManager::CloseStore() { close(Store); }
void UIManager::CloseUpgrade() { close(Upgrade); }
void UIManager::CloseIngameUI() { close(Ingame); }
void UIManager::CloseLoading() { close(Loading); }

// Closes slots 0 to 10, Menu to Loading, and stops before Task, which is 11. The help page and the
// instructions panel have no slot and are left alone too. A switchable page added after Task in
// the enum would be missed.
void UIManager::hideAll() {
    // Every slot before the mission brief, in slot order.
    for (int slot = Menu; slot < Task; ++slot) close(static_cast<PageSlot>(slot));
}

ENG_COMPONENT(UIManager) {
    // The names of the page fields are repeated in kSlots, where messages use them; keep the two
    // spellings alike.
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
