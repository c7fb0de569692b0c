#pragma once
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

// A world with the input module and no window: scripted input only.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        eng::Time::reset();
        eng::Input::reset();
        input = world.addModule<eng::InputModule>();
    }
    ~InputTest() override {
        eng::Input::reset();
        eng::Time::reset();
    }
    void frame() { world.step(1.0f / 60.0f); }
    eng::World world;
    eng::InputModule* input = nullptr;
};
