/*
 * Checks where StartCam puts the intro camera for a level, which animation path it plays, and when
 * the main camera takes over. A controller file written at run time gives the animator two
 * trigger-driven paths. The fixture builds the camera object inactive, fills it and then activates
 * it, so the static CurrentLevel has to be set before makeCamera is called. After that the tests
 * step the world, call MoveCam and read the animator's state.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "cameras/StartCam.h"
#include "gameplay/RulesFixture.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"

using namespace eng;

namespace {

// Two intro paths behind the two triggers; the camera rests until one fires.
std::string introController() {
    const std::string path = std::string(TRUCKGAME_BINARY_DIR) + "/intro_camera_test.json";
    // The three states share one looping clip that holds the scale at 1, so the paths differ only
    // by state name and the clip never moves the camera. The temporary stream closes at the end of
    // the statement, so the file is complete before its path is returned.
    std::ofstream(path) << R"({
      "parameters": { "CamAnim": "trigger", "CamTrigger2": "trigger" },
      "defaultState": "Rest",
      "states": { "Rest": { "clip": "still" }, "Path1": { "clip": "still" }, "Path2": { "clip": "still" } },
      "transitions": [ { "from": "Rest", "to": "Path1", "trigger": "CamAnim" },
                       { "from": "Rest", "to": "Path2", "trigger": "CamTrigger2" } ],
      "clips": { "still": { "loop": true, "length": 1,
                 "tracks": [ { "path": "", "property": "scale", "keys": [ [0, [1, 1, 1]], [1, [1, 1, 1]] ] } ] } } })";
    return path;
}

class IntroCameraTest : public RulesTest {
protected:
    // The intro camera of a scene laid out for all fifteen levels.
    StartCam* makeCamera(const std::string& controller) {
        GameObject* o = world.createObject("IntroCam");
        // Kept inactive until the point list is full, because activation places the camera: the
        // first test reads the position straight after this method, before any step.
        o->setActive(false);
        o->transform().setPosition({-5, -5, -5});
        auto* animator = o->addComponent<Animator>();
        EXPECT_TRUE(animator->setController(controller));
        auto* cam = o->addComponent<StartCam>();
        // Level n gets the point (n, 10, 0) with a yaw of 6n degrees, so level 13 must find entry
        // 12 of the list, at x = 13.
        for (int level = 1; level <= 15; ++level) {
            GameObject* spot = world.createObject("Spot" + std::to_string(level));
            spot->transform().setPosition({float(level), 10, 0});
            spot->transform().setEulerAngles({0, 6.0f * float(level), 0});
            cam->StartCamPosi.emplace_back(spot);
        }
        o->setActive(true);
        return cam;
    }
};

TEST_F(IntroCameraTest, EachLevelStartsAtItsPointAndPlaysItsAnimation) {
    const std::string controller = introController();
    struct Case {
        int level;
        const char* state;
        bool placed;
    };
    // Levels 13 and 14 sit on either side of a change of path, and 4 shows that low levels can
    // take the second path too. Level 16 has no point among the fifteen, so nothing is placed or
    // triggered.
    for (Case c : {Case{1, "Path1", true}, Case{13, "Path1", true}, Case{14, "Path2", true}, Case{4, "Path2", true},
                   Case{16, "Rest", false}}) {
        SelectlevelPage::CurrentLevel = c.level;
        Log::Capture log;
        StartCam* cam = makeCamera(controller);
        auto* animator = cam->getComponent<Animator>();
        const Vec3 at = cam->transform().position();
        if (c.placed) {
            EXPECT_EQ(at, (Vec3{float(c.level), 10, 0})) << "level " << c.level;
            EXPECT_TRUE(log.containsAny("Cam Posi:==(" + std::to_string(c.level) + ".0, 10.0, 0.0)")) << log.dump();
            EXPECT_FALSE(animator->enabled());
        } else {
            EXPECT_EQ(at, (Vec3{-5, -5, -5})) << "the layout's placement stays";
            EXPECT_TRUE(animator->enabled()) << "the layout's animator stays";
        }
        steps(1);
        cam->MoveCam();
        steps(2);
        EXPECT_TRUE(animator->enabled());
        EXPECT_EQ(animator->currentState(), c.state) << "level " << c.level;
        // Every case adds another camera to the same world, so the finished one is switched off
        // before the next is built.
        cam->gameObject().setActive(false);
    }
}

TEST_F(IntroCameraTest, WithoutACraneTheIntroPlaysAndWaitsForAHandOver) {
    SelectlevelPage::CurrentLevel = 5;
    Log::Capture log;
    StartCam* cam = makeCamera(introController());
    GameObject* mainCam = world.createObject("MainCam");
    cam->MainCam = mainCam;
    steps(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Level don't have crane....")) << log.dump();
    EXPECT_FALSE(mainCam->activeSelf());
    cam->MoveCam();
    seconds(3);
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(cam->gameObject().activeSelf());

    IngameManager* run = levelRun();
    steps(1);
    // Any value other than 180 would do; it shows that the hand-over sets the timer again.
    run->GamePlayTimer = 12;
    cam->ActivateMainCam();
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_FALSE(cam->gameObject().activeSelf());
    EXPECT_EQ(run->GamePlayTimer, 180);
}

}  // namespace
