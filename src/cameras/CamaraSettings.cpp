/*
 * Chooses the driving view by copying a tagged camera point's local placement onto gPivot, and
 * switches the mirror, overlay, rig mode and canvas order to suit. The current view is kept in the
 * shared StaticVAriables::mCamaraState, while _ePreviousCamarastate holds the view to return to
 * after passenger entry. ChangeCamaraFunction flips from the current state, so the value set
 * before a call decides the result. After start, lateUpdate looks up missing points again and
 * reacts to gear changes.
 */
#include "cameras/CamaraSettings.h"

#include "cameras/CameraRigFollow.h"
#include "cameras/CameraTouchMovementControl.h"
#include "levels/LevelManagerScript.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Canvas.h"
#include "state/GameEnums.h"
#include "state/StaticVAriables.h"

namespace {

const char* viewName(eCAMARA_TYPE v) {
    switch (v) {
        case eCAMARA_TYPE::None: return "None";
        case eCAMARA_TYPE::ThirdPerson: return "ThirdPerson";
        case eCAMARA_TYPE::Cockpit: return "Cockpit";
        case eCAMARA_TYPE::TopViewCamera: return "TopViewCamera";
        case eCAMARA_TYPE::FreeHand: return "FreeHand";
        case eCAMARA_TYPE::Parking: return "Parking";
        case eCAMARA_TYPE::Reverse: return "Reverse";
    }
    return "?";
}

bool inGamePlay() { return StaticVAriables::mGameState == eGAME_STATE::GamePlay; }

}  // namespace

void CamaraSettings::awake() {
    Instance = this;
    if (gPivot) Temppos = gPivot->transform().position();
    CamaraPOsition();
    // The delayed ChangeCamaraFunction call from start flips this value, so in GamePlay the first
    // view applied is third person, not the cockpit.
    StaticVAriables::mCamaraState = eCAMARA_TYPE::Cockpit;
}

void CamaraSettings::start() {
    // The truck may have been placed after this object woke up.
    if (!gTPS || !gFPS || !go_Mirror) CamaraPOsition();
    // The short delay lets start finish first. If the game is not in GamePlay when the call comes,
    // it leaves the view alone.
    invoke("ChangeCamaraFunction", 0.001f);
    if (gPivot) Temppos = gPivot->transform().localPosition();
    mscript_Vehicleref = truck();
}

// Replaces all six handles at once, so it can be repeated whenever the truck's objects have
// changed.
void CamaraSettings::CamaraPOsition() {
    eng::World& w = world();
    gFPS = w.findWithTag("gFPS");
    gTPS = w.findWithTag("gTPS");
    gTopViewCamera = w.findWithTag("TopViewCamera");
    go_Mirror = w.findWithTag("gMirror");
    gParkPos = w.findWithTag("PPC");
    gReverce = w.findWithTag("RVC");
}

// Tries the remembered controller, then the level manager's car, then the object tagged Player. It
// does not store what it finds; start and lateUpdate do that. Callers must expect null.
eng::VehicleController* CamaraSettings::truck() {
    if (mscript_Vehicleref) return mscript_Vehicleref.get();
    LevelManagerScript* lm = LevelManagerScript::Instance.get();
    eng::GameObject* car = lm ? lm->_goPlayerCar.get() : nullptr;
    if (!car) car = world().findWithTag("Player");
    return car ? car->getComponent<eng::VehicleController>() : nullptr;
}

// Copies local values, not world ones, so the view is right only while the pivot's parent sits on
// the truck the way the point's parent does; CameraRigFollow provides that. A missing point leaves
// the pivot where it was.
void CamaraSettings::apply(eng::Handle<eng::GameObject>& point) {
    if (!point || !gPivot) return;
    eng::Transform& p = gPivot->transform();
    p.setLocalPosition(point->transform().localPosition());
    p.setLocalEulerAngles(point->transform().localEulerAngles());
}

