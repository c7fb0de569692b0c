#include <gtest/gtest.h>

#include "cameras/CamaraSettings.h"
#include "cameras/CameraClearance.h"
#include "cameras/CameraRigFollow.h"
#include "cameras/CameraTouchMovementControl.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "state/StaticVAriables.h"

using namespace eng;

namespace {

using View = eCAMARA_TYPE;

// A truck with the six tagged camera points, the rig, pivot and camera above it,
// the cockpit overlay and the driving controls' canvas.
class CameraModesTest : public ::testing::Test {
protected:
    CameraModesTest() {
        Time::reset();
        input = world.addModule<InputModule>();
        world.addModule<PhysicsModule>();
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
        truck = world.createObject("Truck");
        truck->setTag("Player");
        vc = truck->addComponent<VehicleController>();
        float x = 1;
        for (const char* tag : {"gFPS", "gTPS", "TopViewCamera", "PPC", "RVC", "gMirror"}) {
            GameObject* p = world.createObject(tag, truck);
            p->setTag(tag);
            p->transform().setLocalPosition({x, x * 2, -x});
            p->transform().setLocalEulerAngles({x * 5, x * 10, 0});
            points[tag] = p;
            x += 1;
        }
        rig = world.createObject("Rig");
        rig->addComponent<CameraRigFollow>();
        pivot = world.createObject("Pivot", rig);
        pivot->addComponent<CameraTouchMovementControl>();
        world.createObject("Camera", pivot);
        overlay = world.createObject("Overlay")->addComponent<UiImage>();
        controls = world.createObject("Controls");
        controls->addComponent<Canvas>();

        GameObject* holder = world.createObject("CameraSettings");
        holder->setActive(false);
        settings = holder->addComponent<CamaraSettings>();
        settings->gPivot = pivot;
        settings->gParentCAm = rig;
        settings->CockpitView = overlay;
        settings->go_CarControls = controls;
        holder->setActive(true);
    }
    ~CameraModesTest() override { Time::reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0f / 60);
    }
    // Which point the pivot sits on, by tag; "" for none.
    std::string pivotOn() {
        for (auto& [tag, p] : points)
            if (distance(pivot->transform().localPosition(), p->transform().localPosition()) < 1e-4f) return tag;
        return "";
    }
    int controlsOrder() { return controls->getComponent<Canvas>()->sortingOrder; }

    World world;
    InputModule* input = nullptr;
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
    std::map<std::string, GameObject*> points;
    GameObject* rig = nullptr;
    GameObject* pivot = nullptr;
    UiImage* overlay = nullptr;
    GameObject* controls = nullptr;
    CamaraSettings* settings = nullptr;
};

TEST_F(CameraModesTest, LevelStartsInThirdPersonAndTheToggleGivesTheCockpitLook) {
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit) << "on creation";
    frames(2);
    EXPECT_EQ(StaticVAriables::mCamaraState, View::ThirdPerson);
    EXPECT_EQ(pivotOn(), "gTPS");
    EXPECT_FALSE(points["gMirror"]->activeSelf());
    EXPECT_FALSE(overlay->enabled());
    EXPECT_FALSE(pivot->getComponent<CameraTouchMovementControl>()->enabled()) << "outside look stops the orbit";
    EXPECT_EQ(controlsOrder(), -1);

    settings->ChangeCamaraFunction();
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit);
    EXPECT_EQ(pivotOn(), "gFPS");
    EXPECT_TRUE(points["gMirror"]->activeSelf());
    EXPECT_TRUE(overlay->enabled());
    EXPECT_EQ(controlsOrder(), 1) << "controls above the cockpit overlay";
    EXPECT_TRUE(rig->getComponent<CameraRigFollow>()->rigid);

    // Paused or on a result page the toggle does nothing.
    for (eGAME_STATE s : {eGAME_STATE::Pause, eGAME_STATE::LevelComplete, eGAME_STATE::None}) {
        StaticVAriables::mGameState = s;
        settings->ChangeCamaraFunction();
        EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit);
    }
}

TEST_F(CameraModesTest, ReverseAndDriveActOnTheViewInForce) {
    frames(2);
    // Third person: reverse looks back, drive comes back.
    settings->ReverseCamara();
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Reverse);
    EXPECT_EQ(pivotOn(), "RVC");
    settings->Resetcamaraposfordirve();
    EXPECT_EQ(StaticVAriables::mCamaraState, View::ThirdPerson);
    EXPECT_EQ(pivotOn(), "gTPS");
    settings->Resetcamaraposfordirve();
    EXPECT_EQ(pivotOn(), "gTPS") << "drive while driving leaves the view alone";

    // Cockpit: reversing stays in the cab.
    settings->ChangeCamaraFunction();
    settings->ReverseCamara();
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit);
    EXPECT_EQ(pivotOn(), "gFPS");
    settings->Resetcamaraposfordirve();
    EXPECT_EQ(pivotOn(), "gFPS");

    // The cycle moves the pivot but not the view type: in force is still Cockpit.
    settings->ChangeCameraAngle();  // 2: cockpit
    settings->ChangeCameraAngle();  // 3: top
    EXPECT_EQ(pivotOn(), "TopViewCamera");
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit);
    settings->ReverseCamara();
    EXPECT_EQ(pivotOn(), "TopViewCamera");
    settings->ChangeCameraAngle();  // 1: third person
    EXPECT_EQ(pivotOn(), "gTPS");
}

