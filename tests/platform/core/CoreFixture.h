#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

// A fresh world and clock per test, stepped at a fixed 60 Hz.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { eng::Time::reset(); }
    ~CoreTest() override { eng::Time::reset(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    eng::World world;
};

// Shared recording list for lifecycle tests.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
