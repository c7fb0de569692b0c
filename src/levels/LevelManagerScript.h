#pragma once
// The gameplay scene's level manager: sets the chosen level up, counts its
// objectives down, runs their time limits and decides completion and failure.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelObjects.h"
#include "levels/LevelTargets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/scene/Templates.h"

class LevelManagerScript : public eng::Component {
public:
    std::vector<int32_t> LevelReward;
    static inline eng::Handle<LevelManagerScript> Instance;
    std::vector<eng::Handle<eng::GameObject>> _goLevelData;
    eng::Handle<eng::GameObject> _goCurrentLevelObject;
    // Points into the LevelData of the current root; valid while that root lives.
    LevelTargets* _curreLevelDatas = nullptr;
    // The open objectives: the level's own records, counted down in place.
    std::vector<LevelObjects*> _LevelTargetsobjects;
    bool IsDummyLevelSelection = false;
    int32_t _iDummyLevelNO = 0;
    // Never reset: holds the previous level's value until the first count-down of a level.
    static inline float GamePlayTimer = 0;
    float TotalTimeForGame = 0;
    // One per showroom truck, loaded only when its level places it.
    std::vector<eng::TemplateRef> _goCars;
    eng::Handle<eng::GameObject> _goPlayerCar;
    eng::Handle<eng::GameObject> Goods;
    eng::Handle<eng::GameObject> GoodsPosi;
    int32_t star = 0;
    int32_t score = 0;
    std::vector<eng::Handle<eng::Component>> ChildObj;
    std::vector<int32_t> City1;
    std::vector<int32_t> Village1;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void CarParkingfunction();
    void TargetBased();
    void CheckPointFunction();
    void TimerRacegamePLay();
    void Tailingplayer();
    void TimeBasedgameplay();
    void CheckLevelComplition();
    int32_t Scoregiving();
    int32_t StarGivingPolicy();
    void Call_AddLifeAfterVideoSuccess();
    void PlayerhitAiFunction();
    std::string GetTargetText();
    void AIcarStateChange();
    void DeactivateAllcheckpoint();
    void ActivateCheckpoint();
    void Hitbasedfunction() {}
    void callAdd() {}

    // The objective text of one type; empty for Score and None.
    static std::string targetTextOf(eLEVEL_TYPE type);

private:
    void countDown(eLEVEL_TYPE type);
    bool openListUsable();
    void setUpLevel();
    void placeTruck();
    void placeGoods(int32_t level);
    std::string where() const;

    eng::Handle<LevelData> levelData_;  // guards _curreLevelDatas and the open list
    bool levelReady_ = false;
};
