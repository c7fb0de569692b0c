#pragma once
// The level run's links to classes that other parts of the game own (level and
// truck choice, crane, result and pause pages, page switcher, services hub,
// intro camera, AI path movers). Each link names its owner. Until that class
// exists, a value link keeps the value here and a call link behaves as for an
// absent optional object: it logs that the step was skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

class LevelRunLinks {
public:
    LevelRunLinks() = delete;

    // SelectlevelPage::CurrentLevel (1-based) and UpgradePage::CurrentTruck.
    static int32_t currentLevel();
    static void setCurrentLevel(int32_t level);
    static int32_t currentTruck();
    static void setCurrentTruck(int32_t truck);

    // MoveCrane::TotalGoodsCount, MoveCrane::goodsIndex, MoveCrane instance ChangeGoods().
    static int32_t totalGoodsCount();
    static void setTotalGoodsCount(int32_t count);
    static int32_t goodsIndex();
    static void setGoodsIndex(int32_t index);
    static void craneChangeGoods();

    // LevelFailPage::isTimeUP, isoutofFuel, isGoodsFallDown; PausePage::isGamePaused.
    static bool isTimeUP();
    static void setTimeUP(bool value);
    static bool isOutOfFuel();
    static void setOutOfFuel(bool value);
    static bool isGoodsFallDown();
    static void setGoodsFallDown(bool value);
    static bool isGamePaused();
    static void setGamePaused(bool value);

    // UIManager::Obj operations.
    static void showTask();
    static void showResume();
    static void showPause();
    static void showLevelComplete();
    static void showLevelFail();
    static void showInstructions();

    // AdManager instance RunActions(PageType::InGame, 1, 0), through the pages' services link.
    static void reportInGamePage();
    // StartCam instance MoveCam().
    static void startIntroCamera();

    // The vehicle controller on the player's truck: next camera view, and the
    // on-screen steering mode (buttons or wheel; tilt off either way).
    static void vehicleNextView(eng::GameObject* truck);
    static void vehicleSteeringButtons(eng::GameObject* truck, bool buttons);

    // The waypoint path movers under an object, and pausing or resuming one.
    static std::vector<eng::Component*> pathMoversUnder(eng::GameObject& root);
    static void pausePathMover(eng::Component& mover);
    static void resumePathMover(eng::Component& mover);
};
