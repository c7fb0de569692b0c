/*
 * Turns the truck's trigger contacts into level progress. The trigger callbacks mostly just set
 * flags and remember objects, according to the current level type; update reads those flags in the
 * GamePlay state, runs the hold timers and reports finished steps to LevelManagerScript. Passenger
 * steps also pass through the static PassengerScript::mPassengerstate, which must have reached
 * Oncar before a drop counts. Traffic signals take a shorter way: the callbacks read the lamp and
 * update the HUD directly.
 */
#include "gameplay/GAmeplayScript.h"

#include "gameplay/PassengerScript.h"
#include "gameplay/TrafficSignalController.h"
#include "ingame_ui/UI_handlerScript.h"
#include "levels/LevelManagerScript.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "state/StaticVAriables.h"
#include "state/WhenPresent.h"

namespace {
constexpr float kParkHold = 10;      // 1 s
constexpr float kPassengerHold = 30;  // 3 s
}  // namespace

void GAmeplayScript::deactivate(eng::GameObject* object) {
    if (object) object->setActive(false);
}

// A missing group is passed over silently, while a group without the script leaves a log line.
void GAmeplayScript::startPassengerBehaviour(eng::GameObject* group) {
    if (!group) return;
    if (auto* passenger = group->getComponent<PassengerScript>())
        passenger->PassengerBehaviuor();
    else
        eng::Log::info("---- " + group->path() + " has no PassengerScript: PassengerBehaviuor skipped");
}

void GAmeplayScript::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    // Hits on AI cars and the first reading of a signal count only during play.
    if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) {
        if (o.compareTag("AICARS")) {
            eng::Log::info("Jittt" + o.name());
            AiCarCollision();
        } else if (o.compareTag("SignalTrigger")) {
            signalLamp(o);
        }
    }

    // Flags are recorded in any state; the frame rules act on them in GamePlay only.
    switch (StaticVAriables::mLevelstate) {
        // The bay has separate Front and Back triggers, and both must be touched together before
        // parkingStep counts. Their parent is remembered so that the whole bay can be switched off
        // afterwards.
        case eLEVEL_TYPE::Parking:
            if (o.name() == "Front") {
                mbFrontpark = true;
                DeletingObjct = o.parent();
            } else if (o.name() == "Back") {
                DeletingObjct = o.parent();
                mbBackpark = true;
            }
            break;
        case eLEVEL_TYPE::CheckPoint:
            if (o.compareTag("Checkpoint")) {
                mbCheckpoint = true;
                DeletingObjct = o.parent();
            }
            break;
        case eLEVEL_TYPE::Target_Based:
            if (o.name() == "PickupArea") {
                // Kept beyond the pickup, because the drop calls the same group's PassengerScript
                // again.
                go_PassengerParent = o.parent();
                mbpicked = true;
                // One handle serves both areas and holds the one entered last, which is the one
                // passengerSteps switches off.
                DeletePArkingArea = &o;
            } else if (o.name() == "DropArea") {
                mbdroped = true;
                DeletePArkingArea = &o;
            } else if (o.name() == "Passenger") {
                go_passenger = &o;
                // The figure disappears on contact, and its box is disabled as well so that it
                // cannot be touched again if the object is switched back on.
                o.setActive(false);
                if (auto* box = o.getComponent<eng::BoxCollider>()) box->setEnabled(false);
                DeletingObjct = &o;
            }
            break;
        case eLEVEL_TYPE::Time_Based:
        case eLEVEL_TYPE::Tailing:
            if (o.compareTag("Start")) {
                // End counts only after Start, so crossing the finish first has no effect.
                mbStart = true;
            } else if (o.compareTag("End") && mbStart) {
                mbEnd = true;
            }
            break;
        default:
            break;
    }
}

// Repeats the reading while the truck stands in the zone, so the HUD follows a light that changes
// in the meantime.
void GAmeplayScript::onTriggerStay(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (o.compareTag("SignalTrigger")) signalLamp(o);
}

void GAmeplayScript::onTriggerExit(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    switch (StaticVAriables::mLevelstate) {
        case eLEVEL_TYPE::Parking:
            if (o.name() == "Front") {
                mbFrontpark = false;
                // Leaving either end of the bay restarts the hold from zero.
                mitimer = 0;
            } else if (o.name() == "Back") {
                mbBackpark = false;
                mitimer = 0;
            }
            break;
        case eLEVEL_TYPE::Target_Based:
            if (o.name() == "PickupArea") {
                // Clearing the flag is enough here, as passengerSteps zeroes the timer on its next
                // run.
                mbpicked = false;
            } else if (o.name() == "DropArea") {
                mbdroped = false;
            }
            break;
        default:
            break;
    }
    // The HUD signal goes off a tenth of a second after the zone is left, through the method
    // registered under this name.
    if (o.compareTag("SignalTrigger")) invoke("Signalfunction", 0.1f);
}

