/*
 * Forwards the level run's reads, writes and calls to the classes that own them, so callers need
 * only this one header. Value links go straight to the owner's static field, except the level and
 * truck numbers, which are kept in a local struct. The links to the crane, page switcher, intro
 * camera and truck controller look their target up at every call; when it is absent they log the
 * skipped step and return normally.
 */
#include "levels/LevelRunLinks.h"

#include <string>

#include "cameras/StartCam.h"
#include "crane/MoveCrane.h"
#include "ingame_ui/LevelFailPage.h"
#include "ingame_ui/PausePage.h"
#include "menu/ServicesLinks.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/VehicleController.h"

namespace {

// Values whose owners (level selection, showroom) have not landed yet;
// each moves into its owner's static field.
struct PendingStatics {
    // A run that sets neither value gets level 1 and truck 0.
    int32_t currentLevel = 1;
    int32_t currentTruck = 0;
};

PendingStatics& pending() {
    // One instance shared by the four level and truck accessors; being local to the function, it
    // is ready whenever it is first asked for.
    static PendingStatics s;
    return s;
}

// Logged as information, not as an error, because an absent owner is tolerated. For example,
// "StartCam" and "MoveCam" give "---- StartCam not present: MoveCam skipped".
void skipped(const char* owner, const char* step) {
    eng::Log::info(std::string("---- ") + owner + " not present: " + step + " skipped");
}

// A null truck gives null, so callers treat a missing truck and a truck without a controller in
// the same branch.
eng::VehicleController* truckController(eng::GameObject* truck) {
    return truck ? truck->getComponentInChildren<eng::VehicleController>(true) : nullptr;
}

}  // namespace

int32_t LevelRunLinks::currentLevel() { return pending().currentLevel; }
void LevelRunLinks::setCurrentLevel(int32_t level) { pending().currentLevel = level; }
int32_t LevelRunLinks::currentTruck() { return pending().currentTruck; }
void LevelRunLinks::setCurrentTruck(int32_t truck) { pending().currentTruck = truck; }

// The counters are static and can be set before a crane exists, while craneChangeGoods needs a
// live instance.
int32_t LevelRunLinks::totalGoodsCount() { return MoveCrane::TotalGoodsCount; }
void LevelRunLinks::setTotalGoodsCount(int32_t count) { MoveCrane::TotalGoodsCount = count; }
int32_t LevelRunLinks::goodsIndex() { return MoveCrane::goodsIndex; }
void LevelRunLinks::setGoodsIndex(int32_t index) { MoveCrane::goodsIndex = index; }
void LevelRunLinks::craneChangeGoods() {
    if (MoveCrane* crane = MoveCrane::Obj.get())
        crane->ChangeGoods();
    else
        skipped("MoveCrane", "ChangeGoods");
}

// Being static, these flags keep their value until the next write, so one raised in a level stays
// raised unless something clears it.
bool LevelRunLinks::isTimeUP() { return LevelFailPage::isTimeUP; }
void LevelRunLinks::setTimeUP(bool value) { LevelFailPage::isTimeUP = value; }
bool LevelRunLinks::isOutOfFuel() { return LevelFailPage::isoutofFuel; }
void LevelRunLinks::setOutOfFuel(bool value) { LevelFailPage::isoutofFuel = value; }
bool LevelRunLinks::isGoodsFallDown() { return LevelFailPage::isGoodsFallDown; }
void LevelRunLinks::setGoodsFallDown(bool value) { LevelFailPage::isGoodsFallDown = value; }
bool LevelRunLinks::isGamePaused() { return PausePage::isGamePaused; }
void LevelRunLinks::setGamePaused(bool value) { PausePage::isGamePaused = value; }

// While UIManager::Obj is empty, this and the show links below open no page; the log line is the
// only sign, since nothing is returned.
void LevelRunLinks::showTask() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowTask();
    else
        skipped("UIManager", "ShowTask");
}
void LevelRunLinks::showResume() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowResume();
    else
        skipped("UIManager", "ShowResume");
}
void LevelRunLinks::showPause() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowPause();
    else
        skipped("UIManager", "ShowPause");
}
void LevelRunLinks::showLevelComplete() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowLevelComplete();
    else
        skipped("UIManager", "ShowLevelComplete");
}
void LevelRunLinks::showLevelFail() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowLevelFail();
    else
        skipped("UIManager", "ShowLevelFail");
}
void LevelRunLinks::showInstructions() {
    if (UIManager* ui = UIManager::Obj.get())
        ui->ShowInstructions();
    else
        skipped("UIManager", "ShowInstructions");
}

void LevelRunLinks::reportInGamePage() { ServicesLinks::reportPage("InGame", 1, 0); }
void LevelRunLinks::startIntroCamera() {
    if (StartCam* cam = StartCam::Obj.get())
        cam->MoveCam();
    else
        skipped("StartCam", "MoveCam");
}

// The result is a snapshot of non-owning pointers: movers added later are not in it, and it is
// empty when there are none.
std::vector<eng::Component*> LevelRunLinks::pathMoversUnder(eng::GameObject& root) {
    std::vector<eng::Component*> out;
    for (eng::PathMover* mover : root.getComponentsInChildren<eng::PathMover>()) out.push_back(mover);
    return out;
}
// The cast recovers the type that pathMoversUnder widened; a component of another type is ignored
// without a log line.
void LevelRunLinks::pausePathMover(eng::Component& mover) {
    if (auto* m = dynamic_cast<eng::PathMover*>(&mover)) m->pause();
}
void LevelRunLinks::resumePathMover(eng::Component& mover) {
    if (auto* m = dynamic_cast<eng::PathMover*>(&mover)) m->resume();
}


void LevelRunLinks::vehicleNextView(eng::GameObject* truck) {
    if (eng::VehicleController* vc = truckController(truck))
        vc->nextView();
    else
        skipped("VehicleController", "next camera view");
}
// The mode is overwritten, so passing false selects the wheel rather than restoring whatever was
// set before.
void LevelRunLinks::vehicleSteeringButtons(eng::GameObject* truck, bool buttons) {
    // One mode at a time, so choosing buttons or wheel also ends tilt steering.
    if (eng::VehicleController* vc = truckController(truck))
        vc->steeringMode = buttons ? eng::SteeringMode::Buttons : eng::SteeringMode::SteeringWheel;
    else
        skipped("VehicleController", "steering mode");
}
