/*
 * Runs tweens in a small World with a fixed frame time and checks where objects stand after a
 * counted number of frames. A tween is described by named parameters and advanced by the
 * TweenModule as the world steps; callbacks reach a TweenRecorder component through method names
 * given as strings. Most expectations rest on converting seconds to frames: at 64 frames a second,
 * 0.5 s is 32 frames and 0.25 s is 16. Time is static state, which the fixture resets before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

using eng::GameObject;
using eng::Quat;
using eng::Time;
using eng::Tween;
using eng::TweenParams;
using eng::Vec3;

namespace {

// Records what tweens call. Tweens find these methods by the names registered below, so renaming
// one means changing its registration and the strings in the tests. OnDone stores the text it is
// given; OnDoneQuiet takes none and stores "-".
class TweenRecorder : public eng::Component {
public:
    std::vector<float> values;
    std::vector<std::string> completions;
    int ticks = 0;
    void OnValue(float v) { values.push_back(v); }
    void OnDone(const std::string& s) { completions.push_back(s); }
    void OnDoneQuiet() { completions.push_back("-"); }
    void Tick() { ++ticks; }
};

}  // namespace

ENG_COMPONENT(TweenRecorder) {
    r.method("OnValue", &TweenRecorder::OnValue)
        .method("OnDone", &TweenRecorder::OnDone)
        .method("OnDoneQuiet", &TweenRecorder::OnDoneQuiet)
        .method("Tick", &TweenRecorder::Tick);
}

namespace {

// A power of two, so that frame times add up exactly.
constexpr float kDt = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    // Time outlives the world, so a time scale left by one test would slow or stop the next
    // without these resets. The module has to be added before frames are stepped, as it advances
    // the tweens.
    TweenTest() {
        Time::reset();
        world.addModule<eng::TweenModule>();
    }
    ~TweenTest() override { Time::reset(); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    GameObject* make(const char* name, Vec3 at = {}) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        return o;
    }
    eng::World world;
};

}  // namespace

TEST_F(TweenTest, LandsExactlyOnTargetAfterItsTimeAndDelay) {
    const Vec3 target{1.3f, -2.7f, 0.1f};
    const Vec3 rot{10.0f, 250.0f, -30.0f};
    for (const char* ease : {"linear", "spring", "easeOutBack", "easeInOutElastic", "easeOutExpo"}) {
        GameObject* o = make("Box", {0.2f, 0.4f, 0.7f});
        auto* rec = o->addComponent<TweenRecorder>();
        Tween::moveTo(o, {{"position", target}, {"time", 0.5f}, {"delay", 0.25f}, {"easetype", ease},
                          {"oncomplete", "OnDone"}, {"oncompleteparams", "moved"}});
        Tween::scaleTo(o, {{"scale", Vec3{2.1f, 0.3f, 1.7f}}, {"time", 0.4f}, {"easetype", ease}});
        Tween::rotateTo(o, {{"rotation", rot}, {"time", 0.3f}, {"easetype", ease}});

        // The delay is 16 frames and the move 32, so arrival is due on frame 48 = 15 + 32 + 1.
        // Frame 15 is still inside the delay and frame 47 is just short of the target. The scale
        // and rotation, with no delay, end earlier, after about 26 and 20 frames.
        frames(15);  // inside the delay
        EXPECT_EQ(o->transform().position(), (Vec3{0.2f, 0.4f, 0.7f})) << ease;
        frames(32);
        EXPECT_NE(o->transform().position(), target) << ease << ": arrived early";
        EXPECT_TRUE(rec->completions.empty()) << ease;
        frames(1);
        EXPECT_EQ(o->transform().position(), target) << ease;
        EXPECT_EQ(o->transform().localScale(), (Vec3{2.1f, 0.3f, 1.7f})) << ease;
        EXPECT_LT(eng::angleBetween(o->transform().rotation(), Quat::euler(rot)), 1e-3f) << ease;
        EXPECT_EQ(rec->completions, std::vector<std::string>{"moved"}) << ease;
        EXPECT_EQ(Tween::count(o), 0) << ease;
        frames(5);
        EXPECT_EQ(o->transform().position(), target) << ease << ": drifted after the end";
        EXPECT_EQ(rec->completions.size(), 1u) << ease;
    }
}

TEST_F(TweenTest, LocalMovesSpeedsAndAxesLandOnTheirValues) {
    GameObject* parent = make("Parent", {5, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = world.createObject("Child", parent);
    child->transform().setLocalPosition({1, 1, 1});
    Tween::moveTo(child, {{"y", 4}, {"islocal", true}, {"time", 0.2f}});
    GameObject* runner = make("Runner");
    // Speed replaces time: 10 units at 5 per second take 2 s, or 128 frames. After 16 frames the
    // runner is at 1.25, and the 120 frames that follow carry it past the end.
    Tween::moveBy(runner, {{"amount", Vec3{10, 0, 0}}, {"speed", 5.0f}, {"easetype", "linear"}});
    frames(16);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 4, 1}));
    EXPECT_NEAR(runner->transform().position().x, 16 * kDt * 5.0f, 1e-4f) << "speed sets the pace";
    frames(120);
    EXPECT_EQ(runner->transform().position(), (Vec3{10, 0, 0}));

    // Rotations take the short way unless told to turn by whole turns.
    GameObject* dial = make("Dial");
    dial->transform().setEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees through 0, so half the time brings it to 0. The
    // long way would stand at 180 by then.
    Tween::rotateTo(dial, {{"y", 10}, {"time", 1.0f}, {"easetype", "linear"}});
    frames(32);
    EXPECT_NEAR(eng::angleBetween(dial->transform().rotation(), Quat::euler(0, 0, 0)), 0.0f, 0.05f);
    Tween::rotateTo(dial, {{"y", 90}, {"time", 0.25f}});
    frames(16);
    EXPECT_LT(eng::angleBetween(dial->transform().rotation(), Quat::euler(0, 90, 0)), 1e-3f)
        << "the newer rotateTo took over";
    // The replaced tween had 32 frames left. Running on past that shows it was removed, since
    // otherwise it would pull the dial back to 10 degrees.
    frames(48);
    EXPECT_LT(eng::angleBetween(dial->transform().rotation(), Quat::euler(0, 90, 0)), 1e-3f)
        << "and the older one is gone";
    // Half a turn is 180 degrees, added to the 90 already reached.
    Tween::rotateBy(dial, {{"amount", Vec3{0, 0.5f, 0}}, {"time", 0.25f}});
    frames(16);
    EXPECT_LT(eng::angleBetween(dial->transform().rotation(), Quat::euler(0, 270, 0)), 1e-3f)
        << "rotateBy counts whole turns";

    // Flying to another object lands on where that object is when the flight starts.
    GameObject* camera = make("Camera", {0, 10, 0});
    GameObject* mark = make("Mark", {4, 2, -3});
    mark->transform().setEulerAngles({30, 45, 0});
    // The target is passed as an object, not a position. It is moved before the first frame, so
    // the flight must end at z -5 and not at -3.
    Tween::moveTo(camera, {{"position", mark}, {"time", 0.5f}, {"delay", 0.25f}});
    Tween::rotateTo(camera, {{"rotation", mark}, {"time", 0.5f}});
    mark->transform().setPosition({4, 2, -5});
    frames(48);
    EXPECT_EQ(camera->transform().position(), (Vec3{4, 2, -5}));
    EXPECT_LT(eng::angleBetween(camera->transform().rotation(), mark->transform().rotation()), 1e-3f);
}

TEST_F(TweenTest, RepeatingTheSameTweenKeepsTheRunningOne) {
    GameObject* o = make("Needle");
    auto* rec = o->addComponent<TweenRecorder>();
    const TweenParams same{{"x", 4}, {"time", 0.5f}, {"easetype", "linear"}, {"onstart", "Tick"},
                           {"oncomplete", "OnDoneQuiet"}};
    // Asks again on 24 frames in a row, then runs 8 more, which makes the 32 frames of a single
    // 0.5 s tween. If a repeat restarted it, the needle would still be on its way.
    for (int i = 0; i < 24; ++i) {
        Tween::moveTo(o, same);
        frames(1);
    }
    frames(8);
    EXPECT_EQ(o->transform().position().x, 4.0f) << "a tween asked for every frame still arrives on time";
    EXPECT_EQ(rec->ticks, 1) << "only the first one started";
    EXPECT_EQ(rec->completions.size(), 1u);
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhileTheGameIsPaused) {
    GameObject* menu = make("Menu");
    GameObject* crate = make("Crate");
    Tween::moveTo(menu, {{"x", 3}, {"time", 0.5f}, {"ignoretimescale", true}});
    Tween::moveTo(crate, {{"x", 3}, {"time", 0.5f}});
    // At scale 0 game time stands still while frames go on. Only the tween that ignores the scale
    // may use up its 32 frames here.
    Time::setTimeScale(0);
    frames(40);
    EXPECT_EQ(menu->transform().position().x, 3.0f);
    EXPECT_EQ(crate->transform().position().x, 0.0f) << "a game-time tween stands still at time scale 0";
    Time::setTimeScale(1);
    frames(40);
    EXPECT_EQ(crate->transform().position().x, 3.0f);
}

TEST_F(TweenTest, FromTweensJumpToTheGivenValueThenReturn) {
    GameObject* o = make("Sign", {1, 1, 1});
    o->transform().setEulerAngles({0, 90, 0});
    Tween::moveFrom(o, {{"position", Vec3{5, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}});
    Tween::scaleFrom(o, {{"scale", Vec3{0, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}});
    Tween::rotateFrom(o, {{"y", 0}, {"time", 1.0f}, {"easetype", "linear"}});
    // One frame is 1/64 of the way back. The distance from (5, 0, 0) to (1, 1, 1) is about 4.24,
    // so the sign has moved 0.066, its scale is 0.0156 and its rotation 1.4 degrees.
    frames(1);
    EXPECT_NEAR(eng::distance(o->transform().position(), Vec3{5, 0, 0}), eng::distance({1, 1, 1}, {5, 0, 0}) * kDt, 1e-4f);
    EXPECT_NEAR(o->transform().localScale().x, kDt, 1e-5f);
    EXPECT_NEAR(eng::angleBetween(o->transform().rotation(), Quat::identity()), 90 * kDt, 0.01f);
    frames(63);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 1, 1}));
    EXPECT_EQ(o->transform().localScale(), Vec3::one());
    EXPECT_LT(eng::angleBetween(o->transform().rotation(), Quat::euler(0, 90, 0)), 1e-3f);

    // With a delay the jump waits for the start.
    GameObject* late = make("Late", {2, 0, 0});
    Tween::moveFrom(late, {{"x", 9}, {"time", 0.5f}, {"delay", 0.5f}});
    // The delay of 32 frames ends on the next step. That frame shows the start value 9 exactly,
    // with no progress yet, and the return takes another 32.
    frames(31);
    EXPECT_EQ(late->transform().position().x, 2.0f);
    frames(1);
    EXPECT_EQ(late->transform().position().x, 9.0f);
    frames(32);
    EXPECT_EQ(late->transform().position().x, 2.0f);
}

TEST_F(TweenTest, StoppedTweensAndTweensOfDestroyedObjectsDoNothingMore) {
    GameObject* o = make("Hook");
    auto* rec = o->addComponent<TweenRecorder>();
    Tween::moveTo(o, {{"x", 5}, {"time", 0.5f}, {"oncomplete", "OnDoneQuiet"}});
    Tween::scaleTo(o, {{"scale", Vec3{3, 3, 3}}, {"time", 0.5f}, {"oncomplete", "OnDoneQuiet"}});
    Tween::valueTo(o, {{"from", 0}, {"to", 1}, {"time", 0.5f}, {"onupdate", "OnValue"}});
    frames(5);
    Vec3 at = o->transform().position();
    size_t values = rec->values.size();
    EXPECT_EQ(Tween::stop(o), 3);
    frames(60);
    EXPECT_EQ(o->transform().position(), at);
    EXPECT_EQ(rec->values.size(), values);
    EXPECT_TRUE(rec->completions.empty());
    EXPECT_EQ(Tween::count(o), 0);

    GameObject* doomed = make("Doomed");
    GameObject* listener = make("Listener");
    auto* heard = listener->addComponent<TweenRecorder>();
    // The callback goes to a different object that stays alive, so silence after the destroy shows
    // that the tween ended with its owner and not for lack of a listener.
    Tween::moveTo(doomed, {{"x", 5}, {"time", 0.5f}, {"oncomplete", "OnDoneQuiet"}, {"oncompletetarget", listener}});
    Tween::stopByName(doomed, "nothing-by-that-name");
    frames(5);
    world.destroy(doomed);
    frames(60);
    EXPECT_TRUE(heard->completions.empty());
    EXPECT_EQ(world.module<eng::TweenModule>()->liveCount(), 0u);

    // A tween waits while its object is inactive.
    GameObject* hidden = make("Hidden");
    Tween::moveTo(hidden, {{"x", 5}, {"time", 0.2f}});
    hidden->setActive(false);
    frames(30);
    EXPECT_EQ(hidden->transform().position().x, 0.0f);
    hidden->setActive(true);
    frames(30);
    EXPECT_EQ(hidden->transform().position().x, 5.0f);
}

TEST_F(TweenTest, ValueTweenUpdateMethodReceivesEveryValue) {
    GameObject* counter = make("Counter");
    GameObject* label = make("Label");
    auto* rec = label->addComponent<TweenRecorder>();
    Tween::valueTo(counter, {{"from", 10}, {"to", 20}, {"time", 0.5f}, {"easetype", "linear"},
                             {"onupdate", "OnValue"}, {"onupdatetarget", label},
                             {"oncomplete", "OnDone"}, {"oncompletetarget", label}, {"oncompleteparams", "counted"}});
    std::vector<Vec3> colours;
    Tween::valueTo(counter, {{"from", Vec3{0, 0, 0}}, {"to", Vec3{1, 0.5f, 0.25f}}, {"time", 0.1f}},
                   [&](Vec3 v) { colours.push_back(v); });
    frames(40);
    ASSERT_EQ(rec->values.size(), 32u);
    // Value i arrives after i + 1 frames and grows by 20 a second: the first is 10 + 20 / 64 =
    // 10.3125. The loop stops one short because it compares with the next entry; the last value
    // must be exactly 20 and is checked on its own.
    for (size_t i = 0; i + 1 < rec->values.size(); ++i) {
        EXPECT_NEAR(rec->values[i], 10.0f + 20.0f * kDt * static_cast<float>(i + 1), 1e-3f) << i;
        EXPECT_LT(rec->values[i], rec->values[i + 1]);
    }
    EXPECT_EQ(rec->values.back(), 20.0f);
    EXPECT_EQ(rec->completions, std::vector<std::string>{"counted"});
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), (Vec3{1, 0.5f, 0.25f}));
}

TEST_F(TweenTest, LoopsRepeatAndPingPongsComeBackExactly) {
    GameObject* bob = make("Bob");
    GameObject* spin = make("Spin");
    auto* rec = bob->addComponent<TweenRecorder>();
    Tween::moveTo(bob, {{"y", 1}, {"time", 0.5f}, {"looptype", "pingPong"}, {"easetype", "easeInOutSine"},
                        {"oncomplete", "OnDoneQuiet"}, {"onupdate", "Tick"}});
    // A round of 0.3 s is 19.2 frames, so rounds end between frames and the remainder must carry
    // over. Restarting on whole frames would make a round 20 frames long, leaving 4 frames into
    // the fourth round after 64, at x 0.42 instead of 0.67.
    Tween::moveTo(spin, {{"x", 2}, {"time", 0.3f}, {"looptype", "loop"}, {"easetype", "linear"}});
    frames(32);
    EXPECT_EQ(bob->transform().position().y, 1.0f);
    frames(32);
    EXPECT_EQ(bob->transform().position().y, 0.0f);
    EXPECT_EQ(rec->completions.size(), 2u) << "once per leg";
    EXPECT_EQ(rec->ticks, 64);
    // 3 1/3 rounds in one second.
    EXPECT_NEAR(spin->transform().position().x, 2.0f / 3.0f, 0.05f) << "a loop starts over";
    EXPECT_EQ(Tween::count(bob), 1);
    EXPECT_EQ(Tween::count(spin), 1);
}

TEST_F(TweenTest, BadParametersAreReportedByName) {
    GameObject* o = make("Crane");
    eng::Log::Capture log;
    // Four faults in one call: an unknown key, a text where a number belongs, and unknown ease and
    // loop names. Each is reported, and x still takes effect.
    Tween::moveTo(o, {{"x", 1}, {"tme", 2}, {"time", "long"}, {"easetype", "easeWobbly"}, {"looptype", "twice"}});
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "'tme'")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "'time' should be a number")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "easeWobbly")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "twice")) << log.dump();
    EXPECT_TRUE(log.containsAny("/Crane")) << "messages name the object: " << log.dump();
    frames(64);
    EXPECT_EQ(o->transform().position().x, 1.0f) << "the defaults (one second) still run the tween";

    log.clear();
    // The move takes about 7 frames, so 10 are enough to reach the completion call, by which time
    // the unknown method must have been reported.
    Tween::moveTo(o, {{"x", 2}, {"time", 0.1f}, {"oncomplete", "NoSuchMethod"}});
    frames(10);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "NoSuchMethod")) << log.dump();
    // Without an object no tween is made: the returned id is 0 and an error is logged.
    EXPECT_EQ(Tween::moveTo(nullptr, {{"x", 1}}), 0u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "no object")) << log.dump();
}
