/*
 * Opens each page of the theme scene in turn and presses the back key twice, expecting the exit
 * pop-up to appear and go away while the visible pages stay the same. The fixture builds the
 * pop-up outside the scene's own objects, and every case runs in the same world, so state left by
 * one page must be cleared before the next.
 */
#include <functional>

#include "menu/PageSceneFixture.h"
#include "platform/input/InputModule.h"
#include "platform/tween/TweenModule.h"
#include "services/ExitPopUp.h"

namespace {

// The exit pop-up as the boot scene keeps it: above every scene's pages.
class BackKeyTest : public PageTest {
protected:
    void SetUp() override {
        input = world.addModule<eng::InputModule>();
        world.addModule<eng::TweenModule>();
        addScene("theme_01");
        open("theme_01");
        eng::GameObject* holder = world.createObject("ExitPopUp");
        // The holder stays inactive until the component has its fields, so that it does not start
        // up with them unset.
        holder->setActive(false);
        shade = world.createObject("ExitInNoNet", holder);
        eng::GameObject* panel = world.createObject("PopUp", shade);
        exit = holder->addComponent<ExitPopUp>();
        exit->ExitInNoNet = shade;
        exit->PopUp = panel;
        exit->YesBtn = world.createObject("YesBtn", panel);
        exit->NoBtn = world.createObject("NoBtn", panel);
        world.setDontDestroyOnLoad(holder);
        holder->setActive(true);
        frames(1);
    }
    // The empty frame lets go of the key; without it a second call would look like one long press
    // and not toggle again.
    void back() {
        input->script().push({{eng::Key::Escape}});
        frames(1);
        input->script().push({});
        frames(1);
    }

    eng::InputModule* input = nullptr;
    eng::GameObject* shade = nullptr;
    ExitPopUp* exit = nullptr;
};

}  // namespace

TEST_F(BackKeyTest, OnEveryPageTheBackKeyTogglesTheExitPopUpAndLeavesThePageAsItWas) {
    struct Case {
        const char* page;
        std::function<void(UIManager&)> show;
    };
    const Case cases[] = {
        {"Menu", [](UIManager& u) { u.ShowMenu(); }},
        {"Settings", [](UIManager& u) { u.ShowSettings(); }},
        {"Store", [](UIManager& u) { u.ShowStore(); }},
        {"Ingame", [](UIManager& u) { u.ShowIngame(); }},
        {"Pause", [](UIManager& u) { u.ShowPause(); }},
        {"Resume", [](UIManager& u) { u.ShowResume(); }},
        {"Task", [](UIManager& u) { u.ShowTask(); }},
        {"LevelComplete", [](UIManager& u) { u.ShowLevelComplete(); }},
        {"LevelFail", [](UIManager& u) { u.ShowLevelFail(); }},
        {"SelectLevel", [](UIManager& u) { u.ShowLevelSelect(); }},
        {"Upgrade", [](UIManager& u) { u.ShowUpgrade(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Static flags and a pending quit outlive the page that set them, so each case begins by
        // clearing them.
        IngameManager::IsLevelComplete = false;
        IngameManager::IsLevelFail = false;
        eng::AppServices::instance().cancelQuit();
        c.show(ui());
        frames(2);
        // Taken after the page has opened, so only a change caused by the key itself can fail the
        // comparison below.
        const bool quitBefore = eng::AppServices::instance().quitRequested();
        // Comparing the whole list also catches a page that the key opens or closes behind the
        // pop-up.
        const std::vector<std::string> before = visiblePages();
        back();
        EXPECT_TRUE(shade->activeSelf());
        EXPECT_EQ(visiblePages(), before);
        back();
        EXPECT_FALSE(shade->activeSelf());
        EXPECT_EQ(visiblePages(), before);
        EXPECT_EQ(eng::AppServices::instance().quitRequested(), quitBefore);
    }
}
