/*
 * Walks the player through the control hints one "OK" at a time. The field count is the current
 * step and indexes both Arrows and kStepTexts, so the two must keep the same order. ChangeTutorial
 * draws the step; Onbuttonclick moves on or, at the last step, asks the HUD to close the tutorial.
 */
#include "ingame_ui/TutorialScript.h"

#include "ingame_ui/UI_handlerScript.h"
#include "state/WhenPresent.h"
#include "platform/app/Log.h"

const std::array<std::string, 8> TutorialScript::kStepTexts{
    " Steer to Move Around",         "Accelerate to Pich Up Speed",  " Tap and Hold to Apply Brake ",
    "Slide to Change  Gear",         "  Tap to Change Control",      "  Tap to Change Camera View",
    "  This panel Shows Time ",      "  Tap To Pause Game ",
};

void TutorialScript::start() { ChangeTutorial(); }

void TutorialScript::setArrow(int32_t index, bool active) {
    const size_t i = static_cast<size_t>(index);
    // A negative index becomes a huge size_t, so this one test turns away both ends.
    if (i < Arrows.size() && Arrows[i]) {
        Arrows[i]->setActive(active);
        return;
    }
    eng::Log::error("TutorialScript on " + gameObject().path() + ": Arrows has no arrow " + std::to_string(index));
}

void TutorialScript::ChangeTutorial() {
    if (count < 0 || count > 7) return;
    // Step 0 has no earlier arrow to hide.
    if (count > 0) setArrow(count - 1, false);
    setArrow(count, true);
    if (_Tutorialtext) _Tutorialtext->text = kStepTexts[static_cast<size_t>(count)];
}

void TutorialScript::Onbuttonclick(const std::string& _btnName) {
    if (_btnName != "OK") return;
    // Step 7 is the last: count stays there and the tutorial closes.
    if (count > 6) {
        whenPresent(UI_handlerScript::Instance, "CloseTutorial", [](UI_handlerScript& hud) { hud.CloseTutorial(); });
        return;
    }
    ++count;
    ChangeTutorial();
}

ENG_COMPONENT(TutorialScript) {
    r.field("Arrows", &TutorialScript::Arrows)
        .field("_Tutorialtext", &TutorialScript::_Tutorialtext)
        .method("ChangeTutorial", &TutorialScript::ChangeTutorial)
        .method("Onbuttonclick", &TutorialScript::Onbuttonclick);
}
