#pragma once
// The heads-up display of a level and keeper of the game state while driving:
// every HUD panel button calls OnButtonclick with its name, and what a name does
// depends on the state, which the panels' entry animations set when they have
// opened. The sequence is written down in docs/hud-states.md.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "state/GameEnums.h"

namespace eng {
class VehicleController;
}

class UI_handlerScript : public eng::Component {
public:
    static inline eng::Handle<UI_handlerScript> Instance;

    eng::Handle<eng::Text> GameplayTimer;
    eng::Handle<eng::Text> Gametask;
    eng::Handle<eng::UiImage> FuelBar;
    eng::Handle<eng::GameObject> go_HUDbuttons;
    eng::Handle<eng::GameObject> go_CarControls;
    eng::Handle<eng::GameObject> go_instruction;
    eng::Handle<eng::GameObject> go_tutorial;
    eng::Handle<eng::GameObject> go_AIfollowBar;
    eng::Handle<eng::GameObject> _goDrive, _goReverce;
    std::string SActivedrive, SActivereverse, SdisDrive, SdisReverse;
    eng::Handle<eng::GameObject> RedSignal, Greensignal;
    eng::Handle<eng::GameObject> _goPause;
    eng::Handle<eng::GameObject> _SoundOn;
    std::vector<std::string> soundButton;
    eng::Handle<eng::GameObject> _goLevelfailed;
    eng::Handle<eng::GameObject> mg_LifeObj;
    eng::Handle<eng::GameObject> go_Levelcompleted;
    eng::Handle<eng::Text> mtMyscore, mtBestScore;
    eng::Handle<eng::GameObject> _goStar1, _goStar2, _goStar3;

    static constexpr const char* kStoreLink = "market://search?q=pub:Quillfen";

    void start() override;
    void update() override;

    void OnButtonclick(const std::string& _btnName);
    void OnBtn_Click(const std::string& BtnName);
    void SetTaskMission();
    void SetuiSignal(bool val);
    void deacivateSignal();
    void CloseTutorial();
    void Call_AddLife();
    void ResetAfterVidoe();
    void ShowLevelFailed();
    void EnanbleLEvelCompleted();
    void Enablecontrol();
    void DisableControl();

    // Reached by name through delayed calls.
    void OnShowInstruction();
    void CloseInstruction();
    void ShowTutorial();
    void EnableHUDcomponents();
    void ChangeState();
    void OnPauseClick();
    void OnResume();
    void ShowLevelcompleted();
    void StopTime();
    void OnRetryClick();
    void OnNextLevelClick();
    void OnMenuClick();

    // "59.2 s" reads "01:00": whole seconds rounded up, minutes at least two digits.
    static std::string countdownText(float seconds);

private:
    void DisableHUDcomponents();
    void ChangingDrivedotton();
    void ChangingReversebutton();
    void SoundOnbutton();
    void setControlEnabled(bool on);
    void entry(eng::Handle<eng::GameObject>& panel, eGAME_STATE next);
    void exit(eng::Handle<eng::GameObject>& panel);
    void gearChange(int32_t gear);
    static void setSprite(eng::Handle<eng::GameObject>& o, const std::string& sprite);

    eng::Handle<eng::VehicleController> mscript_Vehicleref;
    int min = 0, sec = 0;
    int sound = 0;
    float mfGamePlayTime = 0;
    bool resultSeen_ = false;
    bool instructionOpen_ = false, pauseOpen_ = false;
};
