/*
 * Reacts to physics callbacks by comparing the tags and names of the two objects involved, and
 * passes the outcome to the level, menu, camera and crane code through static fields and
 * whenPresent calls. Entering a fuel station's trigger only records the station in FuelBar;
 * fixedUpdate then does the refuelling by distance until the station is dropped. Lost goods from
 * either kind of contact meet in goodsLost, which chooses between a fine and the level's failure.
 * FuelHelpOnce, the goods count and the fuel amount are static, so all instances share them.
 */
#include "gameplay/CheckTrigger.h"

#include <string>

#include "cameras/StartCam.h"
#include "crane/MoveCrane.h"
#include "levels/IngameManager.h"
#include "menu/SelectlevelPage.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/WhenPresent.h"

namespace {
constexpr float kFillRate = 2.2f;  // fillamount a second
constexpr float kFuelStep = 0.25f;  // tank units a physics step
constexpr float kNear = 20;
constexpr float kFar = 40;
}  // namespace

void CheckTrigger::start() {
    // Hides only the mesh; the collider stays on to sense the player.
    if (gameObject().compareTag("AI_CAR_TRIGGER"))
        if (auto* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
    // Clears whatever the scene had stored, so refuelling begins only after a trigger is entered.
    FuelBar = nullptr;
}

// The routine is started on the IngameManager, not here, so it does not belong to an object that
// the hit may remove.
void CheckTrigger::startCrashFine() {
    whenPresent(IngameManager::Instance, "ShowDeductAmount",
                [](IngameManager& run) { run.startRoutine(run.ShowDeductAmount(), "ShowDeductAmount"); });
}

bool CheckTrigger::isGoodsLossAgainst(const eng::GameObject& self, const eng::GameObject& other) {
    return self.compareTag("goods") && (other.compareTag("Road") || other.name() == "Levelfailcoliider");
}

// The first matching branch wins and the rest are skipped. The station branch looks at the other
// object's tag alone, so it applies whatever this object is.
void CheckTrigger::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& s = gameObject();
    eng::GameObject& o = other.gameObject();

    if (s.compareTag("LandMine")) eng::Log::info(o.name() + ":==Name..col.tag:==" + o.tag());

    if (s.compareTag("goods") && o.compareTag("Trailer")) {
        eng::Log::info(s.tag() + ":==Name..col.tag:==" + o.tag());
        // Makes the piece a child of the trailer so that it travels with it.
        s.setParent(&o, true);
        // Only the first piece is caught this way.
        other.setEnabled(false);
        whenPresent(StartCam::Obj, "ActivateMainCam", [](StartCam& cam) { cam.invoke("ActivateMainCam", 1.0f); });
    } else if (s.compareTag("Finish") && o.compareTag("Player")) {
        o.setActive(false);
        whenPresent(IngameManager::Instance, "ShowLevelComplete", [](IngameManager& run) { run.ShowLevelComplete(); });
    } else if (s.compareTag("AI_CAR_TRIGGER") && o.compareTag("Player")) {
        eng::PathMover* mover = AI_Car ? AI_Car->getComponent<eng::PathMover>() : nullptr;
        if (mover) {
            // With its own collider off, this trigger cannot start the car a second time.
            if (auto* own = getComponent<eng::Collider>()) own->setEnabled(false);
            mover->startMoving();
        } else {
            eng::Log::error("CheckTrigger on " + s.path() + ": field AI_Car " +
                            (AI_Car ? "(" + AI_Car->path() + ") has no PathMover" : std::string("is not set")) +
                            "; no AI car starts");
        }
    } else if (s.compareTag("AICARS") && o.compareTag("Player")) {
        // A trigger contact only halts the car; the solid hit in onCollisionEnter also throws it
        // and removes it later.
        if (auto* mover = getComponent<eng::PathMover>()) mover->stop();
        startCrashFine();
    } else if (o.compareTag("FuelFillBar")) {
        fillamount = 0;
        FuelBar = &o;
    } else if (!FuelHelpOnce && s.name() == "Fule_Info" && o.compareTag("Player")) {
        whenPresent(UIManager::Obj, "ShowFuleStartHelp", [](UIManager& ui) { ui.ShowFuleStartHelp(); });
    } else if (s.name() == "Levelfailcoliider" && o.compareTag("Player")) {
        IngameManager::isGoodsFallDown = true;
        whenPresent(IngameManager::Instance, "ShowContinuePage", [](IngameManager& run) { run.ShowContinuePage(); });
    } else if (isGoodsLossAgainst(s, o)) {
        goodsLost();
    }
}

