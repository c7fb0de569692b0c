/*
 * Keeps one shared set of clock values, which World::step writes through state() and the static
 * getters read. While a fixed step runs, deltaTime() and time() switch to the fixed values, so the
 * same game code can run in either kind of step.
 */
#pragma once
#include <cstdint>

namespace eng {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    // Game time not yet used up by fixed steps; what is left below one step carries over to the
    // next frame.
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The frame clock. The world advances it; game code reads it through the
// static accessors, as every rule counts down by the frame's delta.
class Time {
public:
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float smoothDeltaTime() { return s_.smoothDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    // A negative scale is stored as 0, so game time can stand still but not run backwards.
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static double time() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static double realtimeSinceStartup() { return s_.unscaledTime; }
    static uint64_t frameCount() { return s_.frameCount; }
    static bool inFixedStep() { return s_.inFixedStep; }

    static TimeState& state() { return s_; }
    static void reset() { s_ = TimeState{}; }

private:
    static inline TimeState s_{};
};

}  // namespace eng
