/*
 * Measures ten trucks one after another on the same flat ground with scripted keys, then compares
 * neighbours in the list. For each truck the fixture spawns it, lets it settle, drives it at full
 * throttle for time and fuel, brakes it to walking pace and adds up its turn to the right. The
 * world, the input script, the clock and the static fuel amount are shared between measurements,
 * so each one has to clear its keys and remove its truck before the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/FuelRule.h"
#include "levels/IngameManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Vehicle.h"
#include "platform/physics/VehicleController.h"
#include "platform/scene/Templates.h"

namespace {

using namespace eng;

// Indices 0 to 9, which name the templates Truck_0 to Truck_9 in rising order of price.
constexpr int kTrucks = 10;

// What a player feels of a truck, measured on flat ground with the keys.
struct Figures {
    // 0 also stands for "not reached yet": the measuring loop tests for it and the test rejects
    // it.
    float secondsTo60 = 0;   // full throttle from standstill
    float fuelFor150m = 0;   // tank percent used on the way to 150 m at full throttle
    float degreesTurned = 0; // heading change in 3 s with the wheel held right at walking pace
};

class TruckLineupTest : public ::testing::Test {
protected:
    TruckLineupTest() {
        Log::setStderrEnabled(false);  // the trucks' game scripts miss their level
        Time::reset();
        world.addModule<PhysicsModule>();
        input = world.addModule<InputModule>();
        Templates::setDirectory(std::string(TRUCKGAME_ASSET_DIR) + "/templates");
        GameObject* ground = world.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        // One unit high and centred at -0.5, so the surface lies at y = 0. It reaches from z =
        // -400 to 400, which leaves a truck starting at -350 a long run.
        ground->addComponent<BoxCollider>()->size = {200, 1, 800};
    }
    ~TruckLineupTest() override {
        Time::reset();
        Log::setStderrEnabled(true);
    }

    void hold(std::vector<Key> keys, int frames) {
        ScriptedFrame f;
        f.keys = std::move(keys);
        input->script().pushRepeated(f, frames);
    }
    void step() { world.step(1.0f / 60.0f); }

    Figures measure(int index) {
        Figures out;
        GameObject* t = Templates::instantiate(world, "Truck_" + std::to_string(index));
        EXPECT_NE(t, nullptr) << index;
        if (!t) return out;
        t->transform().setPosition({0, 0, -350});
        auto* vc = t->getComponent<VehicleController>();
        // One second without keys lets the truck settle on its wheels before start position and
        // fuel are taken.
        for (int i = 0; i < 60; ++i) step();
        FuelRule::attach(*vc);
        IngameManager::FuelAmount = 100;
        const float startZ = t->transform().position().z;
        // 2400 frames of throttle, the same 40 s that bound the loop, so the keys cannot run out
        // while it still measures.
        hold({Key::Up}, 60 * 40);
        int frames = 0;
        bool fuelTaken = false;
        // Ends once both figures are in, or after 40 s with the missing one left at 0.
        while (frames < 60 * 40 && (out.secondsTo60 == 0 || !fuelTaken)) {
            step();
            ++frames;
            // Counted in frames: reaching 60 km/h on frame 300 gives 5 s.
            if (out.secondsTo60 == 0 && vc->speedKmh() >= 60) out.secondsTo60 = frames / 60.0f;
            if (!fuelTaken && t->transform().position().z - startZ >= 150) {
                out.fuelFor150m = 100 - IngameManager::FuelAmount;
                fuelTaken = true;
            }
        }
        // Throttle frames left over from an early exit would otherwise still be queued when
        // braking begins.
        input->script().clear();
        hold({Key::Down}, 60 * 8);
        for (int i = 0; i < 60 * 8 && vc->speedKmh() > 12; ++i) step();
        input->script().clear();
        // Walking pace, wheel held right: how far round the truck comes.
        const float before = t->transform().eulerAngles().y;
        float turned = 0, last = before;
        for (int i = 0; i < 60 * 3; ++i) {
            std::vector<Key> keys{Key::Right};
            // Below 10 km/h it pulls, above 12 it brakes and in between it rolls, so the trucks
            // are compared at about the same speed whatever their power.
            if (vc->speedKmh() < 10) keys.push_back(Key::Up);
            if (vc->speedKmh() > 12) keys.push_back(Key::Down);
            hold(keys, 1);
            step();
            // Headings wrap at 360: going from 359 to 1 gives -358, which the loops below bring
            // back to +2.
            float y = t->transform().eulerAngles().y, d = y - last;
            while (d > 180) d -= 360;
            while (d < -180) d += 360;
            // The sum is signed, so a swing to the left takes away from the turn to the right.
            turned += d;
            last = y;
        }
        out.degreesTurned = turned;
        // The extra step lets the world deal with the removal before the next truck appears on the
        // same spot.
        world.destroy(t);
        step();
        return out;
    }

    World world;
    InputModule* input = nullptr;
};

// A dearer truck must be a better one on every count a player can feel.
TEST_F(TruckLineupTest, EachDearerTruckPullsHarderUsesLessFuelAndTurnsTighter) {
    std::vector<Figures> f;
    for (int i = 0; i < kTrucks; ++i) f.push_back(measure(i));
    // Checked before the comparisons, where a time of 0 would pass for the quickest truck.
    for (int i = 0; i < kTrucks; ++i) {
        EXPECT_GT(f[i].secondsTo60, 0) << "truck " << i << " never reached 60 km/h";
        EXPECT_GT(f[i].fuelFor150m, 0) << "truck " << i << " never covered 150 m";
        EXPECT_GT(f[i].degreesTurned, 20) << "truck " << i << " hardly turns";
    }
    for (int i = 1; i < kTrucks; ++i) {
        EXPECT_LT(f[i].secondsTo60, f[i - 1].secondsTo60) << "truck " << i << " against truck " << i - 1;
        EXPECT_LT(f[i].fuelFor150m, f[i - 1].fuelFor150m) << "truck " << i << " against truck " << i - 1;
        EXPECT_GT(f[i].degreesTurned, f[i - 1].degreesTurned) << "truck " << i << " against truck " << i - 1;
    }
    // The flagship is not a rounding error away from the starter.
    EXPECT_LT(f[kTrucks - 1].secondsTo60, 0.7f * f[0].secondsTo60);
    // If the first truck burns 10 percent over the distance, the last must stay below 7.
    EXPECT_LT(f[kTrucks - 1].fuelFor150m, 0.7f * f[0].fuelFor150m);
    for (int i = 0; i < kTrucks; ++i)
        std::printf("truck %d: 0-60 km/h %.2f s, fuel for 150 m %.2f %%, turned %.1f deg\n", i, f[i].secondsTo60,
                    f[i].fuelFor150m, f[i].degreesTurned);
}

}  // namespace
