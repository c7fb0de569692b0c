/*
 * Checks key state built from frames: held, pressed and released for scripted keys, lookup by
 * name, and what happens when focus is lost. Scripted frames list the keys that are down and pass
 * through the world step, while some tests hand Input::applyFrame() an InputFrame directly to
 * control single events. Pressed and released last one frame; held lasts until the key goes up.
 */
#include "InputFixture.h"

#include "platform/app/Log.h"

using namespace eng;

TEST_F(InputTest, KeysHeldPressedAndReleasedOverScriptedFrames) {
    struct Step {
        std::vector<Key> keys;
        bool held, pressed, released;
    };
    // Each row gives the keys down in a frame and what W must then report. The row with Space
    // shows that another key going down does not make W pressed again.
    const std::vector<Step> steps = {
        {{}, false, false, false},
        {{Key::W}, true, true, false},
        {{Key::W, Key::Space}, true, false, false},
        {{Key::W}, true, false, false},
        {{}, false, false, true},
        {{}, false, false, false},
        {{Key::W}, true, true, false},
    };
    for (const Step& s : steps) input->script().push({s.keys});
    for (size_t i = 0; i < steps.size(); ++i) {
        frame();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(Input::keyHeld(Key::W), steps[i].held);
        EXPECT_EQ(Input::keyPressed(Key::W), steps[i].pressed);
        EXPECT_EQ(Input::keyReleased(Key::W), steps[i].released);
        // Names reach the same state, in any case.
        EXPECT_EQ(Input::keyHeld("w"), steps[i].held);
        EXPECT_EQ(Input::keyPressed("W"), steps[i].pressed);
    }
    // The script ran dry while W was held: the next frame lets go of it.
    frame();
    EXPECT_TRUE(Input::keyReleased(Key::W));
    EXPECT_FALSE(Input::keyHeld(Key::W));
}

TEST_F(InputTest, KeyNamesAndAliasesResolve) {
    const std::pair<const char*, Key> cases[] = {
        {"up", Key::Up},         {"Left", Key::Left},     {"escape", Key::Escape}, {"back", Key::Back},
        {"esc", Key::Escape},    {"space", Key::Space},   {"return", Key::Return}, {"enter", Key::Return},
        {"tab", Key::Tab},       {"f1", Key::F1},         {"F12", Key::F12},       {"7", Key::Digit7},
        {"alpha3", Key::Digit3}, {"a", Key::A},           {"Z", Key::Z},           {"left shift", Key::LeftShift},
        {"", Key::Unknown},      {"f13", Key::Unknown},   {"spacebar", Key::Unknown},
    };
    for (auto& [name, key] : cases) EXPECT_EQ(keyFromName(name), key) << name;
    // Every key after value 0 must survive the trip to its name and back, so a new key needs a
    // name that keyFromName() resolves to it.
    for (size_t i = 1; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
}

TEST_F(InputTest, UnknownKeyNameWarnsOnceAndReadsUp) {
    Log::Capture log;
    input->script().push({{Key::Space}});
    frame();
    EXPECT_FALSE(Input::keyHeld("hyperspace"));
    EXPECT_FALSE(Input::keyPressed("hyperspace"));
    // Two queries with the same unknown name share one warning, so polling it each frame does not
    // fill the log. Space is held meanwhile, so a match on part of the name would show up as a
    // held key.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << log.dump();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "hyperspace"));
}

TEST_F(InputTest, TapWithinOneFrameIsPressedAndReleased) {
    InputFrame f;
    // Down and up arrive in order within one frame. Both edges are reported although the key ends
    // up not held, so a quick tap is not lost.
    f.keys = {{Key::Return, true}, {Key::Return, false}};
    Input::applyFrame(f, 1 / 60.0f);
    EXPECT_TRUE(Input::keyPressed(Key::Return));
    EXPECT_TRUE(Input::keyReleased(Key::Return));
    EXPECT_FALSE(Input::keyHeld(Key::Return));
    Input::applyFrame({}, 1 / 60.0f);
    EXPECT_FALSE(Input::keyPressed(Key::Return));
    EXPECT_FALSE(Input::keyReleased(Key::Return));
}

TEST_F(InputTest, FocusLossReleasesEverythingHeld) {
    ScriptedFrame held{{Key::A, Key::Left}};
    held.touches = {{1, {50, 50}}};
    held.mouseButtons = {true, false, true};
    input->script().push(held);
    frame();
    ASSERT_TRUE(Input::keyHeld(Key::A));
    ASSERT_EQ(Input::touchCount(), 2);  // the finger and the mouse

    InputFrame lost;
    // No key-up or finger-up events come with this frame; the flag alone must release everything.
    lost.focusLost = true;
    Input::applyFrame(lost, 1 / 60.0f);
    EXPECT_FALSE(Input::keyHeld(Key::A));
    EXPECT_TRUE(Input::keyReleased(Key::A));
    EXPECT_TRUE(Input::keyReleased(Key::Left));
    EXPECT_TRUE(Input::mouseReleased(2));
    ASSERT_EQ(Input::touchCount(), 2);
    // Canceled, not Ended, lets a game tell an interrupted touch from a lifted finger. The touches
    // stay listed for this frame and are gone in the next.
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    Input::applyFrame({}, 1 / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::anyKeyHeld());
}
