/*
 * Checks how fingers and the mouse turn into touches: their phases, ids, movement and timing.
 * Scripted frames list the fingers down at that moment, so a finger missing from the next frame
 * has lifted. An ended or canceled touch is still listed for one frame and then disappears, and
 * only after that is its id free again. Expected values are therefore tied to the exact frame.
 */
#include "InputFixture.h"

using namespace eng;

namespace {

ScriptedFrame fingers(std::vector<ScriptedTouch> t) {
    ScriptedFrame f;
    f.touches = std::move(t);
    return f;
}

// Gives null when no touch has this id, so callers assert on the result before reading it.
const Touch* byId(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

TEST_F(InputTest, TouchPhasesAcrossFramesWithTwoFingers) {
    // Script finger 7 and 9; the game sees finger ids 0 and 1 in the order they landed.
    input->script().push(fingers({{7, {100, 200}}}));
    input->script().push(fingers({{7, {100, 200}}, {9, {600, 300}}}));
    input->script().push(fingers({{7, {130, 190}}, {9, {600, 300}}}));
    input->script().push(fingers({{9, {610, 300}}}));
    // The third value cancels the finger, which gives Canceled where leaving it out would give
    // Ended.
    input->script().push(fingers({{9, {610, 300}, true}}));
    input->script().push(fingers({}));

    // One row per touch. The count is repeated in each row of a frame but read from the first one
    // only, and a frame without rows expects no touches.
    struct Expect {
        int count;
        int id;
        TouchPhase phase;
        Vec2 position, delta;
    };
    const std::vector<std::vector<Expect>> frames = {
        {{1, 0, TouchPhase::Began, {100, 200}, {0, 0}}},
        {{2, 0, TouchPhase::Stationary, {100, 200}, {0, 0}}, {2, 1, TouchPhase::Began, {600, 300}, {0, 0}}},
        {{2, 0, TouchPhase::Moved, {130, 190}, {30, -10}}, {2, 1, TouchPhase::Stationary, {600, 300}, {0, 0}}},
        {{2, 0, TouchPhase::Ended, {130, 190}, {0, 0}}, {2, 1, TouchPhase::Moved, {610, 300}, {10, 0}}},
        {{1, 1, TouchPhase::Canceled, {610, 300}, {0, 0}}},
        {},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frame();
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(Input::touchCount(), frames[i].empty() ? 0 : frames[i][0].count);
        for (const Expect& e : frames[i]) {
            const Touch* t = byId(e.id);
            ASSERT_NE(t, nullptr) << "finger " << e.id;
            EXPECT_EQ(t->phase, e.phase) << "finger " << e.id;
            EXPECT_EQ(t->position, e.position);
            EXPECT_EQ(t->deltaPosition, e.delta);
            EXPECT_FALSE(t->fromMouse);
        }
    }
}

TEST_F(InputTest, FingerIdsReuseTheLowestFreeNumber) {
    input->script().push(fingers({{1, {10, 10}}, {2, {20, 20}}}));
    input->script().push(fingers({{2, {20, 20}}}));  // the first finger lifts
    // While the first finger is Ended it still holds id 0. This extra frame lets the touch go
    // before a new finger lands.
    input->script().push(fingers({{2, {20, 20}}}));  // gone from the list now
    input->script().push(fingers({{2, {20, 20}}, {3, {30, 30}}}));
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger gets the freed id 0 rather than 2, and the finger that stayed down keeps id
    // 1.
    const Touch* fresh = byId(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->position, (Vec2{30, 30}));
    EXPECT_EQ(fresh->phase, TouchPhase::Began);
    ASSERT_NE(byId(1), nullptr);
    EXPECT_EQ(byId(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, FingerDownAndUpInOneFrameIsSeenAsBeganThenEnded) {
    InputFrame f;
    // Unlike a key tap, which reports both edges at once, a touch has a single phase per frame.
    // The Up is held back, so the empty second frame reports Ended and the third has no touch.
    f.fingers = {{42, FingerAction::Down, {5, 6}}, {42, FingerAction::Up, {5, 6}}};
    Input::applyFrame(f, 1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    Input::applyFrame({}, 1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    Input::applyFrame({}, 1 / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchDeltaTimeCountsFramesSinceTheLastMove) {
    input->script().push(fingers({{1, {0, 0}}}));
    input->script().pushRepeated(fingers({{1, {0, 0}}}), 2);
    input->script().push(fingers({{1, {5, 0}}}));
    input->script().push(fingers({{1, {5, 0}}}));
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        world.step(0.1f);
        seen.push_back(Input::touch(0).deltaTime);
    }
    // Time builds up while the finger rests: 0.1, 0.2, then 0.3 in the frame that moves it. The
    // count starts again from that move, so the last frame reads 0.1.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
}

TEST_F(InputTest, MouseStandsInForOneFingerUnlessTurnedOff) {
    ScriptedFrame down;
    down.mouse = Vec2{300, 400};
    down.mouseButtons[0] = true;
    // Copied from the first frame so the button stays down, which makes the new position a drag
    // and not a second press.
    ScriptedFrame drag = down;
    drag.mouse = Vec2{320, 380};
    ScriptedFrame up;
    up.mouse = Vec2{320, 380};
    input->script().push(down);
    input->script().push(drag);
    input->script().push(up);

    frame();
    EXPECT_TRUE(Input::mousePressed(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::touch(0).fromMouse);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::touch(0).position, (Vec2{300, 400}));
    frame();
    EXPECT_TRUE(Input::mouseHeld(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    // 320 - 300 = 20 and 380 - 400 = -20.
    EXPECT_EQ(Input::touch(0).deltaPosition, (Vec2{20, -20}));
    frame();
    EXPECT_TRUE(Input::mouseReleased(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

    Input::setMouseAsTouch(false);
    input->script().push(down);
    frame();
    // The script is empty by now, so this frame releases the button. A touch made by the mouse
    // would still be listed as Ended here, so a count of 0 shows that none was made.
    frame();
    EXPECT_TRUE(Input::mouseReleased(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // The right button never makes a touch.
    Input::setMouseAsTouch(true);
    ScriptedFrame right;
    right.mouseButtons[1] = true;
    input->script().push(right);
    frame();
    EXPECT_TRUE(Input::mousePressed(1));
    EXPECT_EQ(Input::touchCount(), 0);
}
