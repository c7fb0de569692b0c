/*
 * Drives UI code without a window: a test builds canvases, boxes and buttons in a world, then
 * steps that world by hand while touches come from a scripted queue, one entry per frame. Time and
 * Input hold state outside the world, so both are reset before the modules are added and again
 * when the test ends, which keeps one test's clock and input from reaching the next.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"

// A world with input and UI modules and no window, at the reference size 1280x720.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        eng::Time::reset();
        eng::Input::reset();
        input = world.addModule<eng::InputModule>();
        ui = world.addModule<eng::UiModule>();
    }
    ~UiTest() override {
        eng::Input::reset();
        eng::Time::reset();
    }
    void frame(float dt = 1.0f / 60.0f) { world.step(dt); }

    eng::Canvas* canvas(const std::string& name, int sortingOrder = 0) {
        eng::GameObject* o = world.createObject(name);
        eng::Canvas* c = o->addComponent<eng::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A UI object with its bottom-left corner at `at` (canvas units) and `size`.
    eng::GameObject* box(const std::string& name, eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* o = world.createObject(name, parent);
        auto* rt = o->addComponent<eng::RectTransform>();
        // With anchors and pivot all at zero, the position counts from the parent's bottom-left
        // corner and sizeDelta is the whole size, not an addition to a stretched one.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    }
    eng::Button* button(const std::string& name, eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size, int* clicks) {
        eng::GameObject* o = box(name, parent, at, size);
        o->addComponent<eng::UiImage>();
        eng::Button* b = o->addComponent<eng::Button>();
        // The listener keeps the raw pointer, so the counter must outlive the button; null means
        // clicks are not counted.
        if (clicks) b->addListener([clicks] { ++*clicks; });
        return b;
    }
    // One finger: down at `from`, held a frame, lifted at `to`.
    void tap(eng::Vec2 from, eng::Vec2 to) {
        eng::ScriptedFrame down;
        down.touches = {{1, from}};
        eng::ScriptedFrame moved;
        // The same touch id in both frames makes this one finger that moved, not two; the empty
        // frame pushed after them is the lift.
        moved.touches = {{1, to}};
        input->script().push(down);
        input->script().push(moved);
        input->script().push({});
        frame();
        frame();
        frame();
    }
    void tap(eng::Vec2 at) { tap(at, at); }

    eng::World world;
    eng::InputModule* input = nullptr;
    eng::UiModule* ui = nullptr;
};
