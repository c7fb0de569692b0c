/*
 * Steps a four-truck carousel through a click on its next button in a small world and checks where
 * the trucks end up and when the button works again. The moves play out over frames rather than
 * inside the click, so the results are read after stepping.
 */
#include <gtest/gtest.h>

#include "menu/Truckpresentationnew.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Button.h"

namespace {

TEST(Truckpresentationnew, NextTurnsTwoTrucksLiftsTwoAndHoldsTheButtonForItsDuration) {
    eng::Time::reset();
    eng::World world;
    world.addModule<eng::TweenModule>();
    auto* carousel = world.createObject("Carousel")->addComponent<Truckpresentationnew>();
    for (int i = 0; i < 4; ++i) carousel->Trucks.push_back(world.createObject("Truck" + std::to_string(i)));
    carousel->nextbtn = world.createObject("Next")->addComponent<eng::Button>();
    auto step = [&](float s) {
        // Adding a half before the cast rounds to whole frames, so 1.1 s is 66 frames and 0.15 s
        // is 9.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.step(1.0f / 60.0f);
    };
    step(0.1f);

    eng::Log::Capture log;
    carousel->onNextClick();
    EXPECT_TRUE(log.containsAny("HJHJHJHJHJHJHJ"));
    EXPECT_FALSE(carousel->nextbtn->interactable);
    step(1.1f);
    auto yaw = [&](int i) { return carousel->Trucks[i]->transform().localEulerAngles().y; };
    auto height = [&](int i) { return carousel->Trucks[i]->transform().localPosition().y; };
    // -180 and 180 degrees are the same heading: the two turned trucks face backwards.
    EXPECT_NEAR(std::fabs(yaw(0)), 180.0f, 0.5f);
    EXPECT_NEAR(std::fabs(yaw(2)), 180.0f, 0.5f);
    EXPECT_NEAR(height(1), -3.5f, 1e-3f);
    EXPECT_NEAR(height(3), 5.3f, 1e-3f);
    EXPECT_FALSE(carousel->nextbtn->interactable) << "held for 1.2 s";
    // 66 + 9 frames make 1.25 s since the click, just past the 1.2 s hold.
    step(0.15f);
    EXPECT_TRUE(carousel->nextbtn->interactable);

    // Fewer than four trucks: the ones there still move, and the gap is named.
    carousel->Trucks.resize(2);
    // The capture still receives the expected error while it is kept off the test output.
    eng::Log::setStderrEnabled(false);
    carousel->onNextClick();
    eng::Log::setStderrEnabled(true);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "holds 2 of the 4 trucks"));
    eng::Time::reset();
}

}  // namespace
