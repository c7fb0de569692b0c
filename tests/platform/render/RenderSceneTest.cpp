/*
 * Loads a small scene from JSON text and checks how its components reach the renderer, first as
 * the plain data of a RenderFrame and then as pixels. The RenderScene tests need no display,
 * because they work with cameras directly or pass a null window to the module. The last test uses
 * the shared GL window and advances frames through World::step. Time and the reported screen size
 * are shared by the whole process, so the RenderScene fixture resets them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderGlFixture.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

// The two cameras differ in depth, which is how the tests tell them apart. Hidden and Off must
// both stay out of the frame for different reasons: one is an inactive object, the other has a
// disabled renderer on an active object.
const char* kScene = R"({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
      "components": [ { "type": "Camera", "fieldOfView": 50, "depth": 2, "clearFlags": "SolidColor",
                        "backgroundColor": "#102030", "cullingMask": 5, "layerCullDistances": [0, 0, 40] } ] },
    { "name": "Mirror Camera", "position": [0, 10, 0],
      "components": [ { "type": "Camera", "depth": -1, "viewportPosition": [0.75, 0.75], "viewportSize": [0.25, 0.25] } ] },
    { "name": "Sun",
      "components": [ { "type": "RenderEnvironment", "sunAngles": [90, 0, 0], "ambientColor": [0.1, 0.2, 0.3], "fog": true, "fogStart": 10,
                        "fogEnd": 90, "skyGradient": true, "skyColor": "#336699" } ] },
    { "name": "Crate", "layer": 2, "position": [0, 0, 0], "scale": [2, 1, 1],
      "components": [ { "type": "MeshRenderer", "mesh": "Wedge", "color": "#ff0000", "lit": false } ],
      "children": [ { "name": "Hidden", "active": false, "components": [ { "type": "MeshRenderer" } ] },
                    { "name": "Off", "components": [ { "type": "MeshRenderer", "enabled": false } ] },
                    { "name": "Wheel", "position": [1, 0, 0], "components": [ { "type": "MeshRenderer", "mesh": "Cylinder" } ] } ] }
  ]
})";

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        Time::reset();
        // With no window to ask, the cameras need a reported size to convert between screen points
        // and rays.
        AppServices::instance().reportScreenSize(800, 600);
    }
    ~RenderScene() override {
        Time::reset();
        AppServices::instance().reportScreenSize(0, 0);
    }
    World world;
};

}  // namespace

TEST_F(RenderScene, SceneFileComponentsBecomeTheFrame) {
    SceneLoadResult r = SceneLoader::loadText(world, kScene, "render.json");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // buildFrame() only gathers data from the world and does not draw, so a null window is enough
    // here.
    RenderModule module(nullptr);
    RenderFrame f = module.buildFrame(world, 800, 600);

    ASSERT_EQ(f.cameras.size(), 2u);
    // The order of the cameras in the frame is not part of this test, so the main one is picked by
    // its depth of 2. The instances are picked by mesh further down for the same reason.
    const RenderCamera& main = f.cameras[0].depth == 2 ? f.cameras[0] : f.cameras[1];
    const RenderCamera& mirror = f.cameras[0].depth == 2 ? f.cameras[1] : f.cameras[0];
    EXPECT_EQ(main.clear, CameraClear::SolidColor);
    EXPECT_EQ(main.background, Color::rgb8(0x10, 0x20, 0x30));
    // The mask has one bit per layer: 5 is binary 101, which is layers 0 and 2. The crate is on
    // layer 2, and the cull distance of 40 is stored at that same index.
    EXPECT_EQ(main.cullingMask, 5u);
    EXPECT_EQ(main.layerCullDistances[2], 40.0f);
    EXPECT_EQ(main.position, (Vec3{0, 0, -5}));
    EXPECT_EQ(mirror.viewportX, 0.75f);
    EXPECT_EQ(mirror.viewportW, 0.25f);
    // 50 degrees vertical over an 800 x 600 screen.
    EXPECT_NEAR(main.projection.at(1, 1), 1.0f / std::tan(25 * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(main.projection.at(0, 0), main.projection.at(1, 1) * 600 / 800, 1e-4f);

    EXPECT_EQ(f.ambient, Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(f.fog.enabled);
    EXPECT_EQ(f.fog.end, 90.0f);
    EXPECT_TRUE(f.sky.gradient);
    // The sky colour is also used to clear the screen.
    EXPECT_EQ(f.clearColor, Color::rgb8(0x33, 0x66, 0x99));
    EXPECT_NEAR(f.sun.direction.y, -1.0f, 1e-5f);  // pitched 90 degrees: shining straight down

    // Inactive objects and disabled renderers stay out.
    ASSERT_EQ(f.instances.size(), 2u);
    const MeshInstance& crate = f.instances[0].mesh == meshId(MeshKind::Wedge) ? f.instances[0] : f.instances[1];
    const MeshInstance& wheel = f.instances[0].mesh == meshId(MeshKind::Wedge) ? f.instances[1] : f.instances[0];
    EXPECT_EQ(crate.color, Color(1, 0, 0));
    EXPECT_FALSE(crate.lit);
    EXPECT_EQ(crate.layer, 2);
    EXPECT_EQ(wheel.mesh, meshId(MeshKind::Cylinder));
    // Element 12 is the x translation of the matrix. The wheel's local x of 1 is doubled by the
    // crate's x scale of 2.
    EXPECT_NEAR(wheel.world.m[12], 2.0f, 1e-5f);  // child placed through the parent's scale

    // Switching things off at run time takes them out of the next frame.
    world.find("Crate/Wheel")->setActive(false);
    world.find("Crate")->getComponent<MeshRenderer>()->setEnabled(false);
    world.find("Mirror Camera")->getComponent<Camera>()->setEnabled(false);
    f = module.buildFrame(world, 800, 600);
    EXPECT_TRUE(f.instances.empty());
    EXPECT_EQ(f.cameras.size(), 1u);
    world.destroy(world.find("Main Camera"));
    // A step runs between destroy() and the check, so the object only has to be gone by the next
    // frame. The mirror camera is already off, so no camera remains.
    world.step(1.0f / 60);
    EXPECT_TRUE(module.buildFrame(world, 800, 600).cameras.empty());
}

TEST_F(RenderScene, ScreenPointsAndRaysAgree) {
    GameObject* o = world.createObject("Cam");
    Camera* cam = o->addComponent<Camera>();
    o->transform().setPosition({3, 4, -10});
    // A turned and shifted camera on half the screen, so swapped axes or a missing viewport offset
    // cannot cancel out.
    o->transform().setRotation(Quat::euler(20, -35, 5));
    cam->viewportPosition = {0.5f, 0};
    cam->viewportSize = {0.5f, 1};

    Ray centre = cam->viewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(distance(centre.direction, o->transform().forward()), 0, 1e-4f);
    // Rays start on the near plane and not at the camera itself, so the distance to the camera
    // equals nearClip for the centre ray.
    EXPECT_NEAR(distance(centre.origin, o->transform().position()), cam->nearClip, 1e-3f);

    const Vec3 points[] = {{0, 0, 0}, {5, -2, 8}, {-4, 6, 30}, {3, 4, -5}};
    for (Vec3 p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        Vec3 s = cam->worldToScreenPoint(p);
        // The z of a screen point is the depth along the camera's forward axis, not the straight
        // distance to the point.
        EXPECT_NEAR(s.z, dot(p - o->transform().position(), o->transform().forward()), 1e-3f);
        Ray ray = cam->screenPointToRay({s.x, s.y});
        Vec3 toPoint = p - ray.origin;
        // Projects the point onto the ray and compares the nearest place with the point itself.
        // They match only if worldToScreenPoint() and screenPointToRay() undo each other.
        EXPECT_NEAR(distance(ray.point(dot(toPoint, ray.direction)), p), 0, 2e-3f);
    }
    // The right half of an 800 x 600 screen: its left edge is pixel 400, bottom-left origin.
    Vec3 edge = cam->worldToScreenPoint(cam->viewportPointToRay({0, 1}).point(50));
    EXPECT_NEAR(edge.x, 400, 0.05f);
    EXPECT_NEAR(edge.y, 600, 0.05f);
}

TEST_F(RenderScene, MainCameraPrefersTheTagThenTheLowestDepth) {
    Camera* a = world.createObject("A")->addComponent<Camera>();
    Camera* b = world.createObject("B")->addComponent<Camera>();
    a->depth = 3;
    b->depth = 1;
    // Without a tag the lower depth wins, so B with 1 comes before A with 3.
    EXPECT_EQ(Camera::main(), b);
    a->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // Disabling the tagged camera must bring back the choice by depth, so the tag counts only
    // while the camera is enabled.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
}

TEST_F(RenderScene, HeadlessScreenshotRequestFailsWithAReason) {
    // There is no window to read pixels from, so the request has to fail at its frame with an
    // error naming the path, and must not stay pending for later frames.
    world.addModule<RenderModule>(nullptr)->screenshotAtFrame("/tmp/never.png", 1);
    Log::Capture log;
    world.step(1.0f / 60);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/tmp/never.png")) << log.dump();
    EXPECT_FALSE(world.module<RenderModule>()->screenshotPending());
    // Measuring text works without a window as well.
    EXPECT_NE(world.module<RenderModule>()->measureText("km/h", {}).x, 0);
}

TEST_F(RenderGl, WorldRendersThroughTheModuleAndSavesTheRequestedFrame) {
    Time::reset();
    World world;
    SceneLoadResult r = SceneLoader::loadText(world, kScene, "render.json");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Leaves a single camera, so the sampled pixels come from that view alone.
    world.find("Mirror Camera")->setActive(false);
    // With the crate's x scale back at 1, the wheel sits at world x 1 instead of 2.
    world.find("Crate")->transform().setLocalScale({1, 1, 1});
    RenderModule* module = world.addModule<RenderModule>(window_);
    ASSERT_EQ(module->init(), "");
    int overlayCalls = 0;
    // The source is called once per rendered frame with the drawable size. Its square covers x 290
    // to 310 and y 210 to 230 in the 320 x 240 window, so the sample at (300, 220) hits its
    // centre.
    module->addOverlaySource([&](std::vector<OverlayItem>& out, int w, int h) {
        ++overlayCalls;
        OverlayItem item;
        item.rect = {float(w) - 30, float(h) - 30, 20, 20};
        item.color = Color::rgb8(255, 255, 0);
        out.push_back(item);
    });
    std::string shot = (std::filesystem::path(TRUCKGAME_BINARY_DIR) / "render-test" / "module.png").string();
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    // A picture left by an earlier run would make the check after two frames fail.
    std::filesystem::remove(shot);
    module->screenshotAtFrame(shot, 3);
    for (int i = 0; i < 2; ++i) world.step(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(shot));
    // Changed between frames 2 and 3, so the picture shows which frame was saved: the wheel would
    // be visible in an earlier one.
    world.find("Crate/Wheel")->setActive(false);  // only the frame asked for is saved
    world.step(1.0f / 60);
    EXPECT_EQ(module->framesRendered(), 3);
    EXPECT_EQ(overlayCalls, 3);
    ASSERT_EQ(module->lastScreenshotError(), "");
    Image img;
    ASSERT_EQ(img.loadFile(shot), "");
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(pixelNear(img, kWidth / 2, kHeight / 2 + 20, 255, 0, 0));  // wedge, unlit red
    EXPECT_TRUE(pixelNear(img, 5, 5, 0x10, 0x20, 0x30));                    // solid clear colour
    EXPECT_TRUE(pixelNear(img, kWidth - 20, kHeight - 20, 255, 255, 0));    // overlay from the source
    // The wheel's centre, at x = 1 and 5 units away, would land near column 160 + 257 / 5 = 211,
    // so this pixel would hit the wheel if it had been drawn.
    EXPECT_TRUE(pixelNear(img, 220, kHeight / 2, 0x10, 0x20, 0x30));            // wheel hidden before frame 3
}
