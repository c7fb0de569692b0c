// The start-up demo: a few spinning boxes that exercise frames, fixed steps,
// delayed calls and routines until the game's own scenes exist.
#include "platform/app/Log.h"
#include "platform/core/World.h"

namespace eng {

class DemoSpinner : public Component {
public:
    float degreesPerSecond = 45;
    int beats = 0;
    void start() override {
        invokeRepeating("Beat", 1.0f, 1.0f);
        startRoutine(pulse());
    }
    void update() override { transform().rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
    void Beat() {
        ++beats;
        Log::info(gameObject().name() + ": beat " + std::to_string(beats));
    }
    Routine pulse() {
        for (;;) {
            transform().setLocalScale({1.2f, 1.2f, 1.2f});
            co_await WaitSeconds{0.5f};
            transform().setLocalScale({1, 1, 1});
            co_await WaitSeconds{0.5f};
        }
    }
};

}  // namespace eng

using eng::DemoSpinner;
ENG_COMPONENT(DemoSpinner) { r.field("degreesPerSecond", &DemoSpinner::degreesPerSecond).method("Beat", &DemoSpinner::Beat); }
