/*
 * Holds the current states, level, car, score and timer figures as static inline members, which
 * gives the whole program one copy of each, shared by every file that includes the header. A value
 * written in one scene is therefore still there in the next.
 */
#pragma once
// Process-wide game state. Initialised once and never reset on scene loads:
// whoever needs a fresh value at level start writes it.
#include <cstdint>
#include <string>

#include "state/GameEnums.h"

class StaticVAriables {
public:
    // No instance can be made; the members are reached through the class name.
    StaticVAriables() = delete;

    static inline eCAR_MODELS mCarModels = eCAR_MODELS::Car01;
    static inline eSCENE_STATE mCurrentScene = eSCENE_STATE::GamePlay;
    static inline eGAME_STATE mGameState = eGAME_STATE::None;
    static inline ePLAYER_STATE mPlayerState = ePLAYER_STATE::None;
    static inline eMENU_STATE mMenuState = eMENU_STATE::None;
    static inline eCONTROL_TYPE mControlState = eCONTROL_TYPE::TouchButton;
    static inline eCAMARA_TYPE mCamaraState = eCAMARA_TYPE::ThirdPerson;
    static inline eLEVEL_TYPE mLevelstate = eLEVEL_TYPE::None;
    static inline int32_t _iCurrentLevel = 1;
    static inline int32_t _iLevelTarget = 0;
    // Starts at 1, while mCarModels starts at Car01, which is 0: the two do not share a starting
    // number.
    static inline int32_t _icurrentCar = 1;
    static inline int32_t _iCurrentWorld = 1;
    static inline int32_t _iScore = 0;
    static inline int32_t _iStarNo = 0;
    static inline int32_t iBestScore = 0;
    static inline float _fTimerForLevels = 0;
    static inline float _FbuttonClickDelay = 0;
    static inline std::string _SceneToLoad = "Menu";
    static inline std::string _BestLevelScore = "BestScoreLevel";
    static inline int32_t LevelfailedCount = 0;
    static inline int32_t carSelectioncount = 0;
    static inline bool sv_bsound = true;
};
