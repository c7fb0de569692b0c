/*
 * Steps a headless world frame by frame and checks the UI effects against the clock: popup entry
 * and exit, button press, fades and slides. Popup effects are routines that a separate host
 * component runs, while fades and slides begin when their object becomes active. The button test
 * feeds scripted touches through the input module. Game state, menu state and engine time are
 * global, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "state/StaticVAriables.h"
#include "ui_effects/ButtonClickAnimation.h"
#include "ui_effects/FadeEffectHandler.h"
#include "ui_effects/MakeTextureAlphaZero.h"
#include "ui_effects/MenuPopupAnimationEffect.h"
#include "ui_effects/MoveEffectHandler.h"
#include "ui_effects/PopUpAnimationEffects.h"

namespace {

// With 0.01 s per frame, a frame count reads as hundredths of a second: frames(28) is 0.28 s.
constexpr float kDt = 1.0f / 100.0f;

// Runs the routines, as the HUD does.
class RoutineHost : public eng::Component {};

// The world owns the input module; `input` only points into it and is valid as long as the
// fixture's world.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        eng::Time::reset();
        input = world.addModule<eng::InputModule>();
        world.addModule<eng::UiModule>();
        world.addModule<eng::TweenModule>();
        StaticVAriables::mGameState = eGAME_STATE::None;
        StaticVAriables::mMenuState = eMENU_STATE::None;
    }
    // Time outlives the world, so a changed time scale or clock must not reach the next test.
    ~EffectsTest() override { eng::Time::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    float seconds() const { return eng::Time::time(); }

    eng::World world;
    eng::InputModule* input = nullptr;
};

TEST_F(EffectsTest, PopUpGrowsInElementByElementAndThenSetsTheState) {
    for (bool withPanel : {true, false}) {
        // The second round needs a clock at zero for its timings, and a cleared state: Pause left
        // over from the first round would end the waiting loop on its first frame.
        eng::Time::reset();
        StaticVAriables::mGameState = eGAME_STATE::None;
        eng::GameObject* popup = world.createObject("Popup");
        auto* effect = popup->addComponent<PopUpAnimationEffects>();
        eng::UiImage* panel = nullptr;
        if (withPanel) {
            eng::GameObject* bg = world.createObject("Panel", popup);
            panel = bg->addComponent<eng::UiImage>();
            effect->BG_panel = bg;
        }
        for (int i = 0; i < 4; ++i) effect->PopUpObjects.emplace_back(world.createObject("E" + std::to_string(i), popup));
        eng::GameObject* host = world.createObject("Hud");
        auto* runner = host->addComponent<RoutineHost>();
        runner->startRoutine(effect->OnEntryAnimation(eGAME_STATE::Pause));
        // No frame has run yet, so the elements must already be hidden when startRoutine returns;
        // otherwise they would flash at full size.
        for (auto& e : effect->PopUpObjects) EXPECT_EQ(e->transform().localScale(), (eng::Vec3{0, 0, 0}));
        if (panel) EXPECT_FLOAT_EQ(panel->color.a, 0);

        float firstGrows = -1, stateSet = -1;
        // Gives up after 100 frames, or 1 s. A state that never comes leaves stateSet at -1, which
        // fails the lower bound below.
        for (int i = 0; i < 100 && stateSet < 0; ++i) {
            frames(1);
            if (firstGrows < 0 && effect->PopUpObjects[0]->transform().localScale().x > 0) firstGrows = seconds();
            if (StaticVAriables::mGameState == eGAME_STATE::Pause) stateSet = seconds();
        }
        // 0.1 + 0.15 before the first element; + 4 x 0.035 + 0.05 until the state, each
        // wait ending on the first frame after its time.
        EXPECT_NEAR(firstGrows, 0.26f, 0.025f);
        EXPECT_GE(stateSet, 0.44f);
        // Seven waits (two before the elements, four between them, one at the end) may each
        // overrun by up to a frame, so the limit is 0.44 + 0.07 = 0.51 s plus rounding.
        EXPECT_LE(stateSet, 0.44f + 7 * kDt + 1e-3f);
        frames(10);
        for (auto& e : effect->PopUpObjects) EXPECT_NEAR(e->transform().localScale().x, 1, 1e-4f);
        if (panel) EXPECT_NEAR(panel->color.a, 1, 1e-4f) << "the background fades in";

        runner->startRoutine(effect->OnExitAnimation());
        // Brackets the length of the exit: the popup is still active after 0.28 s and must be
        // inactive by 0.32 s.
        frames(28);
        EXPECT_TRUE(popup->activeSelf());
        frames(4);
        EXPECT_FALSE(popup->activeSelf());
        world.destroy(popup);
        world.destroy(host);
        frames(1);
    }
}

TEST_F(EffectsTest, MenuPopUpIsSlowerAndSetsTheMenuState) {
    eng::GameObject* popup = world.createObject("MenuPopup");
    // Starts off centre so that the check below proves the entry moves the popup to the origin.
    popup->transform().setLocalPosition({300, 0, 0});
    auto* effect = popup->addComponent<MenuPopupAnimationEffect>();
    effect->PouUpobjects = {world.createObject("A", popup), world.createObject("B", popup)};
    auto* runner = world.createObject("Runner")->addComponent<RoutineHost>();
    runner->startRoutine(effect->OnEntryAnimation(eMENU_STATE::Settings));
    frames(10);
    EXPECT_EQ(popup->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    // The position is corrected early, but the menu state must wait: still None at 0.1 s, set by
    // 0.3 s.
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::None);
    frames(20);
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::Settings);
}

TEST_F(EffectsTest, ButtonPressShrinksAndReturnsOnlyWhenTheButtonTakesIt) {
    eng::GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* b = world.createObject("Button", canvas);
    auto* rt = b->addComponent<eng::RectTransform>();
    rt->sizeDelta = {200, 100};
    b->addComponent<eng::UiImage>();
    auto* button = b->addComponent<eng::Button>();
    b->addComponent<ButtonClickAnimation>();
    frames(1);
    const eng::UiRect r = rt->screenRect();
    const eng::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // Queues two scripted frames, a touch on the button's centre and then no touch, which ends the
    // press. Nothing happens until the world is stepped.
    auto tap = [&] {
        eng::ScriptedFrame down;
        down.touches.push_back({1, centre});
        input->script().push(down);
        input->script().push(eng::ScriptedFrame{});
    };

    tap();
    // At 0.12 s the press is at its smallest, 95% of full size.
    frames(12);
    EXPECT_NEAR(b->transform().localScale().x, 0.95f, 1e-3f);
    EXPECT_FLOAT_EQ(b->transform().localScale().z, 1) << "z is left alone";
    // A second press in the middle of the first starts over and still ends at full size.
    tap();
    frames(50);
    EXPECT_NEAR(b->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(b->transform().localScale().y, 1, 1e-4f);

    // Disabled in the middle of its shrink: back to full size at once.
    tap();
    frames(6);
    // Shows that the shrink is under way, so the reset below really interrupts it.
    EXPECT_LT(b->transform().localScale().x, 0.999f);
    b->getComponent<ButtonClickAnimation>()->setEnabled(false);
    // No frame runs in between: disabling the component must itself restore the scale.
    EXPECT_EQ(b->transform().localScale(), (eng::Vec3{1, 1, 1}));
    // Enabled again so that only `interactable` can explain the missing animation in the last
    // part.
    b->getComponent<ButtonClickAnimation>()->setEnabled(true);

    button->interactable = false;
    tap();
    frames(12);
    EXPECT_EQ(b->transform().localScale(), (eng::Vec3{1, 1, 1})) << "a button that cannot be pressed stays";
}

TEST_F(EffectsTest, FadesRunFromTheirStartAlphaEachTimeTheElementShows) {
    eng::GameObject* once = world.createObject("Once");
    auto* img = once->addComponent<eng::UiImage>();
    auto* fade = once->addComponent<MakeTextureAlphaZero>();
    fade->mImg_FadeImage = img;
    frames(1);
    EXPECT_NEAR(img->color.a, 1, 0.02f);
    // With the frame above this makes 2.02 s, by which time the fade has reached zero; the object
    // itself stays active.
    frames(201);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_TRUE(once->activeSelf());

    eng::GameObject* el = world.createObject("FadeIn");
    // Inactive while it is being set up, so the fade first starts with its mode, amount and time
    // in place.
    el->setActive(false);
    auto* elImg = el->addComponent<eng::UiImage>();
    auto* handler = el->addComponent<FadeEffectHandler>();
    handler->_fademode = eFADE_MODE::FadeIn;
    handler->fadeAmount = 0.8f;
    handler->fadeTime = 1;
    for (int round = 0; round < 2; ++round) {
        el->setActive(true);
        // Checked before any frame: showing the element must set the start alpha at once. In the
        // second round this also proves that the 0.8 reached earlier is not carried over.
        EXPECT_FLOAT_EQ(elImg->color.a, 0) << round;
        frames(50);
        // Halfway through the 1 s fade, alpha is half of fadeAmount: 0.5 x 0.8 = 0.4.
        EXPECT_NEAR(elImg->color.a, 0.4f, 0.02f) << round;
        frames(55);
        // 105 frames outlast the 1 s fade, so alpha must stop at fadeAmount and not run on towards
        // 1.
        EXPECT_FLOAT_EQ(elImg->color.a, 0.8f) << round;
        el->setActive(false);
    }
    handler->_fademode = eFADE_MODE::fadeOut;
    handler->fadeAmount = 0.2f;
    el->setActive(true);
    // For a fade out, fadeAmount is the end value: alpha starts at 1 and settles at 0.2.
    EXPECT_FLOAT_EQ(elImg->color.a, 1);
    frames(110);
    EXPECT_FLOAT_EQ(elImg->color.a, 0.2f);
}

TEST_F(EffectsTest, SlidesComeFromTheirSideAndRunWhilePaused) {
    struct Case {
        eMOVE_MODE mode;
        eng::Vec2 start;
    };
    // The start lies 1000 units from the resting place (40, 20) along one axis: Up begins at 20 +
    // 1000 = 1020, Left at 40 - 1000 = -960.
    const Case cases[] = {{eMOVE_MODE::Up, {40, 1020}}, {eMOVE_MODE::Down, {40, -980}},
                          {eMOVE_MODE::Left, {-960, 20}}, {eMOVE_MODE::Right, {1040, 20}}};
    // With scaled time standing still, the slides can only advance on unscaled time, as they must
    // under a paused game.
    eng::Time::setTimeScale(0);
    for (const Case& c : cases) {
        eng::GameObject* el = world.createObject("Slide");
        el->setActive(false);
        auto* rt = el->addComponent<eng::RectTransform>();
        rt->anchoredPosition = {40, 20};
        auto* move = el->addComponent<MoveEffectHandler>();
        move->_moveMode = c.mode;
        move->moveTime = 0.5f;
        for (int round = 0; round < 2; ++round) {
            el->setActive(true);
            frames(1);
            // One frame has already run, so the element may have moved slightly from its start;
            // hence the tolerance of 1 unit.
            EXPECT_NEAR(rt->anchoredPosition.x, c.start.x, 1) << int(c.mode) << round;
            EXPECT_NEAR(rt->anchoredPosition.y, c.start.y, 1) << int(c.mode) << round;
            // Stops at 0.26 s of a 0.5 s slide. If the half-way position were taken as the resting
            // place, the next round would start from the wrong point.
            frames(25);
            el->setActive(false);  // interrupted mid-slide: the next showing starts clean
        }
        el->setActive(true);
        // The third showing runs uninterrupted for 0.6 s, past moveTime, and must end exactly at
        // the original place.
        frames(60);
        EXPECT_NEAR(rt->anchoredPosition.x, 40, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition.y, 20, 1e-3f);
        world.destroy(el);
    }
    eng::Time::setTimeScale(1);
}

}  // namespace