void CamaraSettings::setControlsOrder(int order) {
    if (!go_CarControls) return;
    if (auto* c = go_CarControls->getComponent<eng::Canvas>()) c->sortingOrder = order;
}

// Hiding the controls also takes control away from the truck, so it cannot be driven during the
// passenger view.
void CamaraSettings::setControlsShown(bool shown) {
    if (eng::VehicleController* v = truck()) v->controlEnabled = shown;
    if (go_CarControls) go_CarControls->setActive(shown);
}

// Changes only the look; mCamaraState is left to the caller.
void CamaraSettings::cockpitLook() {
    inCockpit_ = true;
    if (go_Mirror) {
        go_Mirror->setActive(true);
        // The mirror's view waits switched off in the truck until the first cockpit look.
        for (eng::GameObject* part : go_Mirror->children()) part->setActive(true);
    }
    if (CockpitView) CockpitView->setEnabled(true);
    apply(gFPS);
    if (gParentCAm)
        if (auto* follow = gParentCAm->getComponent<CameraRigFollow>()) {
            // Rigid mode keeps the camera fixed to the cab, including its pitch and roll, and
            // works only while the follow component is enabled.
            follow->setEnabled(true);
            follow->rigid = true;
        }
    setControlsOrder(1);
}

void CamaraSettings::outsideLook(eng::Handle<eng::GameObject>& point) {
    inCockpit_ = false;
    if (go_Mirror) go_Mirror->setActive(false);
    apply(point);
    // The orbit control writes the pivot's angles and position on every update, so left on it
    // would overwrite the point just applied.
    if (gPivot)
        if (auto* orbit = gPivot->getComponent<CameraTouchMovementControl>()) orbit->setEnabled(false);
    if (CockpitView) CockpitView->setEnabled(false);
    if (gParentCAm)
        if (auto* follow = gParentCAm->getComponent<CameraRigFollow>()) follow->rigid = false;
    setControlsOrder(-1);
}

// Switches between cockpit and third person. From any other view it moves nothing: it remembers
// that view and switches the passenger point off.
void CamaraSettings::ChangeCamaraFunction() {
    if (!inGamePlay()) return;
    // A reference, so assigning to view changes the shared state itself.
    eCAMARA_TYPE& view = StaticVAriables::mCamaraState;
    if (view == eCAMARA_TYPE::Cockpit) {
        view = eCAMARA_TYPE::ThirdPerson;
        outsideLook(gTPS);
        // Remembered here too: leaving the passenger view must come back to the view in use.
        _ePreviousCamarastate = view;
        if (gParkPos) gParkPos->setActive(false);
    } else if (view == eCAMARA_TYPE::ThirdPerson) {
        view = eCAMARA_TYPE::Cockpit;
        cockpitLook();
        _ePreviousCamarastate = eCAMARA_TYPE::Cockpit;
        if (gParkPos) gParkPos->setActive(false);
    } else if (view == eCAMARA_TYPE::TopViewCamera) {
        eng::Log::info("Top view camera angle activated");
        _ePreviousCamarastate = view;
        if (gParkPos) gParkPos->setActive(false);
    } else {
        _ePreviousCamarastate = view;
        if (gParkPos) gParkPos->setActive(false);
    }
}

// Runs its own cycle, independent of mCamaraState. As camCount begins at 1, the first press makes
// it 2 and shows the cockpit, the second shows the top view and resets it to 0, and the third
// shows third person.
void CamaraSettings::ChangeCameraAngle() {
    ++camCount;
    eng::Log::info("CamCount::" + std::to_string(camCount));
    if (camCount == 1) outsideLook(gTPS);
    if (camCount == 2) cockpitLook();
    if (camCount == 3) {
        outsideLook(gTopViewCamera);
        camCount = 0;
    }
}

