/*
 * Passes the in-level page's button presses on to whatever carries them out: UIManager for pages,
 * the scene's camera settings or the truck's controller for the view, and SteeringChoice for
 * steering. The truck is looked up through LevelManagerScript on each press, so no pointer to it
 * is kept between presses.
 */
#include "levels/IngameUI.h"

#include "cameras/CamaraSettings.h"
#include "levels/LevelManagerScript.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/VehicleController.h"
#include "state/SteeringChoice.h"
#include "state/WhenPresent.h"

namespace {

// Gives null when the level manager, the truck or its controller is absent; callers pass the
// result through whenPresent for that reason.
eng::VehicleController* truckController() {
    LevelManagerScript* levels = LevelManagerScript::Instance.get();
    eng::GameObject* truck = levels ? levels->_goPlayerCar.get() : nullptr;
    return truck ? truck->getComponentInChildren<eng::VehicleController>(true) : nullptr;
}

}  // namespace

void IngameUI::OnPauseClick() { whenPresent(UIManager::Obj, "ShowPause", [](UIManager& ui) { ui.ShowPause(); }); }

// The driving camera's views when the scene has its camera settings; the truck's own otherwise.
void IngameUI::ChangeCam() {
    if (CamaraSettings* cameras = CamaraSettings::Instance.get()) {
        cameras->ChangeCameraAngle();
        return;
    }
    whenPresent(truckController(), "next camera view", [](eng::VehicleController& vc) { vc.nextView(); });
}

// Wheel, buttons, tilt in turn; the choice is kept for the next level.
void IngameUI::ChangeSteering() {
    whenPresent(truckController(), "steering mode", [](eng::VehicleController& vc) { SteeringChoice::next(&vc); });
}

void IngameUI::OncompleteClick() {
    eng::Log::info("Code OnGo to levelcomplete or fail Click");
    LevelCom();
}

void IngameUI::OnfailClick() {
    eng::Log::info("Code OnGo to ShowLevelFail or fail Click");
    PreLevelFial();
}

// Asks UIManager for the page directly and does not go through IngameManager::ShowLevelComplete,
// with its repeat guard and levelEnding call.
void IngameUI::LevelCom() {
    whenPresent(UIManager::Obj, "ShowLevelComplete", [](UIManager& ui) { ui.ShowLevelComplete(); });
}

void IngameUI::LevelFail() { whenPresent(UIManager::Obj, "ShowLevelFail", [](UIManager& ui) { ui.ShowLevelFail(); }); }

// Opens the page that running out of time or fuel also opens, so a continue is offered before the
// level counts as failed.
void IngameUI::PreLevelFial() { whenPresent(UIManager::Obj, "ShowResume", [](UIManager& ui) { ui.ShowResume(); }); }

ENG_COMPONENT(IngameUI) {
    r.base<Page>()
        .method("OnPauseClick", &IngameUI::OnPauseClick)
        .method("ChangeCam", &IngameUI::ChangeCam)
        .method("ChangeSteering", &IngameUI::ChangeSteering)
        .method("OncompleteClick", &IngameUI::OncompleteClick)
        .method("OnfailClick", &IngameUI::OnfailClick)
        .method("LevelCom", &IngameUI::LevelCom)
        .method("LevelFail", &IngameUI::LevelFail)
        .method("PreLevelFial", &IngameUI::PreLevelFial);
}
