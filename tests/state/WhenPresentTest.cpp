#include <gtest/gtest.h>

#include <string>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "state/WhenPresent.h"

namespace {

class Beacon : public eng::Component {
public:
    static inline eng::Handle<Beacon> Instance;
    int calls = 0;
};

ENG_COMPONENT(Beacon) {}

size_t skipLines(const eng::Log::Capture& log) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.text == "---- Beacon not present: Flash skipped";
    return n;
}

void flash() {
    whenPresent(Beacon::Instance, "Flash", [](Beacon& b) { ++b.calls; });
}

// Per-step callers (fuel, trigger rules) must not flood the log, yet a
// beacon that came and went again is worth a new line.
TEST(WhenPresentTest, CallRunsOnlyOnAPresentInstanceAndEachAbsenceIsLoggedOnce) {
    eng::World world;
    eng::Log::Capture log;
    Beacon::Instance = nullptr;
    for (int i = 0; i < 3; ++i) flash();
    EXPECT_EQ(skipLines(log), 1u) << log.dump();

    auto* beacon = world.createObject("Beacon")->addComponent<Beacon>();
    Beacon::Instance = beacon;
    flash();
    flash();
    EXPECT_EQ(beacon->calls, 2);

    world.destroy(&beacon->gameObject());
    world.step(1.0f / 60);
    for (int i = 0; i < 3; ++i) flash();  // the stale handle reads as absent
    EXPECT_EQ(skipLines(log), 2u) << log.dump();
    EXPECT_EQ(log.lines().size(), 2u) << log.dump();
}

}  // namespace
