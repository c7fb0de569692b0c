/*
 * Runs a truck with a real VehicleController on stepped physics and checks that fuel drops as a
 * result of stepping alone, since nothing here calls the fuel rule directly. dressTruck has to be
 * set before buildLevel, which copies the dressed template into the player's truck. FuelAmount is
 * static, so each phase starts from what the phase before it left.
 */
#include "LevelFixture.h"

#include "ingame_ui/LevelFailPage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace {

// The level manager's truck burns fuel in its own physics step.
TEST_F(LevelTest, PlayerTruckUsesFuelInItsPhysicsStep) {
    world.addModule<eng::PhysicsModule>();
    eng::GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<eng::BoxCollider>()->size = {200, 1, 200};
    dressTruck = [](eng::GameObject& truck) {
        truck.addComponent<eng::Rigidbody>()->mass = 7500;
        truck.addComponent<eng::BoxCollider>()->size = {2.4f, 1.5f, 7};
        truck.addComponent<eng::VehicleController>();
    };
    addLevelRun();
    LevelManagerScript* lm = buildLevel(2, {objective(eLEVEL_TYPE::Parking, 1, 500)});
    startPos->transform().setPosition({0, 1.5f, 0});
    lm->_goPlayerCar->transform().setPosition({0, 1.5f, 0});
    auto* truck = lm->_goPlayerCar->getComponent<eng::VehicleController>();
    ASSERT_NE(truck, nullptr);
    const float dt = 0.02f;  // one physics step per frame

    frames(50, dt);
    EXPECT_FALSE(truck->gameStarted);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 100);

    truck->input.throttle = 1;
    frames(50, dt);
    EXPECT_TRUE(truck->gameStarted);
    // Fifty driven steps at 0.04 take 2 units, and the 98 left is the base for the idle phase,
    // where 80 steps at 0.005 take 0.4 more.
    EXPECT_NEAR(IngameManager::FuelAmount, 100 - 50 * 0.04f, 1e-3);

    // A locked truck idles, whatever the pedal says.
    truck->controlEnabled = false;
    frames(80, dt);
    EXPECT_NEAR(IngameManager::FuelAmount, 98 - 80 * 0.005f, 1e-3);
    EXPECT_NEAR(IngameManager::Instance->FuelBar->fillAmount, IngameManager::FuelAmount / 100, 1e-5);

    // The flag alone stops the burn, even with about 97.6 units still in the tank.
    IngameManager::isoutofFuel = true;
    const float left = IngameManager::FuelAmount;
    frames(20, dt);
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, left);
}

}  // namespace
