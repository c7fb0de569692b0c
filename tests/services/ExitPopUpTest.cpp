/*
 * Exercises the exit pop-up on its own, with just the modules it works with and no game scene.
 * Scripted Escape or gamepad Back presses open and close it, and fixed steps of the world let the
 * tests look at its drop-in animation at chosen moments. The last test walks through its buttons
 * and through the screens that take the back key before it. The time scale and the quit request
 * live outside the world, so the fixture restores them when a test ends.
 */
#include "services/ExitPopUp.h"

#include <gtest/gtest.h>

#include "platform/ads/AdNetworks.h"
#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/input/InputModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace {

// One step is 10 ms, so frame counts read as hundredths of a second: 110 frames are 1.1 s.
constexpr float kDt = 1.0f / 100.0f;

enum class Press { Escape, PadBack };

class ExitPopUpTest : public ::testing::Test {
protected:
    ExitPopUpTest() {
        eng::Time::reset();
        input = world.addModule<eng::InputModule>();
        world.addModule<eng::AdNetworks>();
        world.addModule<eng::UiModule>();
        world.addModule<eng::TweenModule>();
        eng::GameObject* holder = world.createObject("ExitPopUp");
        holder->setActive(false);  // fields first, as a scene file gives them
        root = world.createObject("ExitInNoNet", holder);
        panel = world.createObject("PopUp", root);
        yes = world.createObject("YesBtn", panel);
        no = world.createObject("NoBtn", panel);
        exit = holder->addComponent<ExitPopUp>();
        exit->ExitInNoNet = root;
        exit->PopUp = panel;
        exit->YesBtn = yes;
        exit->NoBtn = no;
        holder->setActive(true);
        frames(1);
    }
    // A quit requested by the Yes button would otherwise still be pending in the next test.
    ~ExitPopUpTest() override {
        eng::Time::reset();
        eng::AppServices::instance().cancelQuit();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    // Steps the world up to the frame in which the key is down. The release is only queued and
    // takes effect with a later step, so callers count animation time from the press itself.
    void press(Press how) {
        eng::ScriptedFrame f;
        if (how == Press::Escape) {
            f.keys = {eng::Key::Escape};
        } else {
            // The pad is first seen for one frame with nothing held, so that Back going down in
            // the next frame is a change on a pad already known.
            eng::GamepadSnapshot pad;
            pad.id = 1;
            f.gamepads = std::vector<eng::GamepadSnapshot>{pad};
            input->script().push(f);
            frames(1);
            pad.buttons[static_cast<size_t>(eng::GamepadButton::Back)] = true;
            f.gamepads = std::vector<eng::GamepadSnapshot>{pad};
        }
        input->script().push(f);
        frames(1);
        input->script().push({});  // let go, so the next press is a new one
    }

    eng::World world;
    eng::InputModule* input = nullptr;
    eng::GameObject *root = nullptr, *panel = nullptr, *yes = nullptr, *no = nullptr;
    ExitPopUp* exit = nullptr;
};

}  // namespace

TEST_F(ExitPopUpTest, TheBackKeyDropsThePopUpInAndASecondPressTakesItAway) {
    EXPECT_FALSE(root->activeSelf());
    // Both ways of pressing run on the same pop-up, so the second round also shows that it opens
    // properly again after being closed.
    for (Press how : {Press::Escape, Press::PadBack}) {
        SCOPED_TRACE(static_cast<int>(how));
        press(how);
        ASSERT_TRUE(root->activeSelf());
        EXPECT_TRUE(exit->isNativeExtiOpened);
        // Counted from the press, the checks fall at about 0.01 s, 0.39 s, 0.42 s and 1.12 s. Yes
        // starts to grow at 0.4 s and No at 0.5 s, so the third check must find Yes begun and No
        // still at zero, and the last finds both at full size.
        frames(1);
        EXPECT_GT(panel->transform().localPosition().y, 500);  // starts above the screen
        EXPECT_EQ(yes->transform().localScale().x, 0);
        frames(38);  // 0.4 s: the panel is down, the buttons start to grow
        EXPECT_NEAR(panel->transform().localPosition().y, 0, 1);
        frames(3);
        EXPECT_GT(yes->transform().localScale().x, 0);
        EXPECT_EQ(no->transform().localScale().x, 0);  // No follows 0.1 s later
        frames(70);
        EXPECT_NEAR(yes->transform().localScale().x, 1, 1e-3);
        EXPECT_NEAR(no->transform().localScale().x, 1, 1e-3);

        press(how);
        EXPECT_FALSE(root->activeSelf());
        EXPECT_FALSE(exit->isNativeExtiOpened);
        frames(5);
    }
}

TEST_F(ExitPopUpTest, ThePopUpStillDropsInWhileTheGameStandsStill) {
    // Game time stands still at scale 0, so the pop-up can only arrive if its animation runs on
    // unscaled time; 1.1 s covers all of it.
    eng::Time::setTimeScale(0);
    press(Press::Escape);
    frames(110);
    EXPECT_NEAR(panel->transform().localPosition().y, 0, 1);
    EXPECT_NEAR(no->transform().localScale().x, 1, 1e-3);
    eng::Time::setTimeScale(1);
}

TEST_F(ExitPopUpTest, NoStaysYesQuitsAndAServicesScreenOrAnAdvertTakesTheKeyFirst) {
    press(Press::Escape);
    exit->NoClick();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(eng::AppServices::instance().quitRequested());
    press(Press::Escape);
    exit->YesClick();
    EXPECT_TRUE(eng::AppServices::instance().quitRequested());
    // Puts the pop-up away so that the checks below start with it hidden.
    exit->NoClick();

    // Back on a leaderboard screen closes the screen and opens nothing beneath it.
    eng::LocalGameServices::instance().showScreen(eng::GameServices::Screen::Leaderboard);
    press(Press::Escape);
    EXPECT_EQ(eng::LocalGameServices::instance().screen(), eng::GameServices::Screen::None);
    EXPECT_FALSE(root->activeSelf());

    // Back on a rewarded advert closes it unpaid, like its close button, and only it.
    std::vector<bool> closed;
    eng::HouseAdScreen::show(world, {eng::AdKind::Rewarded, "", "", 5.0f},
                             {.closed = [&](bool rewarded) { closed.push_back(rewarded); }});
    frames(1);
    press(Press::Escape);
    frames(1);
    // One entry, and false: the advert reported its end exactly once and without a reward.
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);
    EXPECT_FALSE(root->activeSelf());
}
