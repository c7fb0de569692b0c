/*
 * Drives the level's HUD as a state machine over the shared StaticVAriables::mGameState.
 * OnButtonclick checks a press against the current state and schedules the next step by name; that
 * step shows or hides panels, and entry() passes on the state to take once the panel is up.
 * ChangeState returns to GamePlay and gives the vehicle back to the player. Meanwhile update()
 * watches for pages that were opened or closed outside the HUD and brings the state machine into
 * line with them.
 */
#include "ingame_ui/UI_handlerScript.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundManager.h"
#include "cameras/CamaraSettings.h"
#include "cameras/StartCam.h"
#include "ingame_ui/LevelCompletePage.h"
#include "ingame_ui/LevelFailPage.h"
#include "ingame_ui/TaskPage.h"
#include "levels/IngameManager.h"
#include "levels/LevelManagerScript.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "state/PrefKeys.h"
#include "state/StaticVAriables.h"
#include "state/WhenPresent.h"
#include "ui_effects/PopUpAnimationEffects.h"

using State = eGAME_STATE;

namespace {

// Returns a reference, so an assignment to state() writes the shared game state itself.
State& state() { return StaticVAriables::mGameState; }

void setActive(eng::Handle<eng::GameObject>& o, bool on) {
    // Panels left unset in the layout are skipped, so callers need no check of their own.
    if (o) o->setActive(on);
}

}  // namespace

