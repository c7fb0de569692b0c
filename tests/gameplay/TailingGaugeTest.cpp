/*
 * Measures how the tailing gauge turns the gap between truck and car into a needle position and an
 * extra-life pop-up. Tests place the car by distance and angle, step the world and read the HUD,
 * while the truck stays put. Near either end of the bar the pop-up opens, and half a second later
 * time stops. A test that goes on to other gaps therefore has to close the pop-up itself first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RulesFixture.h"
#include "gameplay/AI_Followrscript.h"
#include "ingame_ui/UI_handlerScript.h"
#include "platform/app/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

// The truck at the origin heading +z with an ideal gap of 30, the car it tails under
// "FollowAI", and the HUD with its distance bar (200 wide) and extra-life pop-up.
class TailingGaugeTest : public RulesTest {
protected:
    TailingGaugeTest() {
        GameObject* canvas = world.createObject("HUDCanvas");
        canvas->addComponent<Canvas>();
        // Off until the HUD's objects are assigned, so the component starts with all of them in
        // place.
        canvas->setActive(false);
        hud = canvas->addComponent<UI_handlerScript>();
        bar = world.createObject("DistanceBar", canvas);
        bar->setTag("NeedleBar");
        bar->addComponent<RectTransform>()->sizeDelta = {200, 20};
        needle = world.createObject("Needle", bar)->addComponent<RectTransform>();
        needle->sizeDelta = {6, 24};
        needle->anchoredPosition = {0, 7};
        world.createObject("Marks", bar);
        hud->mg_LifeObj = world.createObject("AddLifePopUp", canvas);
        hud->mg_LifeObj->setActive(false);
        hud->_goLevelfailed = world.createObject("LevelFailed", canvas);
        hud->_goLevelfailed->setActive(false);
        canvas->setActive(true);

        GameObject* follow = world.createObject("FollowAI");
        car = world.createObject("AiCar", follow);
        truck = world.createObject("Truck");
        truck->setTag("Player");
        gauge = truck->addComponent<AI_Followrscript>();
        gauge->mfMaxDistance = 30;
        carAt(30, 0);
        seconds(0.3f);  // past the HUD's instruction panel, which takes the state away
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
        StaticVAriables::mLevelstate = eLEVEL_TYPE::Tailing;
        // Comes last: the car, the bar and the level type are ready, and the state has been put
        // back after the instruction panel.
        gauge->InitializeItems();
    }
    // A test that stops early may leave time frozen.
    ~TailingGaugeTest() override { Time::setTimeScale(1); }

    // The car `distance` ahead, `degrees` to the right of the truck's heading.
    void carAt(float distance, float degrees) {
        const float r = degrees * kDeg2Rad;
        // The truck heads along +z, so the cosine goes to z and the sine to x: 30 units at 60
        // degrees is about (26, 0, 15).
        car->transform().setPosition({distance * std::sin(r), 0, distance * std::cos(r)});
    }
    bool popUp() const { return hud->mg_LifeObj->activeSelf(); }
    void closePopUp() {
        hud->mg_LifeObj->setActive(false);
        // Hiding the pop-up does not stop the pending call, which would freeze time half a second
        // later and hold the needle in the cases that follow.
        hud->cancelInvoke("StopTime");
    }

    UI_handlerScript* hud = nullptr;
    GameObject* bar = nullptr;
    RectTransform* needle = nullptr;
    GameObject* car = nullptr;
    GameObject* truck = nullptr;
    AI_Followrscript* gauge = nullptr;
};

TEST_F(TailingGaugeTest, ThePopUpOpensOnlyInTheEndZonesOfTheGap) {
    struct Case {
        float distance, degrees;
        bool opens;
    };
    // On a bar from -100 to 100, a gap of 0.2 against 30 is place -99.3 and opens the pop-up,
    // while 0.4 is -98.7 and does not. The far end mirrors this with 59.8 and 59.6, but 60 and
    // beyond, the very end, stays closed.
    const Case cases[] = {
        {30, 0, false},   {0.2f, 0, true},  {0.4f, 0, false}, {59.8f, 0, true}, {59.6f, 0, false},
        {60, 0, false},   {95, 0, false},   {45, 0, false},
        // More than 45 degrees off the heading the ideal gap is 25.
        {49.8f, 50, true}, {30, 50, false}, {49.8f, 40, false}, {50, 50, false},
    };
    for (const Case& c : cases) {
        carAt(c.distance, c.degrees);
        steps(1);
        EXPECT_EQ(popUp(), c.opens) << c.distance << " units at " << c.degrees << " degrees";
        closePopUp();
    }
}

TEST_F(TailingGaugeTest, TheNeedleHeadsForItsPlaceOnTheBarAndKeepsItsHeight) {
    EXPECT_FLOAT_EQ(gauge->TotalMoveArea, 100);
    struct Case {
        float distance, degrees, x;
    };
    // x: the needle's place, -100 touching the car, 0 at the ideal gap, 100 at twice it.
    const Case cases[] = {{45, 0, 50}, {15, 0, -50}, {30, 0, 0}, {200, 0, 100}, {30, 60, 20}, {3, 0, -90}};
    for (const Case& c : cases) {
        carAt(c.distance, c.degrees);
        // Each case starts where the last one left the needle, so the expected first move is
        // worked out from here.
        const float from = needle->anchoredPosition.x;
        steps(1);
        // Eased: a tenth of the way in a frame of 0.02 s.
        EXPECT_NEAR(needle->anchoredPosition.x, from + 0.1f * (c.x - from), 0.05f) << c.distance << " units";
        seconds(3);
        EXPECT_NEAR(needle->anchoredPosition.x, c.x, 0.5f) << c.distance << " units at " << c.degrees << " degrees";
        EXPECT_FLOAT_EQ(needle->anchoredPosition.y, 7);
        closePopUp();
    }
}

TEST_F(TailingGaugeTest, LosingTheGapStopsTimeAndClosingThePopUpFailsTheLevel) {
    carAt(0.2f, 0);
    steps(1);
    ASSERT_TRUE(popUp());
    EXPECT_EQ(Time::timeScale(), 1) << "time stops half a second later";
    seconds(0.6f);
    EXPECT_EQ(Time::timeScale(), 0);
    // Frozen: the needle stands still and the pop-up keeps being asked for.
    const float x = needle->anchoredPosition.x;
    Log::Capture log;
    // The steps still reach the components at time scale 0, which is why the request is logged
    // once for each of the five.
    steps(5);
    EXPECT_FLOAT_EQ(needle->anchoredPosition.x, x);
    size_t asked = 0;
    for (const Log::Line& l : log.lines()) asked += l.text == "AdLife";
    EXPECT_EQ(asked, 5u);

    hud->OnBtn_Click("Close");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(popUp());
    EXPECT_TRUE(hud->_goLevelfailed->activeSelf());
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::LevelFailed);
    // The same gap that opened the pop-up before, so only the failed state can keep it closed now.
    carAt(0.2f, 0);
    steps(3);
    EXPECT_FALSE(popUp()) << "nothing is measured once the level has failed";
}

TEST_F(TailingGaugeTest, WithoutTheCarTheWarningIsLoggedOnceAndTheBarStays) {
    // The car is looked up through its parent's name, so renaming the parent is enough to lose it.
    car->parent()->setName("Elsewhere");
    Log::Capture log;
    gauge->InitializeItems();
    // Away from the middle, so that a needle pulled towards any gap or back to 0 would be noticed.
    needle->anchoredPosition = {30, 7};
    seconds(1);
    size_t warnings = 0;
    for (const Log::Line& l : log.lines()) warnings += l.text.rfind("Assign One Target Object  for", 0) == 0;
    EXPECT_EQ(warnings, 1u);
    EXPECT_FLOAT_EQ(needle->anchoredPosition.x, 30);
    EXPECT_FALSE(popUp());
}

TEST_F(TailingGaugeTest, NothingIsMeasuredOutsideGamePlay) {
    StaticVAriables::mGameState = eGAME_STATE::Pause;
    // In GamePlay this gap opens the pop-up on the first step; here fifty steps pass without it.
    carAt(0.2f, 0);
    seconds(1);
    EXPECT_FALSE(popUp());
    EXPECT_FLOAT_EQ(needle->anchoredPosition.x, 0);
}

}  // namespace
