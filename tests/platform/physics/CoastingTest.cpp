/*
 * Measures how far the truck template rolls from 30 km/h with the pedals released, under braking
 * and with its controls locked. The fixture places the truck on a long ground box and lets it
 * settle for a second; each test then drives it up to speed with scripted keys and compares the
 * distance until it stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/input/InputModule.h"
#include "platform/physics/VehicleController.h"
#include "platform/scene/Templates.h"

using namespace eng;
using namespace eng::test;

namespace {

class CoastingTest : public SceneTest {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);  // the truck's level rules complain without a level
        box("Ground", {0, -0.5f, 0}, {600, 1, 600});
        input = world.addModule<InputModule>();
        truck = Templates::instantiate(world, "Truck_0");
        ASSERT_TRUE(truck);
        truck->transform().setPosition({0, 0, -250});
        vc = truck->getComponent<VehicleController>();
        seconds(1);
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    // Pushes one scripted frame for each frame run, so no held key is left in the script when the
    // loop ends. It gives up after 1500 frames, which is why the first test asserts the speed
    // before measuring.
    void holdUntil(std::vector<Key> keys, float kmh) {
        ScriptedFrame f;
        f.keys = std::move(keys);
        for (int i = 0; i < 1500 && vc->speedKmh() < kmh; ++i) {
            input->script().push(f);
            frames(1);
        }
    }
    // Metres rolled with both pedals up until the truck stands.
    float coast() {
        const Vec3 from = truck->transform().position();
        // The absolute value keeps the loop going if the truck rolls backwards.
        for (int i = 0; i < 3000 && std::fabs(vc->speedKmh()) > 0.5f; ++i) frames(1);
        return distance(truck->transform().position(), from);
    }

    InputModule* input = nullptr;
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
};

// Regression: rolling resistance alone let the truck coast about 140 m from 30 km/h.
TEST_F(CoastingTest, ReleasedPedalStopsTheTruckInTensOfMetres) {
    holdUntil({Key::Up}, 30);
    ASSERT_GE(vc->speedKmh(), 30);
    const float rolled = coast();
    EXPECT_GT(rolled, 15);
    EXPECT_LT(rolled, 60);
}

TEST_F(CoastingTest, TheBrakeStillStopsShorterThanCoasting) {
    holdUntil({Key::Up}, 30);
    const Vec3 from = truck->transform().position();
    ScriptedFrame brake;
    brake.keys = {Key::Down};
    for (int i = 0; i < 1500 && vc->speedKmh() > 0.5f; ++i) {
        input->script().push(brake);
        frames(1);
    }
    // 15 m is also the least distance allowed for coasting above, so the two ranges cannot
    // overlap.
    EXPECT_LT(distance(truck->transform().position(), from), 15);
}

TEST_F(CoastingTest, WithTheControlsLockedTheTruckDoesNotCoastFaster) {
    holdUntil({Key::Up}, 30);
    vc->controlEnabled = false;
    EXPECT_LT(coast(), 60);
}

}  // namespace
