// Cost of the engine core alone: 10,000 components with per-frame and fixed-step
// calls, 1,000 pending delayed calls and 1,000 running routines, stepped headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/World.h"

using namespace eng;

namespace {

// The two callbacks do a trivial sum, so the measured time is mostly the engine's cost of calling
// them.
class Ticker : public Component {
public:
    float acc = 0;
    void update() override { acc += Time::deltaTime(); }
    void fixedUpdate() override { acc -= Time::fixedDeltaTime() * 0.5f; }
    void Tick() { acc += 1; }
};

class Waiter : public Component {
public:
    int laps = 0;
    Routine loop(float period) {
        for (;;) {
            // Never finishes by itself, so the number of running routines stays constant while
            // frames are timed.
            co_await WaitSeconds{period};
            ++laps;
        }
    }
};

}  // namespace

// Registers the name under which invokeRepeating finds the method in main.
ENG_COMPONENT(Ticker) { r.method("Tick", &Ticker::Tick); }
ENG_COMPONENT(Waiter) {}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    World world;
    std::vector<Ticker*> tickers;
    // 100 groups of 100 children give the 10,000 tickers; the first 1,000 also get a repeating
    // call.
    for (int i = 0; i < 100; ++i) {
        GameObject* parent = world.createObject("group" + std::to_string(i));
        for (int j = 0; j < 100; ++j) tickers.push_back(world.createObject("t", parent)->addComponent<Ticker>());
    }
    // Long repeat periods keep 1,000 calls pending, some firing every frame.
    for (int i = 0; i < 1000; ++i) tickers[static_cast<size_t>(i)]->invokeRepeating("Tick", 0.1f, 0.5f + (i % 50) * 0.1f);
    // Periods run from 0.05 s to 1 s in 20 steps, 50 routines on each, which spreads the wake-ups
    // over many frames.
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.createObject("w")->addComponent<Waiter>();
        w->startRoutine(w->loop(0.05f + (i % 20) * 0.05f));
    }
    // Stepped once outside the timing, so first-frame work does not count towards the average.
    world.step(1.0f / 60.0f);  // starts

    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) world.step(1.0f / 60.0f);
    auto t1 = std::chrono::steady_clock::now();
    double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
    std::printf("core_bench: %d frames, 10000 components (update + fixed step), %zu pending delayed calls, %zu routines\n",
                frames, world.pendingCallCount(), world.runningRoutineCount());
    std::printf("core_bench: %.1f microseconds per frame\n", us);
    return 0;
}