std::string UI_handlerScript::countdownText(float seconds) {
    // Rounds up, so 00:00 is never shown while time remains: 0.3 s gives 00:01 and 59.2 s gives
    // 01:00.
    const long n = static_cast<long>(std::ceil(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", n / 60, n % 60);
    return text;
}

void UI_handlerScript::start() {
    Instance = this;
    SetTaskMission();
    if (LevelManagerScript* lm = LevelManagerScript::Instance.get())
        if (eng::GameObject* car = lm->_goPlayerCar.get()) mscript_Vehicleref = car->getComponent<eng::VehicleController>();
    ChangingDrivedotton();
    invoke("OnShowInstruction", 0.2f);
    mfGamePlayTime = LevelManagerScript::GamePlayTimer;
}

void UI_handlerScript::update() {
    // The result pages open through the page switcher; the HUD follows them into their states.
    if (!resultSeen_) {
        // Checked until the first result page is seen. Such a page stays active for many frames,
        // and without the resultSeen_ latch each of them would start the level's end again.
        auto shown = [](eng::Component* page) { return page && page->gameObject().activeInHierarchy(); };
        if (shown(LevelCompletePage::Obj.get())) {
            resultSeen_ = true;
            EnanbleLEvelCompleted();
        } else if (shown(LevelFailPage::Obj.get())) {
            resultSeen_ = true;
            ShowLevelFailed();
        }
    }
    // A page switcher's page can be closed by its own button before its entry
    // animation has set the state that button needs here; once it has, act on it.
    auto closedElsewhere = [](bool& open, eng::Handle<eng::GameObject>& panel) {
        // True for a panel the HUD believes open but which is no longer active; an unset panel
        // never counts as closed.
        return open && panel && !panel->activeInHierarchy();
    };
    // The brief's Continue also closes the instruction panel; pressed while the panel
    // was still opening, it is acted on once the panel is up.
    if (instructionOpen_ && state() == State::Instruction && TaskPage::Obj && TaskPage::Obj->continued())
        OnButtonclick("Close");
    // Goes through OnButtonclick, so a pause menu closed by its own button takes the same way back
    // as the HUD's Resume.
    if (closedElsewhere(pauseOpen_, _goPause) && state() == State::Pause) OnButtonclick("Resume");

    const float t = LevelManagerScript::GamePlayTimer;
    // At zero or below the label keeps its last text. The negated test also turns away a NaN,
    // which t <= 0 would let through.
    if (!(t > 0) || !GameplayTimer) return;
    const long n = static_cast<long>(std::ceil(t));
    min = static_cast<int>(n / 60);
    sec = static_cast<int>(n % 60);
    GameplayTimer->text = countdownText(t);
}

void UI_handlerScript::setSprite(eng::Handle<eng::GameObject>& o, const std::string& sprite) {
    if (!o) return;
    if (auto* img = o->getComponent<eng::UiImage>()) img->sprite = sprite;
}

void UI_handlerScript::setControlEnabled(bool on) {
    // Changes only the vehicle's controlEnabled; the on-screen controls are shown and hidden
    // separately through go_CarControls.
    if (eng::VehicleController* v = mscript_Vehicleref.get()) v->controlEnabled = on;
}

// Brings in a panel that the caller has already activated and moves the game to `next`. With a
// pop-up effect, the state is handed to its routine and comes later; until then callers leave the
// state at None, so presses during the animation are ignored. Without an effect the state changes
// at once.
void UI_handlerScript::entry(eng::Handle<eng::GameObject>& panel, State next) {
    if (!panel) {
        // No animation to wait for: the state follows at once.
        state() = next;
        return;
    }
    if (auto* effect = panel->getComponent<PopUpAnimationEffects>())
        startRoutine(effect->OnEntryAnimation(next));
    else
        state() = next;
}

// Hides a panel. With a pop-up effect the panel is left to the exit routine, so it may still be
// active after this returns; otherwise it goes off at once. The game state is not touched, so
// callers set it themselves.
void UI_handlerScript::exit(eng::Handle<eng::GameObject>& panel) {
    if (!panel) return;
    if (auto* effect = panel->getComponent<PopUpAnimationEffects>())
        startRoutine(effect->OnExitAnimation());
    else
        panel->setActive(false);
}

void UI_handlerScript::gearChange(int32_t gear) {
    if (eng::VehicleController* v = mscript_Vehicleref.get()) v->setGear(gear);
}

// One entry point for the HUD's buttons. The same name can mean different steps, or nothing,
// depending on the state: "Retry" works on the fail, complete and pause panels but is ignored in
// GamePlay. Names that do not fit the state are dropped without a message.
void UI_handlerScript::OnButtonclick(const std::string& _btnName) {
    const std::string& n = _btnName;
    // Accepted in every state, so it is handled before the switch.
    if (n == "Instruction") {
        state() = State::None;
        invoke("OnShowInstruction", 0);
        return;
    }
    // The state goes to None before the scheduled step, so a second press in the same frame does nothing.
    auto leave = [&](const char* method) {
        state() = State::None;
        invoke(method, 0);
    };
    switch (state()) {
        case State::Instruction:
            if (n == "Close") leave("CloseInstruction");
            break;
        case State::GamePlay:
            if (n == "Pause") {
                leave("OnPauseClick");
            } else if (n == "Drive") {
                // Gear 0 is drive and gear 1 is reverse. Gear, button sprites and camera change
                // together, and the state stays GamePlay because no panel opens.
                gearChange(0);
                ChangingDrivedotton();
                whenPresent(CamaraSettings::Instance, "Resetcamaraposfordirve", [](CamaraSettings& c) { c.Resetcamaraposfordirve(); });
            } else if (n == "Reverse") {
                eng::Log::info("caling reverce");
                gearChange(1);
                ChangingReversebutton();
                whenPresent(CamaraSettings::Instance, "ReverseCamara", [](CamaraSettings& c) { c.ReverseCamara(); });
            }
            break;
        case State::LevelFailed:
            if (n == "Retry") leave("OnRetryClick");
            else if (n == "Home") leave("OnMenuClick");
            else if (n == "More") {
                SoundOnbutton();
                eng::AppServices::instance().openUrl(kStoreLink);
            }
            break;
        case State::LevelComplete:
            if (n == "Retry") leave("OnRetryClick");
            else if (n == "Next") invoke("OnNextLevelClick", 0);
            else if (n == "Home") leave("OnMenuClick");
            break;
        case State::Pause:
            if (n == "Resume") leave("OnResume");
            else if (n == "Retry") leave("OnRetryClick");
            else if (n == "Home") leave("OnMenuClick");
            else if (n == "SoundOn") SoundOnbutton();
            else if (n == "More") {
                SoundOnbutton();
                eng::AppServices::instance().openUrl(kStoreLink);
            }
            break;
        case State::Tutorial: state() = State::None; break;
        default: break;
    }
}

void UI_handlerScript::OnBtn_Click(const std::string& BtnName) {
    if (BtnName != "Close") return;
    // The pop-up asks for a stop every frame it is out of band; a stop still due
    // would freeze the fail page (and the scene loaded from it) for good.
    cancelInvoke("StopTime");
    setActive(mg_LifeObj, false);
    // StopTime may already have run, so normal speed is restored before the fail panel starts its
    // entry.
    eng::Time::setTimeScale(1);
    ShowLevelFailed();
}

void UI_handlerScript::SetTaskMission() {
    LevelManagerScript* lm = LevelManagerScript::Instance.get();
    // With no level manager the text is emptied rather than left as the layout had it.
    if (Gametask) Gametask->text = lm ? lm->GetTargetText() : std::string();
}

// Shows exactly one of the two lights; deacivateSignal is the way to show neither.
void UI_handlerScript::SetuiSignal(bool val) {
    setActive(Greensignal, val);
    setActive(RedSignal, !val);
}

void UI_handlerScript::deacivateSignal() {
    setActive(Greensignal, false);
    setActive(RedSignal, false);
}

// Each of these two methods sets both buttons, so one always looks active and the other disabled.
void UI_handlerScript::ChangingDrivedotton() {
    setSprite(_goDrive, SActivedrive);
    setSprite(_goReverce, SdisReverse);
}

void UI_handlerScript::ChangingReversebutton() {
    eng::Log::info("calling");
    setSprite(_goDrive, SdisDrive);
    setSprite(_goReverce, SActivereverse);
}

void UI_handlerScript::SoundOnbutton() {
    // Both sprites are needed: index 0 is shown when sound becomes 1, index 1 when it becomes 0.
    // With fewer than two, neither the icon nor the field changes.
    if (soundButton.size() < 2) return;
    if (sound != 0) {
        sound = 0;
        setSprite(_SoundOn, soundButton[1]);
    } else {
        setSprite(_SoundOn, soundButton[0]);
        sound = 1;
    }
}

void UI_handlerScript::DisableHUDcomponents() {
    setActive(go_HUDbuttons, false);
    setActive(go_CarControls, false);
    setActive(go_AIfollowBar, false);
}

void UI_handlerScript::OnShowInstruction() {
    state() = State::None;
    // Lets update() notice that the brief's Continue was pressed; CloseInstruction clears it.
    instructionOpen_ = true;
    DisableHUDcomponents();
    setActive(go_instruction, true);
    // The player cannot drive while the panel is up; control comes back in ChangeState.
    setControlEnabled(false);
    entry(go_instruction, State::Instruction);
    whenPresent(LevelManagerScript::Instance, "AIcarStateChange", [](LevelManagerScript& lm) { lm.AIcarStateChange(); });
}

void UI_handlerScript::CloseInstruction() {
    instructionOpen_ = false;
    exit(go_instruction);
    whenPresent(StartCam::Obj, "MoveCam", [](StartCam& cam) { cam.MoveCam(); });
    state() = State::None;
    // While the Tutorial key is missing, the tutorial opens 0.4 s later and play waits for
    // CloseTutorial. Otherwise ChangeState is scheduled with no delay, and the HUD buttons follow
    // 0.2 s later.
    if (!eng::Preferences::instance().hasKey(PrefKeys::Tutorial.name)) {
        invoke("ShowTutorial", 0.4f);
    } else {
        invoke("ChangeState", 0);
        invoke("EnableHUDcomponents", 0.2f);
    }
}

void UI_handlerScript::ShowTutorial() {
    state() = State::None;
    setActive(go_tutorial, true);
    // The tutorial's arrows point at controls that OnShowInstruction hid, so they are brought back
    // here. The vehicle still does not respond, because ChangeState has not run yet.
    invoke("EnableHUDcomponents", 0.2f);
}

void UI_handlerScript::CloseTutorial() {
    // Written on closing, not on opening, so a tutorial left half way is shown again next time.
    eng::Preferences::instance().setInt(PrefKeys::Tutorial.name, 1);
    exit(go_tutorial);
    state() = State::None;
    invoke("ChangeState", 0);
}

void UI_handlerScript::EnableHUDcomponents() {
    setActive(go_HUDbuttons, true);
    setActive(go_CarControls, true);
    // Activating the object does not enable its Canvas component, so a canvas that was switched
    // off is enabled as well.
    if (go_CarControls)
        if (auto* canvas = go_CarControls->getComponent<eng::Canvas>()) canvas->setEnabled(true);
    const bool tailing = StaticVAriables::mLevelstate == eLEVEL_TYPE::Tailing;
    setActive(go_AIfollowBar, tailing);
    // By name: the tailing rule calls back into this HUD, so it is not included here.
    if (!tailing) return;
    eng::GameObject* truck = LevelManagerScript::Instance ? LevelManagerScript::Instance->_goPlayerCar.get() : nullptr;
    // A result of 0 means that nothing on the truck took the message; that is only logged, and the
    // HUD goes on.
    if (!truck || truck->sendMessage("InitializeItems") == 0)
        eng::Log::info("---- AI_Followrscript not present: InitializeItems skipped");
}

// The only place in this class that sets GamePlay or turns vehicle control on. The ways back into
// play, from the instruction panel, the tutorial and the pause, all end here.
void UI_handlerScript::ChangeState() {
    state() = State::GamePlay;
    setControlEnabled(true);
    whenPresent(LevelManagerScript::Instance, "AIcarStateChange", [](LevelManagerScript& lm) { lm.AIcarStateChange(); });
}

void UI_handlerScript::OnPauseClick() {
    // Marks the panel as the HUD's own, so that update() can tell when the pause page's button has
    // closed it.
    pauseOpen_ = true;
    DisableHUDcomponents();
    setActive(_goPause, true);
    setControlEnabled(false);
    entry(_goPause, State::Pause);
    whenPresent(LevelManagerScript::Instance, "AIcarStateChange", [](LevelManagerScript& lm) { lm.AIcarStateChange(); });
    SoundOnbutton();
}

void UI_handlerScript::OnResume() {
    // Cleared before the panel goes, so that update() does not take this closing for one made
    // elsewhere and resume twice.
    pauseOpen_ = false;
    exit(_goPause);
    state() = State::None;
    invoke("EnableHUDcomponents", 0);
    invoke("ChangeState", 0);
}

void UI_handlerScript::Call_AddLife() {
    eng::Log::info("AdLife");
    setActive(mg_LifeObj, true);
    // Time stops half a second after the pop-up appears. Closing the pop-up or finishing the video
    // within that delay must cancel the call, as OnBtn_Click and ResetAfterVidoe do.
    invoke("StopTime", 0.5f);
}

void UI_handlerScript::StopTime() { eng::Time::setTimeScale(0); }

void UI_handlerScript::ResetAfterVidoe() {
    // A stop still pending would freeze the level just after the player was allowed to go on.
    cancelInvoke("StopTime");
    setActive(mg_LifeObj, false);
    whenPresent(LevelManagerScript::Instance, "Call_AddLifeAfterVideoSuccess",
                [](LevelManagerScript& lm) { lm.Call_AddLifeAfterVideoSuccess(); });
}

// Reached from update() when the fail page shows, and from OnBtn_Click when the player gives up on
// the extra life. The pop-up is hidden in either case, even if the rest is skipped.
void UI_handlerScript::ShowLevelFailed() {
    setActive(mg_LifeObj, false);
    // Once the panel's entry has set LevelFailed, a second call must not replay the animation and
    // the sound.
    if (state() == State::LevelFailed) return;
    // Giving up on the pop-up ends the level as the fail page does.
    IngameManager::IsLevelFail = true;
    whenPresent(LevelManagerScript::Instance, "AIcarStateChange", [](LevelManagerScript& lm) { lm.AIcarStateChange(); });
    // Keeps buttons from acting until the panel's entry sets LevelFailed.
    state() = State::None;
    setControlEnabled(false);
    setActive(_goLevelfailed, true);
    entry(_goLevelfailed, State::LevelFailed);
    eng::Log::info("Level failed");
    DisableHUDcomponents();
    if (SoundManager* s = SoundManager::staticscript_soundMgr.get()) s->LevelFail();
}

void UI_handlerScript::EnanbleLEvelCompleted() {
    // Control ends at once but the panel comes a second later; None makes the HUD ignore panel and
    // gear buttons in between.
    state() = State::None;
    setControlEnabled(false);
    invoke("ShowLevelcompleted", 1.0f);
}

void UI_handlerScript::ShowLevelcompleted() {
    setActive(go_Levelcompleted, true);
    entry(go_Levelcompleted, State::LevelComplete);
    DisableHUDcomponents();
    if (mtMyscore) mtMyscore->text = std::to_string(StaticVAriables::_iScore);
    if (mtBestScore)
        mtBestScore->text = std::to_string(eng::Preferences::instance().getInt(PrefKeys::TotalMoney.name, 0));
    whenPresent(LevelManagerScript::Instance, "AIcarStateChange", [](LevelManagerScript& lm) { lm.AIcarStateChange(); });
    if (SoundManager* s = SoundManager::staticscript_soundMgr.get()) s->LevelWin();
    eng::Handle<eng::GameObject>* stars[3] = {&_goStar1, &_goStar2, &_goStar3};
    // Sets all three stars each time: with _iStarNo at 2 the first two are on and the third is
    // off, and at 0 all are off.
    for (int i = 0; i < 3; ++i) setActive(*stars[i], i < StaticVAriables::_iStarNo);
}

void UI_handlerScript::Enablecontrol() { setActive(go_CarControls, true); }
void UI_handlerScript::DisableControl() { setActive(go_CarControls, false); }

void UI_handlerScript::OnRetryClick() {
    // Loads the active scene again by its name, which starts the level afresh; with no scene
    // manager nothing happens.
    if (eng::SceneManager* scenes = eng::SceneManager::instance()) scenes->loadScene(scenes->activeScene().name);
}

void UI_handlerScript::OnNextLevelClick() {
    // The number stops at 25: level 24 moves on to 25, and 25 stays as it is.
    if (StaticVAriables::_iCurrentLevel <= 24) ++StaticVAriables::_iCurrentLevel;
    OnMenuClick();
}

void UI_handlerScript::OnMenuClick() {
    // The menu is not loaded directly: its name is stored first, and then LoadingScene is opened.
    StaticVAriables::_SceneToLoad = "Menu";
    if (eng::SceneManager* scenes = eng::SceneManager::instance()) scenes->loadScene("LoadingScene");
}

// The steps passed to invoke and cancelInvoke are plain strings that match the method names listed
// here, so renaming one means changing both places; the compiler does not check them.
ENG_COMPONENT(UI_handlerScript) {
    r.field("GameplayTimer", &UI_handlerScript::GameplayTimer)
        .field("Gametask", &UI_handlerScript::Gametask)
        .field("FuelBar", &UI_handlerScript::FuelBar)
        .field("go_HUDbuttons", &UI_handlerScript::go_HUDbuttons)
        .field("go_CarControls", &UI_handlerScript::go_CarControls)
        .field("go_instruction", &UI_handlerScript::go_instruction)
        .field("go_tutorial", &UI_handlerScript::go_tutorial)
        .field("go_AIfollowBar", &UI_handlerScript::go_AIfollowBar)
        .field("_goDrive", &UI_handlerScript::_goDrive)
        .field("_goReverce", &UI_handlerScript::_goReverce)
        .field("SActivedrive", &UI_handlerScript::SActivedrive)
        .field("SActivereverse", &UI_handlerScript::SActivereverse)
        .field("SdisDrive", &UI_handlerScript::SdisDrive)
        .field("SdisReverse", &UI_handlerScript::SdisReverse)
        .field("RedSignal", &UI_handlerScript::RedSignal)
        .field("Greensignal", &UI_handlerScript::Greensignal)
        .field("_goPause", &UI_handlerScript::_goPause)
        .field("_SoundOn", &UI_handlerScript::_SoundOn)
        .field("soundButton", &UI_handlerScript::soundButton)
        .field("_goLevelfailed", &UI_handlerScript::_goLevelfailed)
        .field("mg_LifeObj", &UI_handlerScript::mg_LifeObj)
        .field("go_Levelcompleted", &UI_handlerScript::go_Levelcompleted)
        .field("mtMyscore", &UI_handlerScript::mtMyscore)
        .field("mtBestScore", &UI_handlerScript::mtBestScore)
        .field("_goStar1", &UI_handlerScript::_goStar1)
        .field("_goStar2", &UI_handlerScript::_goStar2)
        .field("_goStar3", &UI_handlerScript::_goStar3)
        .method("OnButtonclick", &UI_handlerScript::OnButtonclick)
        .method("OnBtn_Click", &UI_handlerScript::OnBtn_Click)
        .method("SetTaskMission", &UI_handlerScript::SetTaskMission)
        .method("SetuiSignal", &UI_handlerScript::SetuiSignal)
        .method("deacivateSignal", &UI_handlerScript::deacivateSignal)
        .method("CloseTutorial", &UI_handlerScript::CloseTutorial)
        .method("Call_AddLife", &UI_handlerScript::Call_AddLife)
        .method("ResetAfterVidoe", &UI_handlerScript::ResetAfterVidoe)
        .method("ShowLevelFailed", &UI_handlerScript::ShowLevelFailed)
        .method("EnanbleLEvelCompleted", &UI_handlerScript::EnanbleLEvelCompleted)
        .method("Enablecontrol", &UI_handlerScript::Enablecontrol)
        .method("DisableControl", &UI_handlerScript::DisableControl)
        .method("OnShowInstruction", &UI_handlerScript::OnShowInstruction)
        .method("CloseInstruction", &UI_handlerScript::CloseInstruction)
        .method("ShowTutorial", &UI_handlerScript::ShowTutorial)
        .method("EnableHUDcomponents", &UI_handlerScript::EnableHUDcomponents)
        .method("ChangeState", &UI_handlerScript::ChangeState)
        .method("OnPauseClick", &UI_handlerScript::OnPauseClick)
        .method("OnResume", &UI_handlerScript::OnResume)
        .method("ShowLevelcompleted", &UI_handlerScript::ShowLevelcompleted)
        .method("StopTime", &UI_handlerScript::StopTime)
        .method("OnRetryClick", &UI_handlerScript::OnRetryClick)
        .method("OnNextLevelClick", &UI_handlerScript::OnNextLevelClick)
        .method("OnMenuClick", &UI_handlerScript::OnMenuClick);
}