TEST_F(CameraModesTest, TheGearTurnsTheCameraRoundWhateverChangedIt) {
    frames(2);
    vc->setGear(1);  // as the R key or a gamepad does
    frames(1);
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Reverse);
    EXPECT_EQ(pivotOn(), "RVC");
    vc->setGear(0);
    frames(1);
    EXPECT_EQ(StaticVAriables::mCamaraState, View::ThirdPerson);
}

TEST_F(CameraModesTest, PassengerEntryLocksTheTruckAndComesBackToTheViewInUse) {
    frames(2);
    for (View before : {View::ThirdPerson, View::Cockpit}) {
        if (StaticVAriables::mCamaraState != before) settings->ChangeCamaraFunction();
        const std::string point = pivotOn();
        settings->PAssengerEntryCamara();
        EXPECT_EQ(StaticVAriables::mCamaraState, View::Parking);
        EXPECT_TRUE(points["PPC"]->activeSelf());
        EXPECT_EQ(pivotOn(), "PPC");
        EXPECT_FALSE(vc->controlEnabled);
        EXPECT_FALSE(controls->activeSelf());
        settings->ResetCAmarapos();
        EXPECT_EQ(StaticVAriables::mCamaraState, before);
        EXPECT_EQ(pivotOn(), point);
        EXPECT_TRUE(vc->controlEnabled);
        EXPECT_TRUE(controls->activeSelf());
        EXPECT_FALSE(points["PPC"]->activeSelf());
    }

    // A toggle during the entry view keeps the pivot where it is and remembers Parking.
    settings->PAssengerEntryCamara();
    settings->ChangeCamaraFunction();
    EXPECT_EQ(pivotOn(), "PPC");
    EXPECT_EQ(settings->rememberedView(), View::Parking);

    // Outside play the reset leaves the view the opposite of the remembered one, pivot unmoved.
    StaticVAriables::mGameState = eGAME_STATE::Pause;
    settings->ResetCAmarapos();
    EXPECT_EQ(StaticVAriables::mCamaraState, View::Cockpit);
    EXPECT_EQ(pivotOn(), "PPC");
}

TEST_F(CameraModesTest, OrbitTurnsOnlyForDragsInTheMiddleHalf) {
    auto* orbit = pivot->getComponent<CameraTouchMovementControl>();
    frames(1);  // the band is set on the first frame
    ASSERT_FLOAT_EQ(orbit->leftLimit(), 320);
    ASSERT_FLOAT_EQ(orbit->rightLimit(), 960);
    StaticVAriables::mGameState = eGAME_STATE::None;  // keep the first-frame toggle from stopping the orbit
    pivot->transform().setEulerAngles({30, 0, 0});
    auto drag = [&](std::vector<Vec2> path) {
        for (Vec2 p : path) {
            ScriptedFrame f;
            f.touches.push_back({0, p});
            input->script().push(f);
            frames(1);
        }
        input->script().push(ScriptedFrame{});
        frames(1);
    };
    // Begins in the left quarter and slides into the band: never a drag.
    drag({{200, 300}, {400, 300}, {600, 300}});
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 0, 1e-3f);

    // A drag to the right turns the view right; it keeps coasting after release.
    drag({{500, 300}, {560, 300}, {620, 300}});
    const float turned = pivot->transform().eulerAngles().y;
    EXPECT_GT(turned, 5);
    frames(10);
    EXPECT_GT(pivot->transform().eulerAngles().y, turned);

    // Dragging far up or down stops at the tilt limits.
    drag({{640, 100}, {640, 700}, {640, 1300}});
    frames(60);
    EXPECT_NEAR(pivot->transform().eulerAngles().x, 10, 0.01f);
    drag({{640, 700}, {640, 100}, {640, -500}});
    frames(60);
    EXPECT_NEAR(pivot->transform().eulerAngles().x, 80, 0.01f);
    EXPECT_NEAR(pivot->transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(CameraModesTest, ChaseCameraComesInFrontOfAWallAndFadesATreeCrown) {
    frames(2);
    GameObject* cam = pivot->children().front();
    auto* clearance = cam->addComponent<CameraClearance>();
    frames(2);
    const Vec3 pivotAt = pivot->transform().position();
    EXPECT_LT(distance(cam->transform().position(), pivotAt), 1e-3f) << "nothing in the way";

    // A wall half-way between truck and camera.
    const Vec3 focus = truck->transform().position() + Vec3{0, clearance->focusHeight, 0};
    GameObject* wall = world.createObject("Wall");
    wall->transform().setPosition(lerp(focus, pivotAt, 0.5f));
    wall->addComponent<BoxCollider>()->size = {20, 20, 0.5f};
    wall->transform().lookAt(focus);
    frames(2);
    EXPECT_LT(distance(cam->transform().position(), focus), distance(wall->transform().position(), focus));
    world.destroy(wall);
    frames(240);
    EXPECT_LT(distance(cam->transform().position(), pivotAt), 0.05f) << "eased back out";

    // A crown with no collider in the line of sight is faded, and restored when clear.
    GameObject* crown = world.createObject("Crown");
    crown->transform().setPosition(lerp(focus, pivotAt, 0.4f));
    crown->transform().setLocalScale({3, 3, 3});
    auto* mesh = crown->addComponent<MeshRenderer>();
    frames(1);
    EXPECT_LT(mesh->color.a, 0.5f);
    crown->transform().setPosition({100, 0, 100});
    frames(1);
    EXPECT_FLOAT_EQ(mesh->color.a, 1);
}

}  // namespace
