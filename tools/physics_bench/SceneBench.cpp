#include "SceneBench.h"

#include <chrono>
#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

using namespace eng;

namespace {

class Counter : public Component {
public:
    std::size_t* count = nullptr;
    void onTriggerEnter(Collider&) override { ++*count; }
    void onTriggerExit(Collider&) override { ++*count; }
};

GameObject* block(World& w, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

}  // namespace

double sceneComponentsBench(int steps, std::size_t& triggerMessages) {
    Time::reset();
    double result = 0;
    {
        World w;
        w.addModule<PhysicsModule>();
        block(w, "Ground", {0, -0.5f, 0}, {400, 1, 400});
        const int blocks = 14;
        const float pitch = 24;
        for (int i = 0; i < blocks; ++i)
            for (int j = 0; j < blocks; ++j) {
                bool plaza = (i == blocks / 2 || i == blocks / 2 - 1) &&
                             (j == blocks / 2 || j == blocks / 2 - 1);
                if (plaza) continue;
                float h = 6 + float((i * 7 + j * 13) % 5) * 4;
                block(w, "Block", {(float(i) - blocks / 2 + 0.5f) * pitch, h / 2,
                                   (float(j) - blocks / 2 + 0.5f) * pitch},
                      {14, h, 14});
            }
        for (int i = 0; i < 20; ++i) {
            float a = float(i) * 2 * kPi / 20;
            GameObject* t = block(w, "Zone", {std::cos(a) * 36, 1.5f, std::sin(a) * 36}, {3, 3, 3}, true);
            t->addComponent<Counter>()->count = &triggerMessages;
        }
        for (int c = 0; c < 10; ++c) {
            float half = pitch * float(1 + c % 5);
            GameObject* car = block(w, "Car", {-half, 0.8f, -half}, {1.8f, 1.4f, 4.2f});
            block(w, "Sensor", {0, 0, 3.8f}, {1.6f, 1, 3}, true, car);
            auto* m = car->addComponent<PathMover>();
            m->speed = 8 + float(c % 3) * 2;
            m->stopForTriggers = false;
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
        block(w, "Bed", {0, 1.275f, -1.2f}, {2.4f, 0.2f, 5}, false, truck);
        block(w, "Frame", {0, 1.0f, 0}, {2.2f, 0.35f, 7.4f}, false, truck);
        block(w, "Cab", {0, 2.25f, 2.55f}, {2.4f, 2.1f, 1.9f}, false, truck);
        auto* vc = truck->addComponent<VehicleController>();
        for (int i = 0; i < 8; ++i) {
            GameObject* box = block(w, "Cargo", {20 + ((i % 2) ? 0.55f : -0.55f), 1.85f,
                                                  -3.0f + float(i / 2) * 1.2f},
                                    {0.9f, 0.9f, 0.9f});
            box->addComponent<Rigidbody>()->mass = 120;
        }
        for (int i = 0; i < 25; ++i) w.step(0.02f);
        vc->input.steeringWheel = 0.3f;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) {
            vc->input.throttle = vc->speedKmh() < 30 ? 0.4f : 0.0f;
            w.step(0.02f);
        }
        auto t1 = std::chrono::steady_clock::now();
        result = std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
    }
    Time::reset();
    return result;
}
