/*
 * Carries the chosen goods on a rope tween and releases or resets them. Both moves, MoveRope and
 * MoveCraneObj, run the same tween to EndPoint and differ in the method named for its completion:
 * DropContainer frees the goods to fall, MoveCraneJoint starts the hook's joint animation. The
 * static goodsIndex picks the item, and ChangeGoods must have stored it in SpawnGoods before
 * ResetGoods can move it.
 */
#include "crane/MoveCrane.h"

#include <string>

#include "audio/SoundManager.h"
#include "crane/PickObject.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "state/WhenPresent.h"

std::string MoveCrane::where() const { return "MoveCrane on " + gameObject().path(); }

void MoveCrane::start() {
    Obj = this;
    TotalGoodsCount = 0;
    // Only the meshes are hidden; the marker objects stay, and EndPoint's position is still read
    // for the tween.
    for (eng::GameObject* marker : {StartPoint.get(), EndPoint.get()})
        if (marker)
            if (auto* mesh = marker->getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
}

eng::GameObject* MoveCrane::chosenItem(const char* step) const {
    // goodsIndex is static and public, so it is checked at each use. The negative test comes
    // before the cast, which would turn -1 into a huge index.
    if (goodsIndex < 0 || static_cast<size_t>(goodsIndex) >= Goods.size()) {
        eng::Log::error(where() + ": " + step + ": goodsIndex " + std::to_string(goodsIndex) +
                        " is outside Goods (" + std::to_string(Goods.size()) + " items)");
        return nullptr;
    }
    eng::GameObject* item = Goods[static_cast<size_t>(goodsIndex)].get();
    if (!item)
        eng::Log::error(where() + ": " + step + ": Goods[" + std::to_string(goodsIndex) + "] is not set");
    return item;
}

void MoveCrane::ChangeGoods() {
    // Checked first so that a bad index leaves the shown item alone instead of hiding all.
    eng::GameObject* item = chosenItem("ChangeGoods");
    if (!item) return;
    // The chosen item is in this list too, so everything is hidden first and the item shown
    // afterwards; the other order would hide it again.
    for (auto& goods : Goods)
        if (goods) goods->setActive(false);
    item->setActive(true);
    // Remembered for ResetGoods, which moves this item even if goodsIndex has changed since.
    SpawnGoods = item;
}

void MoveCrane::moveRopeToEnd(const char* onComplete) {
    // Without a rope or an end point no tween starts, so the completion method is not called and
    // the sequence stops here.
    if (!Rope || !EndPoint) {
        eng::Log::error(where() + ": field " + (Rope ? "EndPoint" : "Rope") + " is not set; the rope does not move");
        return;
    }
    // The target is read once, as the tween starts.
    const eng::Vec3 end = EndPoint->transform().position();
    // The rope is what moves, but the completion method belongs to this component, hence the
    // separate target. Its name must match one registered at the bottom of the file.
    eng::Tween::moveTo(Rope.get(), {{"x", end.x},
                                    {"y", end.y},
                                    {"z", end.z},
                                    {"time", 4.0f},
                                    {"delay", 0.0f},
                                    {"islocal", false},
                                    {"easetype", "easeOutSine"},
                                    {"oncomplete", onComplete},
                                    {"oncompletetarget", &gameObject()}});
}

void MoveCrane::MoveRope() {
    whenPresent(SoundManager::staticscript_soundMgr, "craneSound", [](SoundManager& s) { s.craneSound(); });
    moveRopeToEnd("DropContainer");
}

// Goods come in two shapes. An item with its own Rigidbody counts as one piece; otherwise its
// direct children with a Rigidbody are freed and counted, so six children of which five have
// bodies give 5. Deeper descendants are not looked at.
void MoveCrane::DropContainer() {
    TotalGoodsCount = 0;
    eng::GameObject* item = chosenItem("DropContainer");
    if (item) {
        if (auto* body = item->getComponent<eng::Rigidbody>()) {
            // A kinematic body ignores gravity, which held the goods still on the rope; clearing
            // the flag lets them fall.
            body->isKinematic = false;
            body->interpolation = eng::RigidbodyInterpolation::Interpolate;
            TotalGoodsCount = 1;
        } else {
            for (eng::GameObject* piece : item->children()) {
                auto* pieceBody = piece->getComponent<eng::Rigidbody>();
                if (!pieceBody) continue;
                pieceBody->isKinematic = false;
                pieceBody->interpolation = eng::RigidbodyInterpolation::Interpolate;
                ++TotalGoodsCount;
            }
        }
    }
    // The sound is asked for even when no piece was freed, one second later.
    whenPresent(SoundManager::staticscript_soundMgr, "loadSound", [](SoundManager& s) { s.invoke("loadSound", 1.0f); });
    eng::Log::info("DropContainer TotalGoodsCount...." + std::to_string(TotalGoodsCount));
}

void MoveCrane::MoveCraneObj(eng::Vec3) { MoveCraneObj(); }

void MoveCrane::MoveCraneObj() {
    eng::Log::info("MoveCraneObj...");
    moveRopeToEnd("MoveCraneJoint");
}

void MoveCrane::MoveCraneJoint() {
    // Ends the picking move by switching on the hook's joint animator.
    whenPresent(PickObject::Instance, "RotateCrane", [](PickObject& hook) {
        eng::Log::info("MoveCraneJoint...");
        hook.RotateCrane();
    });
}

void MoveCrane::ResetGoods() {
    // Without a respawn object goodsReset is not raised either, so the intro camera does not hand
    // over. A missing SpawnGoods is only logged, and the handover still happens.
    eng::GameObject* respawn = world().find("RespawnGoods");
    if (!respawn) {
        eng::Log::error("Add Respawn Object....");
        return;
    }
    if (SpawnGoods)
        SpawnGoods->transform().setPosition(respawn->transform().position());
    else
        eng::Log::error(where() + ": no goods item chosen yet (SpawnGoods); nothing moved to RespawnGoods");
    if (goodsReset) goodsReset();
}

// MoveCraneObj has two overloads, so the cast picks the one without arguments for calls by name.
ENG_COMPONENT(MoveCrane) {
    r.field("Goods", &MoveCrane::Goods)
        .field("StartPoint", &MoveCrane::StartPoint)
        .field("EndPoint", &MoveCrane::EndPoint)
        .field("Rope", &MoveCrane::Rope)
        .field("SpawnGoods", &MoveCrane::SpawnGoods)
        .method("ChangeGoods", &MoveCrane::ChangeGoods)
        .method("ResetGoods", &MoveCrane::ResetGoods)
        .method("MoveRope", &MoveCrane::MoveRope)
        .method("MoveCraneObj", static_cast<void (MoveCrane::*)()>(&MoveCrane::MoveCraneObj))
        .method("MoveCraneJoint", &MoveCrane::MoveCraneJoint)
        .method("DropContainer", &MoveCrane::DropContainer);
}
