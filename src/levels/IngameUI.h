#pragma once
// The in-level page of the page switcher: pause, camera view and steering mode.
#include "menu/Page.h"
#include "platform/core/Handle.h"

class IngameUI : public PageOf<IngameUI> {
public:
    void OnPauseClick();
    void ChangeCam();
    void ChangeSteering();
    void OncompleteClick();
    void OnfailClick();
    void LevelCom();
    void LevelFail();
    void PreLevelFial();
};
