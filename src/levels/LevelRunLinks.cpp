#include "levels/LevelRunLinks.h"

#include <string>

#include "platform/app/Log.h"

namespace {

// Values whose owners (level selection, showroom, crane, result and pause
// pages) have not landed yet; each moves into its owner's static field.
struct PendingStatics {
    int32_t currentLevel = 1;
    int32_t currentTruck = 0;
    int32_t totalGoodsCount = 0;
    int32_t goodsIndex = 0;
    bool isTimeUP = false;
    bool isoutofFuel = false;
    bool isGoodsFallDown = false;
    bool isGamePaused = false;
};

PendingStatics& pending() {
    static PendingStatics s;
    return s;
}

void skipped(const char* owner, const char* step) {
    eng::Log::info(std::string("---- ") + owner + " not present: " + step + " skipped");
}

}  // namespace

int32_t LevelRunLinks::currentLevel() { return pending().currentLevel; }
void LevelRunLinks::setCurrentLevel(int32_t level) { pending().currentLevel = level; }
int32_t LevelRunLinks::currentTruck() { return pending().currentTruck; }
void LevelRunLinks::setCurrentTruck(int32_t truck) { pending().currentTruck = truck; }

int32_t LevelRunLinks::totalGoodsCount() { return pending().totalGoodsCount; }
void LevelRunLinks::setTotalGoodsCount(int32_t count) { pending().totalGoodsCount = count; }
int32_t LevelRunLinks::goodsIndex() { return pending().goodsIndex; }
void LevelRunLinks::setGoodsIndex(int32_t index) { pending().goodsIndex = index; }
void LevelRunLinks::craneChangeGoods() { skipped("MoveCrane", "ChangeGoods"); }

bool LevelRunLinks::isTimeUP() { return pending().isTimeUP; }
void LevelRunLinks::setTimeUP(bool value) { pending().isTimeUP = value; }
bool LevelRunLinks::isOutOfFuel() { return pending().isoutofFuel; }
void LevelRunLinks::setOutOfFuel(bool value) { pending().isoutofFuel = value; }
bool LevelRunLinks::isGoodsFallDown() { return pending().isGoodsFallDown; }
void LevelRunLinks::setGoodsFallDown(bool value) { pending().isGoodsFallDown = value; }
bool LevelRunLinks::isGamePaused() { return pending().isGamePaused; }
void LevelRunLinks::setGamePaused(bool value) { pending().isGamePaused = value; }

void LevelRunLinks::showTask() { skipped("UIManager", "ShowTask"); }
void LevelRunLinks::showResume() { skipped("UIManager", "ShowResume"); }
void LevelRunLinks::showPause() { skipped("UIManager", "ShowPause"); }
void LevelRunLinks::showLevelComplete() { skipped("UIManager", "ShowLevelComplete"); }
void LevelRunLinks::showLevelFail() { skipped("UIManager", "ShowLevelFail"); }
void LevelRunLinks::showInstructions() { skipped("UIManager", "ShowInstructions"); }

void LevelRunLinks::reportInGamePage() { skipped("AdManager", "RunActions InGame"); }
void LevelRunLinks::startIntroCamera() { skipped("StartCam", "MoveCam"); }

std::vector<eng::Component*> LevelRunLinks::pathMoversUnder(eng::GameObject&) { return {}; }
void LevelRunLinks::pausePathMover(eng::Component&) {}
void LevelRunLinks::resumePathMover(eng::Component&) {}

void LevelRunLinks::showText(eng::GameObject*, const std::string&) {}
void LevelRunLinks::showFill(eng::GameObject*, float) {}

void LevelRunLinks::vehicleNextView(eng::GameObject*) { skipped("VehicleController", "next camera view"); }
void LevelRunLinks::vehicleSteeringButtons(eng::GameObject*, bool) { skipped("VehicleController", "steering mode"); }
