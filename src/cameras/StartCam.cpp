/*
 * Runs a level's intro from resting pose to handover. awake places the camera by the current
 * level, start wires the crane's goodsReset callback and turns the driving camera off, and MoveCam
 * starts the animation and, a second later, the rope. The handover comes back from the crane:
 * ResetGoods raises goodsReset, which ends in ActivateMainCam.
 */
#include "cameras/StartCam.h"

#include <cstdio>

#include "crane/MoveCrane.h"
#include "menu/SelectlevelPage.h"
#include "menu/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "state/WhenPresent.h"

namespace {

std::string formatPosition(eng::Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

// Levels 1 to 15 share two triggers: 9 gives CamAnim, 10 gives CamTrigger2. Anything else, such as
// 0 or 16, gives an empty string and MoveCam sets no trigger.
std::string StartCam::animationTriggerFor(int level) {
    switch (level) {
        case 1: case 2: case 3: case 7: case 8: case 9: case 13: case 15:
            return "CamAnim";
        case 4: case 5: case 6: case 10: case 11: case 12: case 14:
            return "CamTrigger2";
        default:
            return {};
    }
}

void StartCam::awake() {
    const int32_t level = SelectlevelPage::CurrentLevel;
    // Levels count from 1 and entries from 0, so level 3 reads entry 2. The range is tested before
    // indexing; on a bad level or unset entry the camera keeps its scene pose.
    if (level < 1 || static_cast<size_t>(level) > StartCamPosi.size() || !StartCamPosi[static_cast<size_t>(level - 1)])
        return;
    eng::GameObject& entry = *StartCamPosi[static_cast<size_t>(level - 1)];
    transform().setPositionAndRotation(entry.transform().position(), entry.transform().rotation());
    eng::Log::info("Cam Posi:==" + formatPosition(transform().position()));
    eng::Log::info("StartCamPosi Posi:==" + formatPosition(entry.transform().position()));
    // The animator stays off while the camera rests, so it cannot write over the pose just set;
    // MoveCam turns it on.
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(false);
}

void StartCam::start() {
    Obj = this;
    // The callback captures no camera but looks up Obj when it runs.
    MoveCrane::goodsReset = [] { whenPresent(Obj, "ActivateMainCam", [](StartCam& cam) { cam.ActivateMainCam(); }); };
    if (MainCam) MainCam->setActive(false);
    // A crane set in the field wins; the tag search is the fallback.
    if (!Crane) Crane = world().findWithTag("crane");
    if (!Crane) eng::Log::error("Level don't have crane....");
}

void StartCam::MoveCam() {
    // Both the brief's button and the HUD's instruction panel start the intro; a
    // second start would send the crane's rope off again with the cargo on it.
    if (moving_) return;
    // Nothing in this class clears the flag, so each camera plays its intro once.
    moving_ = true;
    if (auto* animator = getComponent<eng::Animator>()) {
        animator->setEnabled(true);
        const std::string trigger = animationTriggerFor(SelectlevelPage::CurrentLevel);
        if (!trigger.empty()) animator->setTrigger(trigger);
    } else {
        eng::Log::warning("StartCam on " + gameObject().path() + " has no Animator; the intro plays no animation");
    }
    // Scheduled with or without an animator, so a missing animation does not hold up the crane.
    invoke("StartCrane", 1.0f);
}

void StartCam::StartCrane() {
    if (!Crane) return;
    if (auto* crane = Crane->getComponent<MoveCrane>()) crane->MoveRope();
}

void StartCam::ActivateMainCam() {
    if (MainCam) MainCam->setActive(true);
    // The driving camera is switched on before this one goes off, and introEnded follows both.
    gameObject().setActive(false);
    if (introEnded) introEnded();
    whenPresent(UIManager::Obj, "ShowIngame", [](UIManager& ui) { ui.ShowIngame(); });
}

ENG_COMPONENT(StartCam) {
    r.field("MainCam", &StartCam::MainCam)
        .field("Crane", &StartCam::Crane)
        .field("CamPosi", &StartCam::CamPosi)
        .field("StartCamPosi", &StartCam::StartCamPosi)
        .method("MoveCam", &StartCam::MoveCam)
        .method("ActivateMainCam", &StartCam::ActivateMainCam)
        .method("StartCrane", &StartCam::StartCrane);
}
