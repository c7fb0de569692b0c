/*
 * Builds the reference town from GameObjects and components and times World::step on it. The
 * ground, buildings, zones, cars, truck and cargo are created first, the scene settles for 25
 * steps off the clock, then the timed loop steers the truck and steps the world. Cars either
 * follow waypoints with a PathMover or replay carPosition, so the second kind can be compared with
 * the bare Bullet run. The zones add their messages to the caller's counter, which is not reset
 * here.
 */
#include "SceneBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

using namespace eng;

namespace {

// Counts zone entries and exits alike. The count pointer must be set before the world steps, since
// both handlers dereference it unchecked.
class Counter : public Component {
public:
    std::size_t* count = nullptr;
    void onTriggerEnter(Collider&) override { ++*count; }
    void onTriggerExit(Collider&) override { ++*count; }
};

// Drives the bare run's square and sweeps a PathMover's look-ahead box,
// so the component run moves and queries exactly as the bare one does.
class ScriptedCar : public Component {
public:
    int index = 0;
    int step = 0;
    void fixedUpdate() override {
        float yaw = 0;
        // step rises after use, so the first update puts the car at time 0 and the next at 0.02 s,
        // whatever the world's clock says.
        Vec3 p = carPosition(index, float(step++) * 0.02f, yaw);
        Quat q = Quat::euler(0, yaw, 0);
        transform().setPositionAndRotation(p, q);
        PhysicsWorld& physics = PhysicsModule::of(world()).physics();
        // The hits are dropped; the query is made for its cost.
        physics.sweepBoxAll(p + Vec3::up() * 1.15f, q, {2.2f, 1.7f, 0.4f}, q * Vec3::forward(), 14.2f, kAllLayers,
                            TriggerQuery::Ignore);
    }
};

GameObject* block(World& w, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    // The position is local: relative to the parent if there is one, otherwise a world position.
    o->transform().setLocalPosition(pos);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

}  // namespace

double sceneComponentsBench(int steps, const std::vector<Building>& town, Cars cars, std::size_t& triggerMessages,
                            bool quiet) {
    // The clock is reset before the run and again after it, so one run's time doesn't carry into
    // the next.
    Time::reset();
    double result = 0;
    {
        // This scope destroys the world before the final reset, which is why the result is
        // declared outside.
        World w;
        w.addModule<PhysicsModule>();
        const float ground = groundSize(town);
        // A slab 1 m thick centred at -0.5 has its top at height 0, where the rest of the scene
        // stands.
        block(w, "Ground", {0, -0.5f, 0}, {ground, 1, ground});
        for (const Building& b : town) block(w, "Block", b.pos, b.size);
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* t = block(w, "Zone", triggerPosition(i), {3, 3, 3}, true);
            t->addComponent<Counter>()->count = &triggerMessages;
        }
        const float pitch = kBlockPitch;
        for (int c = 0; c < kCars; ++c) {
            // Half the side of the car's square, 24 to 120 m; cars 5 to 9 repeat the squares of 0
            // to 4.
            float half = pitch * float(1 + c % 5);
            GameObject* car = block(w, "Car", {-half, 0.8f, -half}, {1.8f, 1.4f, 4.2f});
            // A child of the car, so it travels 3.8 m ahead without being moved separately.
            block(w, "Sensor", {0, 0, 3.8f}, {1.6f, 1, 3}, true, car);
            if (cars == Cars::Scripted) {
                car->addComponent<ScriptedCar>()->index = c;
                continue;
            }
            auto* m = car->addComponent<PathMover>();
            m->speed = 8 + float(c % 3) * 2;
            m->stopForTriggers = false;
            // The car already stands on the last corner, so the list begins with the next one and
            // ends by closing the square.
            for (Vec3 p : {Vec3{half, 0.8f, -half}, Vec3{half, 0.8f, half}, Vec3{-half, 0.8f, half},
                           Vec3{-half, 0.8f, -half}}) {
                GameObject* wp = w.createObject("Waypoint");
                wp->transform().setPosition(p);
                m->waypoints.push_back(wp);
            }
        }
        GameObject* truck = w.createObject("Truck");
        truck->transform().setPosition({20, 0, 0});
        auto* rb = truck->addComponent<Rigidbody>();
        rb->mass = 7500;
        // The truck's three boxes are children with no Rigidbody of their own; the mass sits on
        // the parent.
        block(w, "Bed", {0, 1.275f, -1.2f}, {2.4f, 0.2f, 5}, false, truck);
        block(w, "Frame", {0, 1.0f, 0}, {2.2f, 0.35f, 7.4f}, false, truck);
        block(w, "Cab", {0, 2.25f, 2.55f}, {2.4f, 2.1f, 1.9f}, false, truck);
        auto* vc = truck->addComponent<VehicleController>();
        for (int i = 0; i < 8; ++i) {
            // Two columns of four in world coordinates around the truck's x of 20. The bed's top
            // is at 1.375 and a box's underside at 1.4, so cargo drops 2.5 cm.
            GameObject* box = block(w, "Cargo", {20 + ((i % 2) ? 0.55f : -0.55f), 1.85f,
                                                  -3.0f + float(i / 2) * 1.2f},
                                    {0.9f, 0.9f, 0.9f});
            box->addComponent<Rigidbody>()->mass = 120;
        }
        for (int i = 0; i < 25; ++i) w.step(0.02f);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) {
            // Driven as the other two runs drive: 30 km/h round the plaza.
            float err = 30 - vc->speedKmh();
            // At 28 km/h the error of 2 gives throttle 0.16; at 40 km/h throttle is 0 and brake
            // 0.5, so the two are never applied together.
            vc->input.throttle = std::clamp(err * 0.08f, 0.0f, 0.5f);
            vc->input.brake = std::clamp(-err * 0.05f, 0.0f, 1.0f);
            float steer = 0;
            steerCircle(truck->transform().position(), truck->transform().forward(), steer);
            vc->input.steeringWheel = steer;
            w.step(0.02f);
        }
        auto t1 = std::chrono::steady_clock::now();
        // steps must be positive, which the caller has to ensure.
        result = std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
        Vec3 end = truck->transform().position();
        if (!quiet)
            std::printf("  (component truck ends %.1f m from the centre, at %.0f km/h)\n",
                        std::sqrt(end.x * end.x + end.z * end.z), vc->speedKmh());
    }
    Time::reset();
    return result;
}
