#include "levels/IngameUI.h"

#include "levels/LevelManagerScript.h"
#include "levels/LevelRunLinks.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"

namespace {

eng::GameObject* playerTruck() {
    LevelManagerScript* levels = LevelManagerScript::Instance.get();
    return levels ? levels->_goPlayerCar.get() : nullptr;
}

}  // namespace

void IngameUI::awake() { Obj = this; }

void IngameUI::OpenPage() { gameObject().setActive(true); }

void IngameUI::ClosePage() { gameObject().setActive(false); }

void IngameUI::OnPauseClick() { LevelRunLinks::showPause(); }

void IngameUI::ChangeCam() { LevelRunLinks::vehicleNextView(playerTruck()); }

void IngameUI::ChangeSteering() {
    LevelRunLinks::vehicleSteeringButtons(playerTruck(), steeringButtonsNext_);
    steeringButtonsNext_ = !steeringButtonsNext_;
}

void IngameUI::OncompleteClick() {
    eng::Log::info("Code OnGo to levelcomplete or fail Click");
    LevelRunLinks::showLevelComplete();
}

void IngameUI::OnfailClick() {
    eng::Log::info("Code OnGo to ShowLevelFail or fail Click");
    LevelRunLinks::showResume();
}

void IngameUI::LevelCom() { LevelRunLinks::showLevelComplete(); }

void IngameUI::LevelFail() { LevelRunLinks::showLevelFail(); }

void IngameUI::PreLevelFial() { LevelRunLinks::showResume(); }

ENG_COMPONENT(IngameUI) {
    r.method("OpenPage", &IngameUI::OpenPage)
        .method("ClosePage", &IngameUI::ClosePage)
        .method("OnPauseClick", &IngameUI::OnPauseClick)
        .method("ChangeCam", &IngameUI::ChangeCam)
        .method("ChangeSteering", &IngameUI::ChangeSteering)
        .method("OncompleteClick", &IngameUI::OncompleteClick)
        .method("OnfailClick", &IngameUI::OnfailClick)
        .method("LevelCom", &IngameUI::LevelCom)
        .method("LevelFail", &IngameUI::LevelFail)
        .method("PreLevelFial", &IngameUI::PreLevelFial);
}
