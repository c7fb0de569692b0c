/*
 * Checks that calls on the level manager and the in-game page reach what they control: path movers
 * under the level root and the player truck's controller. Each test builds the level first,
 * because the truck and the root exist only after buildLevel. The game state is a static that the
 * test changes before it calls AIcarStateChange, which then stops or restarts the movers.
 */
#include "LevelFixture.h"

#include "levels/IngameUI.h"
#include "state/SteeringChoice.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/VehicleController.h"

namespace {

TEST_F(LevelTest, AiCarsUnderTheLevelRootFollowTheGameState) {
    LevelManagerScript* lm = buildLevel(1, {objective(eLEVEL_TYPE::Parking, 1, 100)});
    // The parent is what makes this car the level's own. Both cars get the same path and both are
    // started, so a difference in how they react can only come from the parent.
    eng::GameObject* car = world.createObject("AiCar", levelRoot);
    eng::GameObject* sceneCar = world.createObject("SceneCar");  // not the level's
    std::vector<eng::Handle<eng::GameObject>> path = {world.createObject("W0"), world.createObject("W1")};
    path[1]->transform().setPosition({0, 0, 50});
    auto* mover = car->addComponent<eng::PathMover>();
    auto* elsewhere = sceneCar->addComponent<eng::PathMover>();
    mover->waypoints = elsewhere->waypoints = path;
    mover->startMoving();
    elsewhere->startMoving();
    ASSERT_TRUE(mover->moving());

    StaticVAriables::mGameState = eGAME_STATE::Instruction;
    lm->AIcarStateChange();
    EXPECT_FALSE(mover->moving());
    ASSERT_EQ(lm->ChildObj.size(), 1u);
    EXPECT_EQ(lm->ChildObj[0].get(), mover);
    EXPECT_TRUE(elsewhere->moving());
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    lm->AIcarStateChange();
    EXPECT_TRUE(mover->moving());
}

TEST_F(LevelTest, InGamePageCyclesAndKeepsTheSteeringModeAndSwitchesViews) {
    // The camera points are children of the template and are added before the manager copies it,
    // so the player's truck has views of its own. Two points are enough for ChangeCam to have
    // another view to step to.
    dressTruck = [](eng::GameObject& truck) {
        auto* vc = truck.addComponent<eng::VehicleController>();
        vc->cameraPoints = {truck.world().createObject("CamBehind", &truck), truck.world().createObject("CamCab", &truck)};
    };
    LevelManagerScript* lm = buildLevel(1, {objective(eLEVEL_TYPE::Parking, 1, 100)});
    eng::GameObject* page = world.createObject("IngamePage");
    auto* ui = page->addComponent<IngameUI>();
    EXPECT_EQ(IngameUI::Obj.get(), ui);
    auto* truck = lm->_goPlayerCar->getComponent<eng::VehicleController>();
    ASSERT_NE(truck, nullptr);

    // Wheel, buttons, tilt and round again; each choice is saved for the next level.
    truck->steeringMode = eng::SteeringMode::SteeringWheel;
    // Starting from the wheel, three changes visit the other two modes and return to it, which
    // also covers the wrap at the end.
    for (eng::SteeringMode want : {eng::SteeringMode::Buttons, eng::SteeringMode::Tilt, eng::SteeringMode::SteeringWheel}) {
        ui->ChangeSteering();
        EXPECT_EQ(truck->steeringMode, want);
        EXPECT_EQ(SteeringChoice::saved(), int(want));
    }

    // Without the driving camera's settings in the scene the truck's own views step on.
    const int view = truck->currentView();
    ui->ChangeCam();
    EXPECT_NE(truck->currentView(), view);

    ui->ClosePage();
    EXPECT_FALSE(page->activeSelf());
    ui->OpenPage();
    EXPECT_TRUE(page->activeSelf());
}

}  // namespace
