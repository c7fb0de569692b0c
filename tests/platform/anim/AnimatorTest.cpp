/*
 * Runs an animator on a small Passenger object, driven by controllers written as JSON, and checks
 * states, poses, events and error messages at exact times. The fixture writes a controller to a
 * temporary folder, builds the object with its Body and Head children, and steps the world by 1/64
 * s. A transition takes one frame and the new clip starts from zero in it, so the tests step one
 * frame after setting a parameter and count clip time from there. The error test also hands broken
 * text straight to the parser, and the last test builds the object from scene text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

using eng::Animator;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;
namespace fs = std::filesystem;

namespace {

// Receives animation events and keeps their arguments in order, so a test can see which events
// fired and how often.
class StepCounter : public eng::Component {
public:
    std::vector<std::string> steps;
    void Step(const std::string& foot) { steps.push_back(foot); }
};

}  // namespace

// Clips name the method as text, "Step", and this registration is what lets the event find it.
ENG_COMPONENT(StepCounter) { r.method("Step", &StepCounter::Step); }

namespace {

// 1/64 is exact in binary floating point, so 64 steps add up to exactly one second and frame
// counts can stand for clip times: 32 frames are 0.5 s.
constexpr float kDt = 1.0f / 64.0f;

// A passenger that idles, walks two metres on a trigger and walks back to idle by exit time.
const char* kPassenger = R"({
  "parameters": {"Walk": "trigger", "Reset": "trigger", "Speed": "float", "Seated": "bool", "Stage": {"type": "int", "default": 1}},
  "defaultState": "Idle",
  "states": {
    "Idle": {"clip": "idle"},
    "Walk": {"clip": "walk"},
    "Run": {"clip": "walk", "speed": 2},
    "Sit": {"clip": "sit"},
    "Wave": {"clip": "sit"}
  },
  "transitions": [
    {"from": "Idle", "to": "Walk", "trigger": "Walk"},
    {"from": "Walk", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "op": ">", "value": 0.5}]},
    {"from": "Walk", "to": "Sit", "conditions": [{"param": "Seated", "value": true}]},
    {"from": "Sit", "to": "Wave", "conditions": [{"param": "Stage", "op": "==", "value": 2}, {"param": "Seated", "value": true}]},
    {"from": "any", "to": "Idle", "trigger": "Reset"}
  ],
  "clips": {
    "idle": {"loop": true, "length": 2, "tracks": [
      {"path": "Body/Head", "property": "rotation", "keys": [[0, [0, -20, 0]], [1, [0, 20, 0]], [2, [0, -20, 0]]]}],
      "events": [{"time": 0.5, "method": "Step", "arg": "left"}, {"time": 1.5, "method": "Step", "arg": "right"}]},
    "walk": {"tracks": [
      {"property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]},
      {"path": "Body", "property": "scale", "interpolation": "step", "keys": [[0, [1, 1, 1]], [0.5, [1, 0.9, 1]]]}]},
    "sit": {"tracks": [
      {"property": "position", "keys": [[0, [0, -0.5, 0]]]},
      {"path": "Body", "property": "rotationQuat", "keys": [[0, [0, 0, 0, 1]], [1, [0, 0.7071068, 0, 0.7071068]]]}]}
  }
})";

// Owns a world and a temporary folder per test. The clock is shared by the process, so it is reset
// before and after to keep one test's time out of the next.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        eng::Time::reset();
        dir_ = fs::temp_directory_path() / ("anim_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~AnimatorTest() override {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters in a destructor; a
        // folder that cannot be removed is ignored.
        fs::remove_all(dir_, ec);
        eng::Time::reset();
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed to the caller.
        std::ofstream((dir_ / name).string()) << text;
        return (dir_ / name).string();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    // Passenger with Body/Head, animator added while inactive so it wakes on activation.
    Animator* passenger(const std::string& controllerPath) {
        GameObject* p = world.createObject("Passenger");
        p->setActive(false);
        GameObject* body = world.createObject("Body", p);
        world.createObject("Head", body);
        steps = p->addComponent<StepCounter>();
        auto* a = p->addComponent<Animator>();
        a->setController(controllerPath);
        // The controller and the children are in place by now, so waking can find the track paths
        // and pose the default state at once.
        p->setActive(true);
        return a;
    }
    Vec3 position(Animator* a) { return a->gameObject().transform().localPosition(); }
    float headYaw(Animator* a) {
        Vec3 e = a->gameObject().find("Body/Head")->transform().localEulerAngles();
        // Angles come back as 0 to 360, so 340 is turned into -20 to compare with the keys.
        return e.y > 180 ? e.y - 360 : e.y;
    }

    fs::path dir_;
    eng::World world;
    StepCounter* steps = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggersMoveTheControllerBetweenClips) {
    Animator* a = passenger(write("passenger.json", kPassenger));
    ASSERT_NE(a->controller(), nullptr);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_NEAR(headYaw(a), -20.0f, 1e-3f) << "the default state poses at once";
    frames(32);
    EXPECT_NEAR(headYaw(a), 0.0f, 1e-3f);
    EXPECT_EQ(position(a), Vec3{});

    a->setTrigger("Walk");
    frames(1);
    EXPECT_EQ(a->currentState(), "Walk");
    frames(32);
    EXPECT_NEAR(position(a).x, 1.0f, 1e-4f);
    EXPECT_EQ(a->gameObject().find("Body")->transform().localScale(), (Vec3{1, 0.9f, 1})) << "step keys hold";
    frames(32);
    EXPECT_EQ(a->currentState(), "Idle") << "exit time 1 returns to idle after one pass";
    EXPECT_EQ(position(a), (Vec3{2, 0, 0})) << "idle does not animate the position";
    frames(64);
    EXPECT_EQ(a->currentState(), "Idle") << "the trigger was used up";

    a->setFloat("Speed", 1.0f);
    frames(1);
    EXPECT_EQ(a->currentState(), "Run");
    // 16 frames are 0.25 s, doubled by Run's speed to 0.5 s of the walk clip, which is 1 m of the
    // 2 m.
    frames(16);
    EXPECT_NEAR(position(a).x, 1.0f, 1e-4f) << "a state's speed scales its clip";
}

TEST_F(AnimatorTest, DisabledControllerStaysStill) {
    Animator* a = passenger(write("passenger.json", kPassenger));
    a->setTrigger("Walk");
    // One frame takes the transition and 16 play 0.25 s, so it stops in mid-walk at x = 0.5.
    frames(17);
    Vec3 at = position(a);
    a->setEnabled(false);
    frames(100);
    EXPECT_EQ(position(a), at);
    EXPECT_EQ(a->currentState(), "Walk");
    a->setBool("Seated", true);
    frames(10);
    EXPECT_EQ(a->currentState(), "Walk") << "conditions wait for the controller to be enabled";
    a->setEnabled(true);
    frames(1);
    EXPECT_EQ(a->currentState(), "Sit");
    EXPECT_EQ(position(a), (Vec3{0, -0.5f, 0}));

    // Stage starts at its default of 1, which kept Sit from moving on although Seated was already
    // true.
    a->setInteger("Stage", 2);
    frames(1);
    EXPECT_EQ(a->currentState(), "Wave") << "every condition of a transition must hold";
    // Wave plays the sit clip from its start; one second reaches the last key, a quarter turn
    // about y.
    frames(64);
    EXPECT_LT(eng::angleBetween(a->gameObject().find("Body")->transform().localRotation(), Quat::euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(a->getInteger("Stage"), 2);
    a->setTrigger("Reset");
    frames(1);
    EXPECT_EQ(a->currentState(), "Idle") << "any-state transition";
}

TEST_F(AnimatorTest, LoopsWrapFireEventsAndCrossFadesBlend) {
    std::string controller = R"({
      "parameters": {"Go": "trigger"},
      "defaultState": "Swing",
      "states": {"Swing": {"clip": "swing"}, "Rest": {"clip": "rest"}},
      "transitions": [{"from": "Swing", "to": "Rest", "trigger": "Go", "duration": 0.5}],
      "clips": {
        "swing": {"loop": true, "tracks": [
          {"path": "Body", "property": "rotation", "interpolation": "smooth",
           "keys": [[0, [0, 0, -15]], [1, [0, 0, 15]], [2, [0, 0, -15]]]}],
          "events": [{"time": 0, "method": "Step", "arg": "start"}]}
      }
    })";
    // "rest" is not among the controller's own clips; it is supplied by this file beside it, which
    // must exist before the controller is loaded.
    write("rest.json", R"({"tracks": [{"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 45]]]}]})");
    Animator* a = passenger(write("crane.json", controller));
    GameObject* body = a->gameObject().find("Body");
    auto roll = [&] {
        float z = body->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    frames(64);
    EXPECT_NEAR(roll(), 15.0f, 1e-3f);
    // 160 frames in total are 2.5 s; the loop ends at its last key, 2 s, so the clip is at 0.5 s,
    // halfway from -15 to 15.
    frames(64 + 32);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f) << "the loop came round and eases through the middle";
    EXPECT_EQ(steps->steps, (std::vector<std::string>{"start", "start"})) << "the event at 0 fires on entry and each pass";

    a->setTrigger("Go");
    frames(1);
    EXPECT_TRUE(a->isInTransition());
    // The fade starts from the pose that was left: (0 + 45) / 2 = 22.5. Had the swing played on,
    // its roll would be above 7 by now and the blend above 26, outside the tolerance.
    frames(16);
    EXPECT_NEAR(roll(), 22.5f, 0.5f) << "halfway through the cross-fade, from 0 towards 45";
    frames(16);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_NEAR(roll(), 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventsCallMethodsByName) {
    passenger(write("passenger.json", kPassenger));
    frames(64 * 2);
    EXPECT_EQ(steps->steps, (std::vector<std::string>{"left", "right"}));
    frames(64 * 2);
    EXPECT_EQ(steps->steps.size(), 4u);
}

TEST_F(AnimatorTest, BrokenFilesNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Keep the misspelt "positon" and "exittime": those rows show that an unknown property or key
    // is reported instead of skipped. 1e300 fits a double but not a float, while 1e999 overflows a
    // double too.
    const Case cases[] = {
        {R"({"states": )", "not valid JSON"},
        {R"({"states": {"A": {"clip": "nope"}}})", "states.A.clip"},
        {R"({"states": {"A": {"clip": "c"}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}],
             "clips": {"c": {"tracks": []}}})", "transitions[0].to"},
        {R"({"states": {"A": {"clip": "c"}}, "clips": {"c": {"tracks": [
             {"property": "position", "keys": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]}]}}})", "clips.c.tracks[0].keys[1]"},
        {R"({"states": {"A": {"clip": "c"}}, "clips": {"c": {"tracks": [
             {"property": "positon", "keys": [[0, [0, 0, 0]]]}]}}})", "clips.c.tracks[0].property"},
        {R"({"states": {"A": {"clip": "c"}}, "clips": {"c": {"tracks": [
             {"property": "scale", "keys": [[0, [0, 0]]]}]}}})", "clips.c.tracks[0].keys[0][1]"},
        {R"({"states": {"A": {"clip": "c"}}, "transitions": [{"from": "A", "to": "A", "exittime": 1}],
             "clips": {"c": {}}})", "transitions[0].exittime"},
        {R"({"states": {"A": {"clip": "c"}}, "transitions": [{"from": "any", "to": "A", "trigger": "Jump"}],
             "clips": {"c": {}}})", "transitions[0].trigger"},
        {R"({"parameters": {"On": "bool"}, "states": {"A": {"clip": "c"}},
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "On", "op": ">", "value": 1}]}],
             "clips": {"c": {}}})", "transitions[0].conditions[0].op"},
        {R"({"states": {"A": {"clip": "c"}, "B": {"clip": "c"}}, "clips": {"c": {}}})", "defaultState"},
        {R"({"states": {"A": {"clip": "c"}}, "transitions": [{"from": "A", "to": "A"}], "clips": {"c": {}}})",
         "transitions[0]"},
        // Out of range and too deep: a clear error, not an exception or a stack overflow.
        {R"({"states": {"A": {"clip": "c"}}, "clips": {"c": {"tracks": [
             {"property": "position", "keys": [[1e300, [0, 0, 0]]]}]}}})", "clips.c.tracks[0].keys[0][0]"},
        {R"({"states": {"A": {"clip": "c", "speed": 1e999}}})", "number overflow"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "nested deeper than"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The name serves the messages; the controller text itself is passed in.
        auto ctrl = eng::AnimatorController::parse(c.text, "animations/broken.json", errors);
        EXPECT_EQ(ctrl, nullptr) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // One fault can lead to several errors, so a match anywhere in the list will do, as long
        // as it begins with the file name.
        bool named = false;
        for (const std::string& e : errors)
            named = named || (e.rfind("animations/broken.json: ", 0) == 0 && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << "expected an error at " << c.field << ", got: " << errors.front();
    }

    eng::Log::Capture log;
    Animator* a = passenger(write("bad.json", R"({"states": {"A": {"clip": "c"}}, "clips": {"c": {"loop": 3}}})"));
    EXPECT_EQ(a->controller(), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "clips.c.loop")) << log.dump();
    // Without a controller there are no parameters, so the trigger is reported as a warning and
    // the state name stays empty.
    a->setTrigger("Walk");
    frames(5);
    EXPECT_EQ(a->currentState(), "");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Walk")) << log.dump();

    log.clear();
    // A track whose path finds no child is an error, yet the rest of the controller loads. With a
    // single state no defaultState is needed, unlike the two-state row above.
    Animator* lost = passenger(write("lost.json", R"({"states": {"A": {"clip": "c"}},
        "clips": {"c": {"tracks": [{"path": "Body/Tail", "property": "position", "keys": [[0, [0, 1, 0]]]}]}}})"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Body/Tail")) << log.dump();
    lost->setFloat("Nothing", 1.0f);
    lost->play("Nowhere");
    frames(3);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Nothing")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Nowhere")) << log.dump();
    EXPECT_EQ(lost->currentState(), "A");
}

TEST_F(AnimatorTest, SceneFilesConfigureTheAnimator) {
    std::string path = write("passenger.json", kPassenger);
    auto result = eng::SceneLoader::loadText(world, R"({"objects": [{"name": "Rider",
        "components": [{"type": "Animator", "controller": ")" + path + R"(", "speed": 2}],
        "children": [{"name": "Body", "children": [{"name": "Head"}]}]}]})",
                                             "anim_scene");
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    GameObject* rider = world.find("Rider");
    auto* a = rider->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(rider->sendMessage("SetTrigger", std::string("Walk")), 1);
    frames(1);
    // 16 frames at speed 2 are 0.5 s of the walk clip. The frame before is the one that takes the
    // transition.
    frames(16);
    EXPECT_NEAR(rider->transform().localPosition().x, 1.0f, 1e-4f) << "speed 2 doubles the pace";
}
