/*
 * Runs the walks of a passenger figure to and from the truck. PassengerBehaviuor acts on the
 * shared mPassengerstate, which must already be Pickup or Drop; it starts a tween, moves the state
 * on and schedules CheckPaasengerState, which then hides or shows the figure by the new state. The
 * end of the tween leads to OnCompleteidle. Camera steps go by method name to the object tagged
 * CamaraParent.
 */
#include "gameplay/PassengerScript.h"

#include <string>

#include "gameplay/AnimationHandler.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "state/StaticVAriables.h"

// Both tag lookups replace the authored handles and must come before PassengerBehaviuor, which
// uses them. An Oncar state left from an earlier level starts no walk here.
void PassengerScript::start() {
    _goCamarParent = world().findWithTag("CamaraParent");
    _goGetpoint = world().findWithTag("Getpoint");
    if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) PassengerBehaviuor();
}

// Looks the rig up again when the handle is empty. A sendMessage result of 0 counts as no
// receiver; that is only logged, so the passenger's walk still goes on.
void PassengerScript::cameraCall(const char* method) {
    eng::GameObject* rig = _goCamarParent.get();
    if (!rig) rig = _goCamarParent = world().findWithTag("CamaraParent");
    if (!rig || rig->sendMessage(method) == 0)
        eng::Log::info(std::string("---- no driving camera tagged \"CamaraParent\" with ") + method + ": step skipped");
}

AnimationHandler* PassengerScript::figureAnimation() const {
    eng::GameObject* figure = _goPassenger.get();
    return figure ? figure->getComponent<AnimationHandler>() : nullptr;
}

// The caller must have checked _goPassenger, since the figure is used here without a test. The
// completion target is this object, not the figure, because OnCompleteidle lives on the group.
void PassengerScript::walkTo(eng::Vec3 target) {
    eng::GameObject* figure = _goPassenger.get();
    eng::Tween::moveTo(figure, {{"position", target},
                                {"easetype", "linear"},
                                {"time", 3.0f},
                                {"oncomplete", "OnCompleteidle"},
                                {"oncompletetarget", &gameObject()}});
    // Upright: only the heading follows the target.
    eng::Vec3 at = target;
    at.y = figure->transform().position().y;
    figure->transform().lookAt(at);
}

void PassengerScript::PassengerBehaviuor() {
    eng::GameObject* figure = _goPassenger.get();
    if (!figure) return;
    // The truck is created after the groups; it may not have been there on the first frame.
    if (!_goGetpoint) _goGetpoint = world().findWithTag("Getpoint");
    switch (mPassengerstate) {
        case ePassengerState::Pickup: {
            if (!_goGetpoint) {
                eng::Log::error("PassengerScript on " + gameObject().path() + ": no boarding point tagged \"Getpoint\"");
                // The state stays Pickup, so a later call can try again.
                return;
            }
            cameraCall("PAssengerEntryCamara");
            OnCompleteWalk();
            walkTo(_goGetpoint->transform().position());
            // CheckPaasengerState reads this state to pick its branch. It is due at 4 seconds, one
            // second after the 3 second walk, so the figure reaches the truck before it is hidden.
            mPassengerstate = ePassengerState::Oncar;
            invoke("CheckPaasengerState", 4.0f);
            break;
        }
        case ePassengerState::Drop: {
            if (!_goGetpoint || !DropPOint) {
                eng::Log::error("PassengerScript on " + gameObject().path() + ": " +
                                (_goGetpoint ? "DropPOint is not set" : "no boarding point tagged \"Getpoint\""));
                return;
            }
            // The walk starts from the truck's present place, not from where the figure was hidden
            // at the pick-up.
            figure->transform().setPosition(_goGetpoint->transform().position());
            cameraCall("PAssengerEntryCamara");
            walkTo(DropPOint->transform().position());
            // Any state but Oncar makes CheckPaasengerState show the figure, here 1 second after
            // the walk was started.
            mPassengerstate = ePassengerState::None;
            // With the state already None, this flag is what tells OnCompleteidle that a drop is
            // ending.
            dropWalk_ = true;
            invoke("CheckPaasengerState", 1.0f);
            break;
        }
        default:
            break;
    }
}

void PassengerScript::OnCompleteWalk() {
    if (AnimationHandler* a = figureAnimation()) a->WalkToCar();
}

// Ends both walks. After a pick-up the flag is false and the view is handed back by
// CheckPaasengerState instead.
void PassengerScript::OnCompleteidle() {
    eng::Log::info("Moe Complete");
    if (AnimationHandler* a = figureAnimation()) a->RandomIdle();
    // The drop took the view and the controls; a level with another fare to fetch must
    // hand them back once the passenger is out. A drop that ended the level leaves them.
    if (dropWalk_) {
        dropWalk_ = false;
        if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) cameraCall("ResetCAmarapos");
    }
}

void PassengerScript::CheckPaasengerState() {
    if (mPassengerstate == ePassengerState::Oncar) {
        if (eng::GameObject* figure = _goPassenger.get()) figure->setActive(false);
        cameraCall("ResetCAmarapos");
    } else {
        if (eng::GameObject* figure = _goPassenger.get()) figure->setActive(true);
        OnCompleteWalk();
    }
}

// The names given to invoke and to the tween are the ones registered here, so a rename must change
// both.
ENG_COMPONENT(PassengerScript) {
    r.field("PickPoint", &PassengerScript::PickPoint)
        .field("PickArea", &PassengerScript::PickArea)
        .field("DropArea", &PassengerScript::DropArea)
        .field("DropPOint", &PassengerScript::DropPOint)
        .field("_goPassenger", &PassengerScript::_goPassenger)
        .field("_goGetpoint", &PassengerScript::_goGetpoint)
        .field("_goCamarParent", &PassengerScript::_goCamarParent)
        .method("PassengerBehaviuor", &PassengerScript::PassengerBehaviuor)
        .method("OnCompleteWalk", &PassengerScript::OnCompleteWalk)
        .method("OnCompleteidle", &PassengerScript::OnCompleteidle)
        .method("CheckPaasengerState", &PassengerScript::CheckPaasengerState);
}