void CheckTrigger::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("FuelFillBar")) {
        FuelBar = nullptr;
        fillamount = 0;
    }
}

void CheckTrigger::onCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    eng::GameObject& s = gameObject();
    eng::GameObject& o = *collision.gameObject;

    if (s.compareTag("AICARS") && o.compareTag("Player")) {
        if (auto* mover = getComponent<eng::PathMover>()) {
            mover->stop();
            mover->setEnabled(false);
        }
        if (auto* body = getComponent<eng::Rigidbody>()) {
            // Forces do not move a kinematic body, so this has to be cleared before the push. The
            // force follows the mass just set: 50 * 800 = 40000.
            body->isKinematic = false;
            body->mass = 50;
            body->addExplosionForce(body->mass * 800, s.transform().position(), 30, 20);
        }
        // Leaves the wreck in view for five seconds before it is switched off.
        invoke("RemoveObject", 5.0f);
        startCrashFine();
    } else if (isGoodsLossAgainst(s, o)) {
        goodsLost();
    }
}

// Below 20 units the tank fills, above 40 the station is forgotten, and in between the fill count
// is kept but does not grow. The gap between the limits lets the truck drift a little without
// starting over.
void CheckTrigger::fixedUpdate() {
    eng::GameObject* station = FuelBar.get();
    if (!station) return;
    dis = eng::distance(station->transform().position(), transform().position());
    if (dis < kNear) {
        // At 2.2 a second, 100 is reached after about 45 seconds near the station. This count
        // limits the visit and is separate from FuelAmount, which grows by 0.25 a step, or 400
        // steps from empty to full.
        fillamount += eng::Time::deltaTime() * kFillRate;
        if (IngameManager::FuelAmount < 100) {
            if (FuelHelpOnce || SelectlevelPage::CurrentLevel != 1) {
                IngameManager::FuelAmount += kFuelStep;
                whenPresent(IngameManager::Instance, "CheckFuel",
                            [](IngameManager& run) { run.CheckFuel(IngameManager::FuelAmount / 100); });
            } else {
                // The first refuel on level 1 fills the tank at once and shows the closing help;
                // setting the flag sends later refuels to the gradual branch.
                FuelHelpOnce = true;
                IngameManager::FuelAmount = 100;
                whenPresent(IngameManager::Instance, "CheckFuel", [](IngameManager& run) { run.CheckFuel(1); });
                whenPresent(UIManager::Obj, "ShowFuleEndHelp", [](UIManager& ui) { ui.ShowFuleEndHelp(); });
            }
        }
        if (fillamount >= 100) {
            fillamount = 100;
            // Ends the visit, and the trigger must be entered again before the count restarts from
            // 0.
            FuelBar = nullptr;
        }
    } else if (dis > kFar) {
        fillamount = 0;
        FuelBar = nullptr;
    }
}

// Each loss costs 100 and one piece. Going from 2 pieces to 1 shows the fine; going from 1 to 0
// fails the level.
void CheckTrigger::goodsLost() {
    MoveCrane::TotalGoodsCount -= 1;
    IngameManager::FineAmount += 100;
    // This hands over the component, not its object. The lines after it use static members only.
    if (gameObject().compareTag("goods")) world().destroy(this);
    eng::Log::info("TotalGoodsCount:" + std::to_string(MoveCrane::TotalGoodsCount));
    if (MoveCrane::TotalGoodsCount > 0) {
        startCrashFine();
        return;
    }
    // The flag is set at once, but the fail page follows two seconds later.
    whenPresent(IngameManager::Instance, "ShowLevelFail", [](IngameManager& run) {
        IngameManager::isGoodsFallDown = true;
        run.invoke("ShowLevelFail", 2.0f);
    });
}

void CheckTrigger::RemoveObject() { gameObject().setActive(false); }

ENG_COMPONENT(CheckTrigger) {
    r.field("AI_Car", &CheckTrigger::AI_Car)
        .field("FuelBar", &CheckTrigger::FuelBar)
        .field("dis", &CheckTrigger::dis)
        .field("fillamount", &CheckTrigger::fillamount)
        .method("RemoveObject", &CheckTrigger::RemoveObject);
}