// Leaves _ePreviousCamarastate untouched, because ResetCAmarapos needs it to find the way back.
void CamaraSettings::PAssengerEntryCamara() {
    if (!inGamePlay()) return;
    StaticVAriables::mCamaraState = eCAMARA_TYPE::Parking;
    if (gParkPos) gParkPos->setActive(true);
    apply(gParkPos);
    setControlsShown(false);
}

void CamaraSettings::ResetCAmarapos() {
    eng::Log::info(std::string("Current State:") + viewName(_ePreviousCamarastate));
    if (gParkPos) gParkPos->setActive(false);
    // Sets the opposite of the wanted view because the next call flips it: a remembered Cockpit
    // becomes ThirdPerson here and Cockpit again after the flip. Any other remembered view ends in
    // third person.
    StaticVAriables::mCamaraState =
        _ePreviousCamarastate == eCAMARA_TYPE::Cockpit ? eCAMARA_TYPE::ThirdPerson : eCAMARA_TYPE::Cockpit;
    ChangeCamaraFunction();
    setControlsShown(true);
}

void CamaraSettings::ReverseCamara() {
    // The cockpit view stays as it is when backing up; only outside views move to the reverse
    // point.
    if (StaticVAriables::mCamaraState == eCAMARA_TYPE::Cockpit) return;
    StaticVAriables::mCamaraState = eCAMARA_TYPE::Reverse;
    apply(gReverce);
}

void CamaraSettings::Resetcamaraposfordirve() {
    // Forward gears call this too, so it must act only when the reverse view is showing and leave
    // the cockpit and passenger views alone.
    if (StaticVAriables::mCamaraState != eCAMARA_TYPE::Reverse) return;
    apply(gTPS);
    StaticVAriables::mCamaraState = eCAMARA_TYPE::ThirdPerson;
}

void CamaraSettings::Frontcam() {
    ChangeCamaraFunction();
    setControlsShown(true);
}

// The gear also changes by key and gamepad, without the HUD's gear buttons: the
// camera turns round with it all the same.
void CamaraSettings::lateUpdate() {
    // The truck, and its camera points and mirror with it, may be placed after this
    // object started, or replaced: find them again and give the mirror the look in use.
    if (!gTPS || !gFPS || !go_Mirror) {
        CamaraPOsition();
        if (go_Mirror) go_Mirror->setActive(inCockpit_);
    }
    eng::VehicleController* v = truck();
    if (!v) return;
    mscript_Vehicleref = v;
    // Acts on changes only; otherwise a view picked by the player would be overridden on every
    // frame in reverse.
    if (v->gear() == lastGear_) return;
    // Stored before the GamePlay check, so a change seen outside play is not acted on later.
    lastGear_ = v->gear();
    if (!inGamePlay()) return;
    if (lastGear_ == 1)
        ReverseCamara();
    else
        Resetcamaraposfordirve();
}

ENG_COMPONENT(CamaraSettings) {
    // The camera points and the mirror are not registered, since CamaraPOsition finds them by tag.
    r.field("gPivot", &CamaraSettings::gPivot)
        .field("gParentCAm", &CamaraSettings::gParentCAm)
        .field("CockpitView", &CamaraSettings::CockpitView)
        .field("MyCam", &CamaraSettings::MyCam)
        .field("go_CarControls", &CamaraSettings::go_CarControls)
        .method("CamaraPOsition", &CamaraSettings::CamaraPOsition)
        .method("ChangeCamaraFunction", &CamaraSettings::ChangeCamaraFunction)
        .method("ChangeCameraAngle", &CamaraSettings::ChangeCameraAngle)
        .method("PAssengerEntryCamara", &CamaraSettings::PAssengerEntryCamara)
        .method("ResetCAmarapos", &CamaraSettings::ResetCAmarapos)
        .method("ReverseCamara", &CamaraSettings::ReverseCamara)
        .method("Resetcamaraposfordirve", &CamaraSettings::Resetcamaraposfordirve)
        .method("Frontcam", &CamaraSettings::Frontcam);
}
