/*
 * Gives tests a World with a PhysicsModule in it, shorthand for stepping and for building boxes,
 * and a component that records physics messages. A test builds its objects, adds an EventProbe
 * where messages matter, runs frames() or seconds(), then queries the probe. Time is reset before
 * the module is added and again at teardown, so one test's clock does not carry into the next.
 */
#pragma once
// A core world with physics, stepped at 50 Hz so each frame is one fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace eng::test {

// Writes down every trigger and collision message its object receives.
class EventProbe : public Component {
public:
    // collision is filled for collision messages and left at its default for trigger ones. other
    // is a plain pointer: compare it, but do not follow it once that collider is destroyed.
    struct Entry {
        std::string what;
        Collider* other;
        Collision collision;
    };
    std::vector<Entry> log;
    // May stay empty. It is called after the entry is logged, so a handler that calls count() sees
    // its own event.
    std::function<void(const std::string&, Collider&)> onEvent;

    void onTriggerEnter(Collider& c) override { note("trigger enter", c); }
    // Stays bypass both log and onEvent, so count() cannot find them; read stays instead.
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override { note("trigger exit", c); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back({"collision enter", c.collider, c});
        if (onEvent) onEvent("collision enter", *c.collider);
    }
    void onCollisionExit(const Collision& c) override {
        log.push_back({"collision exit", c.collider, c});
        if (onEvent) onEvent("collision exit", *c.collider);
    }
    // A null other matches any collider.
    int count(const std::string& what, const Collider* other = nullptr) const {
        int n = 0;
        for (const Entry& e : log) n += e.what == what && (!other || e.other == other);
        return n;
    }
    int stays = 0;

private:
    void note(const std::string& what, Collider& c) {
        log.push_back({what, &c, {}});
        if (onEvent) onEvent(what, c);
    }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Time::reset();
        physics = world.addModule<PhysicsModule>();
    }
    ~SceneTest() override { Time::reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }
    // Adding 0.5 rounds to the nearest step, so seconds(1) is 50 frames even if the division lands
    // just below 50.
    void seconds(float s) { frames(int(s / 0.02f + 0.5f)); }

    GameObject* box(const std::string& name, Vec3 pos, Vec3 size, bool dynamic = false,
                    bool trigger = false, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->transform().setPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        if (dynamic) o->addComponent<Rigidbody>();
        return o;
    }
    GameObject* ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    World world;
    PhysicsModule* physics = nullptr;
};

}  // namespace eng::test
