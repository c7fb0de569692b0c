#pragma once
// The page switcher of a scene: one switchable page at a time, a few overlays
// on top. Every page change of the game goes through UIManager::Obj.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class MenuPage;
class LevelFailPage;
class LevelCompletePage;
class StorePage;
class SettingsPage;
class PausePage;
class ResumePage;
class TaskPage;
class loadingpage;
class IngameUI;
class Help;

class UIManager : public eng::Component {
public:
    eng::Handle<MenuPage> _menupage;
    eng::Handle<LevelFailPage> _levelfail;
    eng::Handle<LevelCompletePage> _levelcomplete;
    eng::Handle<StorePage> _storepage;
    eng::Handle<SettingsPage> _settingsPage;
    eng::Handle<PausePage> _pausepage;
    eng::Handle<ResumePage> _resumepage;
    // SelectlevelPage and UpgradePage belong to later work; until their classes
    // land these hold any component and are driven through the page contract by
    // name ("OpenPage", "ClosePage").
    eng::Handle<eng::Component> _selectlevelpage;
    eng::Handle<eng::Component> _upgradepage;
    eng::Handle<IngameUI> _ingameui;
    eng::Handle<TaskPage> _taskpage;
    eng::Handle<loadingpage> _loadingage;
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

    // The scene's switcher, or null with a log line naming the step that was skipped.
    static UIManager* switcher(const char* caller);
    // Name of the scene being played; empty when no scene manager runs.
    static std::string activeSceneName();
    // Asks for the menu scene "UI". A build without it cannot go back to the
    // menu, so the run ends cleanly instead.
    static void loadMenuScene();

private:
    enum PageSlot { Menu, LevelFail, LevelComplete, Store, Settings, Pause, Resume, SelectLevel, Upgrade, Ingame,
                    Task, Loading, HelpPage, SlotCount };
    // Missing page reference: reported once per field, then skipped quietly.
    bool present(bool set, PageSlot slot, const char* field);
    void callPage(eng::Component* page, PageSlot slot, const char* field, const char* method);
    std::string where() const;

    std::array<bool, SlotCount> reported_{};
};
