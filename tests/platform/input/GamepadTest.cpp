/*
 * Feeds scripted pad snapshots through the input module and checks slots, button edges, axes and
 * tilt. Each scripted frame lists the pads connected at that moment, and the differences between
 * frames give the connect, loss and press results. A pad is found by its slot number, which is
 * separate from the id in its snapshot.
 */
#include "InputFixture.h"

using namespace eng;

namespace {

GamepadSnapshot pad(int id, std::initializer_list<GamepadButton> held = {}, float leftX = 0) {
    GamepadSnapshot p;
    p.id = id;
    p.name = "pad " + std::to_string(id);
    for (GamepadButton b : held) p.buttons[static_cast<size_t>(b)] = true;
    p.axes[static_cast<size_t>(GamepadAxis::LeftX)] = leftX;
    return p;
}

// The list is the whole set for that frame: a pad left out counts as unplugged.
ScriptedFrame pads(std::vector<GamepadSnapshot> p) {
    ScriptedFrame f;
    f.gamepads = std::move(p);
    return f;
}

}  // namespace

TEST_F(InputTest, GamepadButtonsAxesAndHotPlugKeepSlots) {
    input->script().push(pads({pad(1)}));
    input->script().push(pads({pad(1, {GamepadButton::South}, -0.5f), pad(2)}));
    input->script().push(pads({pad(1, {GamepadButton::South}), pad(2)}));
    input->script().push(pads({pad(2, {GamepadButton::Start})}));         // pad 1 unplugged
    input->script().push(pads({pad(2, {GamepadButton::Start}), pad(3)}));  // pad 3 takes the free slot 0

    frame();
    EXPECT_EQ(Input::firstGamepad(), 0);
    EXPECT_EQ(Input::gamepadsConnectedThisFrame(), std::vector<int>{0});
    EXPECT_FALSE(Input::gamepadHeld(0, GamepadButton::South));

    frame();
    EXPECT_TRUE(Input::gamepadPressed(0, GamepadButton::South));
    EXPECT_FLOAT_EQ(Input::gamepadAxis(0, GamepadAxis::LeftX), -0.5f);
    EXPECT_EQ(Input::gamepadsConnectedThisFrame(), std::vector<int>{1});
    EXPECT_EQ(Input::gamepad(1)->name, "pad 2");

    frame();
    EXPECT_TRUE(Input::gamepadHeld(0, GamepadButton::South));
    EXPECT_FALSE(Input::gamepadPressed(0, GamepadButton::South));

    // Losing pad 1 leaves pad 2 in slot 1 instead of moving it down, so a slot number stays with
    // its pad. The empty slot reads as a centred axis.
    frame();
    EXPECT_FALSE(Input::gamepadConnected(0));
    EXPECT_EQ(Input::gamepadsLostThisFrame(), std::vector<int>{0});
    EXPECT_TRUE(Input::gamepadPressed(1, GamepadButton::Start));
    EXPECT_EQ(Input::firstGamepad(), 1);
    EXPECT_FLOAT_EQ(Input::gamepadAxis(0, GamepadAxis::LeftX), 0.0f);

    frame();
    EXPECT_EQ(Input::gamepadsConnectedThisFrame(), std::vector<int>{0});
    EXPECT_EQ(Input::gamepad(0)->name, "pad 3");
    EXPECT_TRUE(Input::gamepadHeld(1, GamepadButton::Start));

    // The script runs dry: its pads go away.
    frame();
    EXPECT_EQ(Input::firstGamepad(), -1);
    // Pads 3 and 2, in slots 0 and 1, are both reported lost in the same frame.
    EXPECT_EQ(Input::gamepadsLostThisFrame().size(), 2u);
}

TEST_F(InputTest, TiltComesFromTheFirstPadWithAnAccelerometer) {
    GamepadSnapshot plain = pad(1);
    GamepadSnapshot tilted = pad(2);
    tilted.hasAccelerometer = true;
    tilted.acceleration = {0.4f, -0.9f, 0.1f};
    GamepadSnapshot over = tilted;
    // Beyond the range of tilt(), which is the x acceleration limited to 1: 0.4 comes out as 0.4,
    // but 1.7 as 1.0.
    over.acceleration.x = 1.7f;

    input->script().push(pads({plain}));
    input->script().push(pads({plain, tilted}));
    input->script().push(pads({plain, over}));
    frame();
    EXPECT_EQ(Input::tilt(), 0.0f);
    EXPECT_EQ(Input::acceleration(), Vec3{});
    frame();
    EXPECT_FLOAT_EQ(Input::tilt(), 0.4f);
    EXPECT_EQ(Input::acceleration(), (Vec3{0.4f, -0.9f, 0.1f}));
    frame();
    EXPECT_FLOAT_EQ(Input::tilt(), 1.0f);
    // No scripted frame is left, so the pads are gone and tilt falls back to 0 instead of keeping
    // its last value.
    frame();
    EXPECT_EQ(Input::tilt(), 0.0f);
}

TEST_F(InputTest, PadHeldWhenPluggedInIsNotAPress) {
    input->script().push(pads({pad(5, {GamepadButton::East})}));
    frame();
    EXPECT_TRUE(Input::gamepadHeld(0, GamepadButton::East));
    // A press needs an earlier frame in which the connected pad had the button up. Here the pad's
    // first snapshot already holds it.
    EXPECT_FALSE(Input::gamepadPressed(0, GamepadButton::East));
}