// Pickup and drop each need three seconds in their area without a break. The timers grow by 10 a
// second, so a 0.02 s frame adds 0.2 and the hold of 30 takes about 150 frames.
void GAmeplayScript::passengerSteps(float dt) {
    if (mbpicked) {
        if (miCarpicktime < kPassengerHold) miCarpicktime += 10 * dt;
        if (miCarpicktime >= kPassengerHold) {
            deactivate(DeletePArkingArea.get());
            // Without this the full timer would start the pickup again on the next frame.
            mbpicked = false;
            // The state is set before the call, so PassengerBehaviuor already finds the new step;
            // the drop below keeps the same order.
            PassengerScript::mPassengerstate = ePassengerState::Pickup;
            startPassengerBehaviour(go_PassengerParent.get());
        }
    } else {
        miCarpicktime = 0;
    }

    if (!mbdroped) {
        miCarDroptime = 0;
        return;
    }
    if (miCarDroptime < kPassengerHold) miCarDroptime += 10 * dt;
    if (miCarDroptime < kPassengerHold) return;
    // The drop timer stays full while the passenger is not yet Oncar, so the drop completes on the
    // first frame after that state is reached, provided the truck is still in the area.
    if (PassengerScript::mPassengerstate != ePassengerState::Oncar) {
        eng::Log::info("You should pickup passenger");
        return;
    }
    deactivate(DeletePArkingArea.get());
    mbdroped = false;
    PassengerScript::mPassengerstate = ePassengerState::Drop;
    startPassengerBehaviour(go_PassengerParent.get());
    whenPresent(LevelManagerScript::Instance, "TargetBased", [](LevelManagerScript& lm) { lm.TargetBased(); });
}

void GAmeplayScript::parkingStep(float dt) {
    // With only one end inside, or none, the timer stays at zero; a brief touch of both does not
    // count either.
    if (!(mbBackpark && mbFrontpark)) {
        mitimer = 0;
        return;
    }
    if (mitimer < kParkHold) mitimer += 10 * dt;
    if (mitimer < kParkHold) return;
    // Clearing both flags makes the parking count once, and the next frame then zeroes the timer
    // through the test above.
    mbBackpark = false;
    mbFrontpark = false;
    whenPresent(LevelManagerScript::Instance, "CarParkingfunction", [](LevelManagerScript& lm) { lm.CarParkingfunction(); });
    deactivate(DeletingObjct.get());
}

void GAmeplayScript::checkpointStep() {
    // No hold time here: one entry gives one report. The flag is dropped first, so the step cannot
    // repeat on the next frame.
    if (!mbCheckpoint) return;
    mbCheckpoint = false;
    whenPresent(LevelManagerScript::Instance, "CheckPointFunction", [](LevelManagerScript& lm) {
        // The checkpoint just reached is handled before the call that activates one.
        lm.CheckPointFunction();
        lm.ActivateCheckpoint();
    });
    deactivate(DeletingObjct.get());
}

// The steps run whatever the level type is; those that do not belong to it stay idle because their
// flags are never set by the trigger code.
void GAmeplayScript::update() {
    if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
    const float dt = eng::Time::deltaTime();
    passengerSteps(dt);
    parkingStep(dt);
    checkpointStep();
    // The count-downs can end the level; each step looks the manager up afresh.
    whenPresent(LevelManagerScript::Instance, "TimeBasedgameplay", [](LevelManagerScript& lm) { lm.TimeBasedgameplay(); });
    // Nothing in this class clears mbEnd, so once the finish is crossed both calls below repeat
    // every frame while play lasts.
    if (!mbEnd) return;
    whenPresent(LevelManagerScript::Instance, "TimerRacegamePLay", [](LevelManagerScript& lm) { lm.TimerRacegamePLay(); });
    whenPresent(LevelManagerScript::Instance, "Tailingplayer", [](LevelManagerScript& lm) { lm.Tailingplayer(); });
}

void GAmeplayScript::AiCarCollision() {
    whenPresent(LevelManagerScript::Instance, "PlayerhitAiFunction", [](LevelManagerScript& lm) { lm.PlayerhitAiFunction(); });
}

void GAmeplayScript::Signalfunction() {
    whenPresent(UI_handlerScript::Instance, "deacivateSignal", [](UI_handlerScript& hud) { hud.deacivateSignal(); });
}

// The controller is searched for upwards from the trigger, so one signal can serve several trigger
// zones below it. Any lamp state other than red is shown as green.
void GAmeplayScript::signalLamp(eng::GameObject& trigger) {
    auto* signal = trigger.getComponentInParent<TrafficSignalController>();
    if (!signal) {
        eng::Log::warning("GAmeplayScript: signal trigger " + trigger.path() + " has no TrafficSignalController above it");
        return;
    }
    mbSignal = !signal->red();
    // A local copy lets the lambda capture the plain value instead of this.
    const bool green = mbSignal;
    whenPresent(UI_handlerScript::Instance, "SetuiSignal", [green](UI_handlerScript& hud) { hud.SetuiSignal(green); });
}

ENG_COMPONENT(GAmeplayScript) {
    r.field("mbFrontpark", &GAmeplayScript::mbFrontpark)
        .field("mbBackpark", &GAmeplayScript::mbBackpark)
        .field("mbpicked", &GAmeplayScript::mbpicked)
        .field("mbdroped", &GAmeplayScript::mbdroped)
        .field("mbCheckpoint", &GAmeplayScript::mbCheckpoint)
        .field("mbStart", &GAmeplayScript::mbStart)
        .field("mbEnd", &GAmeplayScript::mbEnd)
        .field("mitimer", &GAmeplayScript::mitimer)
        .field("miCarpicktime", &GAmeplayScript::miCarpicktime)
        .field("miCarDroptime", &GAmeplayScript::miCarDroptime)
        .field("DeletingObjct", &GAmeplayScript::DeletingObjct)
        .field("DeletePArkingArea", &GAmeplayScript::DeletePArkingArea)
        .field("go_PassengerParent", &GAmeplayScript::go_PassengerParent)
        .field("go_passenger", &GAmeplayScript::go_passenger)
        .field("go_CamaraParent", &GAmeplayScript::go_CamaraParent)
        .field("mbSignal", &GAmeplayScript::mbSignal)
        .method("AiCarCollision", &GAmeplayScript::AiCarCollision)
        .method("Signalfunction", &GAmeplayScript::Signalfunction);
}
