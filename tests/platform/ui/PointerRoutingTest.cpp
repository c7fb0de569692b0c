#include <map>

#include "UiFixture.h"

using namespace eng;

namespace {

// Records what the event system delivers to its object.
class PointerProbe : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    Vec2 lastDelta;
    void onPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void onPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void onPointerClick(const PointerEvent&) override { events.push_back("click"); }
    void onDrag(const PointerEvent& e) override {
        events.push_back("drag");
        lastDelta = e.delta;
    }
};

}  // namespace

ENG_COMPONENT(PointerProbe) {}

class PointerRouting : public UiTest {
protected:
    // Canvas "back" (order 0): a1 and a2 overlapping in x 100..200, a2 the later sibling.
    // Canvas "front" (order 1, made first): b1 over both at x 150..250, y 0..100.
    void SetUp() override {
        front = canvas("front", 1);
        back = canvas("back", 0);
        a1 = button("a1", &back->gameObject(), {0, 0}, {200, 200}, &clicks["a1"]);
        a2 = button("a2", &back->gameObject(), {100, 0}, {200, 200}, &clicks["a2"]);
        b1 = button("b1", &front->gameObject(), {150, 0}, {100, 100}, &clicks["b1"]);
    }
    // Which button a tap at `at` clicked ("" for none).
    std::string clicked(Vec2 at) {
        for (auto& [name, n] : clicks) n = 0;  // the listeners hold pointers into the map
        tap(at);
        std::string who;
        for (auto& [name, n] : clicks)
            if (n) who += (who.empty() ? "" : "+") + name;
        return who;
    }
    Canvas *front = nullptr, *back = nullptr;
    Button *a1 = nullptr, *a2 = nullptr, *b1 = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(PointerRouting, TopmostRaycastTargetTakesTheClick) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"alone", [] {}, {50, 50}, "a1"},
        {"later sibling on top", [] {}, {120, 50}, "a2"},
        {"higher sorting order on top though made first", [] {}, {170, 50}, "b1"},
        {"outside everything", [] {}, {900, 600}, ""},
        {"inactive object skipped", [&] { b1->gameObject().setActive(false); }, {170, 50}, "a2"},
        {"disabled image skipped", [&] { a2->getComponent<UiImage>()->setEnabled(false); }, {120, 50}, "a1"},
        {"not a raycast target", [&] { a2->getComponent<UiImage>()->raycastTarget = false; }, {120, 50}, "a1"},
        {"sibling moved below", [&] { a2->gameObject().setSiblingIndex(0); }, {120, 50}, "a1"},
        {"canvas sorted below", [&] { front->sortingOrder = -1; }, {170, 50}, "a2"},
        {"disabled canvas", [&] { front->setEnabled(false); }, {170, 50}, "a2"},
    };
    for (const Case& c : cases) {
        // Each case starts from the layout SetUp made.
        b1->gameObject().setActive(true);
        a2->getComponent<UiImage>()->setEnabled(true);
        a2->getComponent<UiImage>()->raycastTarget = true;
        a2->gameObject().setSiblingIndex(1);
        front->sortingOrder = 1;
        front->setEnabled(true);
        c.change();
        EXPECT_EQ(clicked(c.at), c.expect) << c.what;
    }
}

TEST_F(PointerRouting, NonInteractableButtonBlocksAndIsNotClicked) {
    a2->interactable = false;
    EXPECT_EQ(clicked({120, 50}), "");  // a1 below does not get it either
    for (int i = 0; i < 10; ++i) frame();  // the tint fades over a tenth of a second
    EXPECT_EQ(a2->getComponent<UiImage>()->tint(), a2->disabledColor);
    // invokeClick stays available to code.
    a2->invokeClick();
    EXPECT_EQ(clicks["a2"], 1);
    a2->interactable = true;
    EXPECT_EQ(clicked({120, 50}), "a2");
}

TEST_F(PointerRouting, ClickNeedsPressAndReleaseOnTheSameObject) {
    tap({50, 50}, {250, 150});  // down on a1, up on a2
    EXPECT_EQ(clicks["a1"] + clicks["a2"], 0);
    EXPECT_FALSE(a1->isPressed());

    // Out and back in before the release still clicks.
    ScriptedFrame f;
    for (Vec2 p : {Vec2{50, 50}, Vec2{600, 600}, Vec2{60, 60}}) {
        f.touches = {{4, p}};
        input->script().push(f);
    }
    input->script().push({});
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks["a1"], 1);
}

TEST_F(PointerRouting, LabelInsideAButtonPassesTheClickToIt) {
    GameObject* label = world.createObject("label", &a1->gameObject());
    Text* t = label->addComponent<Text>();
    t->text = "Play";
    t->raycastTarget = true;  // even a label that catches rays belongs to its button
    EXPECT_EQ(clicked({50, 50}), "a1");
}

TEST_F(PointerRouting, HandlersGetDownDragUpAndClickWhileTheButtonTints) {
    GameObject* pedal = box("pedal", &back->gameObject(), {600, 0}, {100, 300});
    pedal->addComponent<UiImage>();
    auto* probe = pedal->addComponent<PointerProbe>();
    a1->fadeDuration = 0;

    ScriptedFrame f;
    f.touches = {{1, {650, 100}}, {2, {50, 50}}};  // two fingers: pedal and a1
    input->script().push(f);
    f.touches = {{1, {650, 140}}, {2, {50, 50}}};
    input->script().push(f);
    frame();
    EXPECT_TRUE(ui->events().isPointerOverUi(0));
    EXPECT_EQ(ui->events().pressed(0), pedal);
    EXPECT_EQ(ui->events().pressed(1), &a1->gameObject());
    EXPECT_TRUE(a1->isPressed());
    frame();  // tint follows the press at the next layout
    EXPECT_EQ(a1->getComponent<UiImage>()->tint(), a1->pressedColor);
    EXPECT_EQ(probe->lastDelta, (Vec2{0, 40}));
    input->script().push({});
    frame();
    frame();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "drag", "up", "click"}));
    EXPECT_EQ(clicks["a1"], 1);
    EXPECT_FALSE(ui->events().isPointerOverUi());
    EXPECT_EQ(a1->getComponent<UiImage>()->tint(), a1->normalColor);
}

TEST_F(PointerRouting, ListenerMayDestroyItsOwnButton) {
    a1->addListener([this] { world.destroy(&a1->gameObject()); });
    int later = 0;
    a1->addListener([&] { ++later; });
    tap({50, 50});
    frame();
    EXPECT_EQ(world.find("back/a1"), nullptr);
    EXPECT_EQ(clicks["a1"], 1);
    EXPECT_EQ(later, 1);  // destruction waits for the frame's destruction point
    EXPECT_EQ(clicked({50, 50}), "");
}

TEST_F(PointerRouting, MouseClicksLikeAFinger) {
    ScriptedFrame down;
    down.mouse = Vec2{170, 50};
    down.mouseButtons[0] = true;
    ScriptedFrame up;
    input->script().push(down);
    input->script().push(up);
    frame();
    frame();
    EXPECT_EQ(clicks["b1"], 1);
}
