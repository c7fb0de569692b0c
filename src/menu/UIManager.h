#pragma once
// The page switcher of a scene: one switchable page at a time, a few overlays
// on top. Every page change of the game goes through UIManager::Obj.
#include <array>
#include <string>

#include "menu/Page.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Help;

class UIManager : public eng::Component {
public:
    // The switchable pages; each must hold the page its name says (checked at creation).
    eng::Handle<Page> _menupage;
    eng::Handle<Page> _levelfail;
    eng::Handle<Page> _levelcomplete;
    eng::Handle<Page> _storepage;
    eng::Handle<Page> _settingsPage;
    eng::Handle<Page> _pausepage;
    eng::Handle<Page> _resumepage;
    eng::Handle<Page> _selectlevelpage;
    eng::Handle<Page> _upgradepage;
    eng::Handle<Page> _ingameui;
    eng::Handle<Page> _taskpage;
    eng::Handle<Page> _loadingage;
    eng::Handle<Help> _helppage;
    eng::Handle<eng::GameObject> Instructions;

    static inline eng::Handle<UIManager> Obj;
    static inline bool isfromingame = false;

    void awake() override;
    void start() override;

    void ShowMenu();
    void ShowUpgrade();
    void ShowLevelSelect();
    void ShowSettings();
    void ShowStore();
    void ShowLoading();
    void ShowIngame();
    void ShowPause();
    void ShowResume();
    void ShowLevelComplete();
    void ShowLevelFail();
    void ShowTask();
    void CloseTask();
    void ShowFuleStartHelp();
    void ShowFuleEndHelp();
    void HideHelp();
    void ShowInstructions();
    void HideInfo();
    void ShowMoreGames();

    void CloseMenu();
    void CloseLevelComplete();
    void CloseLevelFail();
    void CloseLevelSelect();
    void ClosePaues();
    void CloseResume();
    void CloseSettings();
    void CloseStore();
    void CloseUpgrade();
    void CloseIngameUI();
    void CloseLoading();
    void hideAll();

    // Name of the scene being played; empty when no scene manager runs.
    static std::string activeSceneName();
    // Asks for the menu scene "UI". A build without it cannot go back to the
    // menu, so the run ends cleanly instead.
    static void loadMenuScene();

private:
    // The order of hideAll: the eleven switchable pages, then the mission brief.
    enum PageSlot { Menu, LevelComplete, LevelFail, SelectLevel, Pause, Resume, Settings, Store, Upgrade, Ingame,
                    Loading, Task, SlotCount };
    void open(PageSlot slot);
    void close(PageSlot slot);
    std::string owner(const char* field) const;
};
