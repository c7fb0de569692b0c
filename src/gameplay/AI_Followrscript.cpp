/*
 * Turns the distance from this object to the followed car into a needle position on the HUD bar.
 * InitializeItems looks up the car, the bar and the needle, and update has no effect until it has
 * run. After that, each frame in the GamePlay state measures distance and angle, picks the ideal
 * gap from the angle, eases the needle towards its new place and calls the HUD's Call_AddLife when
 * outOfBand accepts the fraction.
 */
#include "gameplay/AI_Followrscript.h"

#include <algorithm>
#include <cmath>

#include "ingame_ui/UI_handlerScript.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "state/StaticVAriables.h"
#include "state/WhenPresent.h"

namespace {

// A vector of almost no length has no direction and counts as 0 degrees. The clamp keeps rounding
// from pushing the cosine past 1, where acos gives NaN.
float degreesBetween(eng::Vec3 a, eng::Vec3 b) {
    const float l = a.length() * b.length();
    if (l < 1e-9f) return 0;
    return std::acos(std::clamp(eng::dot(a, b) / l, -1.0f, 1.0f)) * eng::kRad2Deg;
}

}  // namespace

// With an ideal of 30, a distance of 15 gives -0.5, 30 gives 0 and 60 or more gives 1. An ideal
// that is not positive also gives 1, which outOfBand does not accept.
float AI_Followrscript::gapFraction(float distance, float idealDistance) {
    if (!(idealDistance > 0)) return 1;
    return std::clamp(distance / idealDistance - 1, -1.0f, 1.0f);
}

// The far test is strict on both sides: a gap clamped to exactly 1 (twice the ideal
// distance or more) does not open the pop-up.
bool AI_Followrscript::outOfBand(float a) { return a < -0.99f || (a > 0.99f && a < 1.0f); }

// With the default mfMaxDistance of 30, a car more than 45 degrees off the forward direction gets
// an ideal gap of 25.
float AI_Followrscript::idealFor(float angle) const { return angle > 45 ? mfMaxDistance - 5 : mfMaxDistance; }

void AI_Followrscript::InitializeItems() {
    T_targetAI = world().find("FollowAI/AiCar");
    _goNeedleBar = world().findWithTag("NeedleBar");
    Needle = nullptr;
    if (eng::GameObject* bar = _goNeedleBar.get()) {
        if (!bar->children().empty()) Needle = bar->children().front();
        // Half the bar's width, because the fraction runs from -1 to 1 around the middle.
        if (auto* rect = bar->getComponent<eng::RectTransform>()) TotalMoveArea = rect->width() * 0.5f;
    } else {
        eng::Log::warning("AI_Followrscript on " + gameObject().path() + ": no HUD object tagged \"NeedleBar\"");
    }
    if (eng::GameObject* needle = Needle.get())
        if (auto* rect = needle->getComponent<eng::RectTransform>())
            mvNeedlePOs = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    initialised_ = true;
}

void AI_Followrscript::update() {
    if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) FindDistacetoAI();
}

void AI_Followrscript::FindDistacetoAI() {
    if (!initialised_) return;
    eng::GameObject* target = T_targetAI.get();
    if (!target) {
        // The flag limits this to one warning, since the search for a target repeats every frame.
        if (!mbwarning) {
            eng::Log::warning("Assign One Target Object  for " + gameObject().name());
            mbwarning = true;
        }
        return;
    }
    const eng::Vec3 from = transform().position();
    _mvTarget = target->transform().position() - from;
    mfTotalDIstance = _mvTarget.length();
    mfTotalAngle = degreesBetween(_mvTarget, transform().forward());
    mfmydistace = idealFor(mfTotalAngle);
    needleBarPositioning();
}

void AI_Followrscript::needleBarPositioning() {
    const float a = gapFraction(mfTotalDIstance, mfmydistace);
    NeedleX = a * TotalMoveArea;
    if (eng::GameObject* needle = Needle.get())
        if (auto* rect = needle->getComponent<eng::RectTransform>()) {
            // Covers a share of the remaining way: a tenth in a 0.02 s frame. The clamp stops a
            // frame longer than 0.2 s from overshooting.
            const float t = std::clamp(5 * eng::Time::deltaTime(), 0.0f, 1.0f);
            rect->anchoredPosition = {rect->anchoredPosition.x + (NeedleX - rect->anchoredPosition.x) * t,
                                      mvNeedlePOs.y};
        }
    // Every frame in an end zone, as the pop-up's time stop leaves the needle there.
    if (outOfBand(a)) whenPresent(UI_handlerScript::Instance, "Call_AddLife", [](UI_handlerScript& hud) { hud.Call_AddLife(); });
}

void AI_Followrscript::FindAngle() { mfmydistace = idealFor(mfTotalAngle); }

ENG_COMPONENT(AI_Followrscript) {
    r.field("T_targetAI", &AI_Followrscript::T_targetAI)
        .field("TotalMoveArea", &AI_Followrscript::TotalMoveArea)
        .field("_goNeedleBar", &AI_Followrscript::_goNeedleBar)
        .field("Needle", &AI_Followrscript::Needle)
        .field("mfMaxDistance", &AI_Followrscript::mfMaxDistance)
        .method("InitializeItems", &AI_Followrscript::InitializeItems)
        .method("FindDistacetoAI", &AI_Followrscript::FindDistacetoAI)
        .method("needleBarPositioning", &AI_Followrscript::needleBarPositioning)
        .method("FindAngle", &AI_Followrscript::FindAngle);
}
