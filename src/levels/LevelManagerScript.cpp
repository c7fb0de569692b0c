/*
 * Sets up the chosen level and follows its objectives until it is won or lost. awake switches on
 * the level root and places truck, cargo and checkpoints; start notes the level's total time.
 * _LevelTargetsobjects points at the objectives still open, which belong to the level root's
 * LevelData. Game events count them down and finished ones leave the list; an empty list completes
 * the level, and an expired time fails it. Call openListUsable before following these pointers,
 * because the level root can be destroyed first.
 */
#include "levels/LevelManagerScript.h"

#include <sstream>

#include "levels/FuelRule.h"
#include "levels/IngameManager.h"
#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/VehicleController.h"
#include "platform/scene/Templates.h"
#include "state/StaticVAriables.h"
#include "state/WhenPresent.h"

namespace {

// A stream drops trailing zeros: 20 s logs as "20", where std::to_string would give "20.000000".
std::string formatSeconds(float t) {
    std::ostringstream out;
    out << t;
    return out.str();
}

}  // namespace

std::string LevelManagerScript::where() const { return "LevelManagerScript on " + gameObject().path(); }

void LevelManagerScript::awake() {
    Instance = this;
    // The hook is static and captures nothing. It looks up Instance when the level ends, so it
    // acts on the manager present at that moment.
    IngameManager::levelEnding = [] {
        whenPresent(Instance, "removing the player's truck", [](LevelManagerScript& levels) {
            if (eng::GameObject* truck = levels._goPlayerCar.get()) levels.world().destroy(truck);
        });
    };
    setUpLevel();
}

void LevelManagerScript::onDestroy() {
    // The records belong to the level root, which goes with the scene.
    _LevelTargetsobjects.clear();
    _curreLevelDatas = nullptr;
}

void LevelManagerScript::setUpLevel() {
    const int32_t level = SelectlevelPage::CurrentLevel;
    // Switches off every root first, so a level left active in the scene does not show beside the
    // chosen one.
    for (auto& root : _goLevelData)
        if (root) root->setActive(false);

    // Levels count from 1, so level 3 uses _goLevelData[2]. For level 0 the cast wraps to a huge
    // number, which the test below refuses before it is used as an index.
    const size_t index = static_cast<size_t>(level - 1);
    if (level < 1 || index >= _goLevelData.size() || !_goLevelData[index]) {
        eng::Log::error(where() + ": _goLevelData has no level root for level " + std::to_string(level));
        return;
    }
    _goCurrentLevelObject = _goLevelData[index];
    _goCurrentLevelObject->setActive(true);

    LevelData* data = _goCurrentLevelObject->getComponent<LevelData>();
    if (!data) {
        eng::Log::error(where() + ": level root " + _goCurrentLevelObject->path() + " has no LevelData component");
        return;
    }
    // openListUsable asks levelData_ whether the component still exists; _curreLevelDatas is an
    // address inside it and cannot tell.
    levelData_ = data;
    _curreLevelDatas = &data->_LevelTargets;
    if (_curreLevelDatas->_levelObjects.empty()) {
        eng::Log::error(where() + ": LevelData on " + _goCurrentLevelObject->path() +
                        ": _LevelTargets._levelObjects is empty");
        return;
    }
    // The first objective decides the type of the whole level.
    StaticVAriables::mLevelstate = _curreLevelDatas->_levelObjects.front()._LevelType;

    _LevelTargetsobjects.clear();
    // Stores addresses, not copies: counts and times changed through the list change LevelData
    // itself. Adding to or removing from _levelObjects while the list is in use could leave these
    // pointers dangling.
    for (LevelObjects& objective : _curreLevelDatas->_levelObjects) _LevelTargetsobjects.push_back(&objective);
    // Has to be set before DeactivateAllcheckpoint runs, because openListUsable refuses until then
    // and the checkpoints would stay as the scene has them.
    levelReady_ = true;

    placeTruck();
    placeGoods(level);
    DeactivateAllcheckpoint();
}

// Trucks count from 0, unlike levels: truck 2 uses _goCars[2]. A failure here is logged and
// returns, and setUpLevel still goes on to the cargo and the checkpoints.
void LevelManagerScript::placeTruck() {
    const int32_t truck = UpgradePage::CurrentTruck;
    const size_t index = static_cast<size_t>(truck);
    if (truck < 0 || index >= _goCars.size() || !_goCars[index]) {
        eng::Log::error(where() + ": _goCars has no truck template for truck " + std::to_string(truck));
        return;
    }
    // The entry supplies just a template name; the truck that drives is a new object made from
    // that template.
    const std::string& name = _goCars[index].name;
    _goPlayerCar = eng::Templates::instantiate(world(), name);
    if (!_goPlayerCar) {
        eng::Log::error(where() + ": truck template \"" + name + "\" could not be created");
        return;
    }
    _goPlayerCar->setActive(true);
    if (auto* controller = _goPlayerCar->getComponentInChildren<eng::VehicleController>(true))
        FuelRule::attach(*controller);
    else
        eng::Log::error(where() + ": truck template \"" + name + "\" has no VehicleController; no fuel is used");
    if (eng::GameObject* startPos = _curreLevelDatas->_StartPOS.get()) {
        const eng::Transform& at = startPos->transform();
        _goPlayerCar->transform().setPositionAndRotation(at.position(), at.rotation());
    } else {
        eng::Log::error(where() + ": LevelData on " + _goCurrentLevelObject->path() +
                        ": _LevelTargets._StartPOS is not set; the truck stays where its template stands");
    }
}

// Level 4 gets the template "Goods_4". The cargo is created before its marker is looked for, so it
// is there even when the marker is not.
void LevelManagerScript::placeGoods(int32_t level) {
    const std::string name = "Goods_" + std::to_string(level);
    Goods = eng::Templates::instantiate(world(), name);
    if (!Goods) {
        eng::Log::error(where() + ": cargo template \"" + name + "\" could not be created");
        return;
    }
    GoodsPosi = world().find("RespawnGoods");
    if (!GoodsPosi) {
        eng::Log::error(where() + ": no active scene object named \"RespawnGoods\"; the cargo stays where its template stands");
        return;
    }
    // Takes the marker's position alone; the rotation stays that of the template.
    Goods->transform().setPosition(GoodsPosi->transform().position());
}

// _iTimeforLevel itself counts down during play, so the full time is saved here for
// StarGivingPolicy to measure against.
void LevelManagerScript::start() {
    if (openListUsable() && !_LevelTargetsobjects.empty()) TotalTimeForGame = _LevelTargetsobjects.front()->_iTimeforLevel;
}

// Tells whether the objective pointers may be followed. The first call after the level root has
// gone logs it, drops the pointers and clears levelReady_, so later calls return false without
// logging again.
bool LevelManagerScript::openListUsable() {
    if (!levelReady_) return false;
    if (!levelData_) {
        // The level root went away under us; its records are gone with it.
        eng::Log::error(where() + ": the current level's LevelData was destroyed; objectives dropped");
        _LevelTargetsobjects.clear();
        _curreLevelDatas = nullptr;
        levelReady_ = false;
        return false;
    }
    return true;
}

// Takes one off every open objective of the given type and removes those that reach zero. With two
// Parking objectives at 2 and 1, one event leaves the first at 1 and removes the second. An
// objective that starts at 0 is removed by its first event.
void LevelManagerScript::countDown(eLEVEL_TYPE type) {
    if (!openListUsable()) return;
    // Goes from back to front, so an erase shifts only entries already handled and none is
    // skipped.
    for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
        LevelObjects* objective = _LevelTargetsobjects[i];
        if (objective->_LevelType != type) continue;
        if (objective->_iTargetCount >= 1) --objective->_iTargetCount;
        if (objective->_iTargetCount <= 0) _LevelTargetsobjects.erase(_LevelTargetsobjects.begin() + static_cast<ptrdiff_t>(i));
    }
    CheckLevelComplition();
}

// These five are the entry points for game events; each counts down a single objective type.
void LevelManagerScript::CarParkingfunction() { countDown(eLEVEL_TYPE::Parking); }
void LevelManagerScript::TargetBased() { countDown(eLEVEL_TYPE::Target_Based); }
void LevelManagerScript::CheckPointFunction() { countDown(eLEVEL_TYPE::CheckPoint); }
void LevelManagerScript::TimerRacegamePLay() { countDown(eLEVEL_TYPE::Time_Based); }
void LevelManagerScript::Tailingplayer() { countDown(eLEVEL_TYPE::Tailing); }

void LevelManagerScript::CheckLevelComplition() {
    // A level that never set up must not complete on its first event.
    if (!levelReady_) return;
    if (StaticVAriables::mGameState != eGAME_STATE::GamePlay || !_LevelTargetsobjects.empty()) return;
    // Leaving GamePlay first makes any later event fail the test above, so the level is not
    // completed twice.
    StaticVAriables::mGameState = eGAME_STATE::None;
    // The result page pays the level, "TotalMoney" included.
    whenPresent(IngameManager::Instance, "ShowLevelComplete", [](IngameManager& run) { run.ShowLevelComplete(); });
    score = Scoregiving();
    StaticVAriables::_iScore = score;
    star = StarGivingPolicy();
    StaticVAriables::_iStarNo = star;
    StaticVAriables::LevelfailedCount = 0;
}

// The first LevelReward entry is the score for any level and any time used.
int32_t LevelManagerScript::Scoregiving() {
    if (LevelReward.empty()) {
        eng::Log::error(where() + ": LevelReward is empty; the level scores 0");
        return 0;
    }
    return LevelReward.front();
}

// Rates the share of time used. With a total of 180 s, 130 s left means 50 used and 3 stars, 105
// left means 75 used and 2 stars, and 80 left means 100 used and 1 star. GamePlayTimer must be
// current, which TimeBasedgameplay sees to.
int32_t LevelManagerScript::StarGivingPolicy() {
    const float total = TotalTimeForGame;
    const float used = total - GamePlayTimer;
    if (used < total / 3) return 3;
    if (used > total / 3 && used < total / 2) return 2;
    return 1;
}

// Takes one frame's time off per call, so it is meant to run once a frame. Outside GamePlay the
// objectives keep their time.
void LevelManagerScript::TimeBasedgameplay() {
    if (StaticVAriables::mGameState != eGAME_STATE::GamePlay || !openListUsable()) return;
    const float dt = eng::Time::deltaTime();
    for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
        LevelObjects* objective = _LevelTargetsobjects[i];
        // The level is lost with up to one second still on the objective, not at zero. Leaving
        // GamePlay makes the next call return at once, while this pass still finishes the
        // remaining objectives.
        if (objective->_iTimeforLevel <= 1) {
            StaticVAriables::mGameState = eGAME_STATE::None;
            eng::Log::info("---- Add Life PopUp Time");
            whenPresent(IngameManager::Instance, "ShowLevelFail", [](IngameManager& run) { run.ShowLevelFail(); });
        }
        objective->_iTimeforLevel -= dt;
        // The loop ends at index 0, so the first objective's time is what remains here, the same
        // objective that start took TotalTimeForGame from.
        GamePlayTimer = objective->_iTimeforLevel;
    }
}

void LevelManagerScript::Call_AddLifeAfterVideoSuccess() {
    eng::Time::setTimeScale(1);
    eng::Log::info("---- After Add Life");
    if (openListUsable()) {
        for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
            LevelObjects* objective = _LevelTargetsobjects[i];
            eng::Log::info("CurrentTime:==" + formatSeconds(objective->_iTimeforLevel));
            // Raises short times only: 0.5 s becomes 20, 45 s stays 45. Without this an expired
            // objective would fail the level again in the call below.
            if (objective->_iTimeforLevel < 20) objective->_iTimeforLevel = 20;
        }
    }
    // Must come before TimeBasedgameplay, which does nothing outside GamePlay. That call brings
    // GamePlayTimer up to the new time at once.
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    TimeBasedgameplay();
}

// Loses the level whatever objectives are still open. With the state at None, the countdown stops
// and no later event can complete the level.
void LevelManagerScript::PlayerhitAiFunction() {
    StaticVAriables::mGameState = eGAME_STATE::None;
    whenPresent(IngameManager::Instance, "ShowLevelFail", [](IngameManager& run) { run.ShowLevelFail(); });
}

std::string LevelManagerScript::targetTextOf(eLEVEL_TYPE type) {
    switch (type) {
        case eLEVEL_TYPE::Parking: return "Find Parking spot and park your Truck without fail.";
        case eLEVEL_TYPE::Time_Based: return "Make sure you reach your destination on time. ";
        case eLEVEL_TYPE::Target_Based: return "Pick up and drop-off the passenger at the destination carefully.";
        case eLEVEL_TYPE::Tailing: return "Look at distance bar to maintain the speed. ";
        case eLEVEL_TYPE::CheckPoint: return "You have to reach parking spot before time run out.";
        // These two types have no brief and give an empty string, which adds nothing in
        // GetTargetText.
        case eLEVEL_TYPE::None:
        case eLEVEL_TYPE::Score: break;
    }
    return {};
}

// Describes the objectives still open, last one first: a list of Parking, then Tailing, gives the
// Tailing sentence before the Parking one. The text is empty when the level is not set up.
std::string LevelManagerScript::GetTargetText() {
    std::string text;
    if (!openListUsable()) return text;
    for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) text += targetTextOf(_LevelTargetsobjects[i]->_LevelType);
    return text;
}

// Reads mGameState rather than taking an argument, so call it after the state has changed: the
// path movers run in GamePlay and pause in any other state.
void LevelManagerScript::AIcarStateChange() {
    if (!_goCurrentLevelObject) return;
    std::vector<eng::PathMover*> movers = _goCurrentLevelObject->getComponentsInChildren<eng::PathMover>();
    if (movers.empty()) return;
    ChildObj.clear();
    for (eng::PathMover* mover : movers) ChildObj.emplace_back(mover);
    const bool driving = StaticVAriables::mGameState == eGAME_STATE::GamePlay;
    for (eng::PathMover* mover : movers) {
        if (driving)
            mover->resume();
        else
            mover->pause();
    }
}

// Leaves only the first checkpoint active. It acts just when the first open objective is of type
// CheckPoint; the targets of other levels stay as the scene has them.
void LevelManagerScript::DeactivateAllcheckpoint() {
    if (!openListUsable() || _LevelTargetsobjects.empty()) return;
    if (_LevelTargetsobjects.front()->_LevelType != eLEVEL_TYPE::CheckPoint) return;
    auto& checkpoints = _curreLevelDatas->_TargetsOnMap;
    for (auto& checkpoint : checkpoints)
        if (checkpoint) checkpoint->setActive(false);
    if (!checkpoints.empty() && checkpoints.front()) checkpoints.front()->setActive(true);
}

void LevelManagerScript::ActivateCheckpoint() {
    if (!openListUsable() || _LevelTargetsobjects.empty()) return;
    if (_LevelTargetsobjects.front()->_LevelType != eLEVEL_TYPE::CheckPoint) return;
    auto& checkpoints = _curreLevelDatas->_TargetsOnMap;
    if (checkpoints.empty()) return;
    // Removes the reached checkpoint from LevelData's own list, so the front is always the next
    // one: from A, B, C, A goes and B is switched on. After the last, nothing is switched on;
    // completing the level is left to CheckPointFunction.
    checkpoints.erase(checkpoints.begin());
    if (!checkpoints.empty() && checkpoints.front()) checkpoints.front()->setActive(true);
}

// Setup fills _goCurrentLevelObject, _goPlayerCar, Goods and GoodsPosi itself, so values given to
// them in the scene are replaced once it gets that far.
ENG_COMPONENT(LevelManagerScript) {
    r.field("LevelReward", &LevelManagerScript::LevelReward)
        .field("_goLevelData", &LevelManagerScript::_goLevelData)
        .field("_goCurrentLevelObject", &LevelManagerScript::_goCurrentLevelObject)
        .field("IsDummyLevelSelection", &LevelManagerScript::IsDummyLevelSelection)
        .field("_iDummyLevelNO", &LevelManagerScript::_iDummyLevelNO)
        .field("TotalTimeForGame", &LevelManagerScript::TotalTimeForGame)
        .field("_goCars", &LevelManagerScript::_goCars)
        .field("_goPlayerCar", &LevelManagerScript::_goPlayerCar)
        .field("Goods", &LevelManagerScript::Goods)
        .field("GoodsPosi", &LevelManagerScript::GoodsPosi)
        .field("star", &LevelManagerScript::star)
        .field("score", &LevelManagerScript::score)
        .field("City1", &LevelManagerScript::City1)
        .field("Village1", &LevelManagerScript::Village1)
        .method("CarParkingfunction", &LevelManagerScript::CarParkingfunction)
        .method("TargetBased", &LevelManagerScript::TargetBased)
        .method("CheckPointFunction", &LevelManagerScript::CheckPointFunction)
        .method("TimerRacegamePLay", &LevelManagerScript::TimerRacegamePLay)
        .method("Tailingplayer", &LevelManagerScript::Tailingplayer)
        .method("TimeBasedgameplay", &LevelManagerScript::TimeBasedgameplay)
        .method("CheckLevelComplition", &LevelManagerScript::CheckLevelComplition)
        .method("Call_AddLifeAfterVideoSuccess", &LevelManagerScript::Call_AddLifeAfterVideoSuccess)
        .method("PlayerhitAiFunction", &LevelManagerScript::PlayerhitAiFunction)
        .method("AIcarStateChange", &LevelManagerScript::AIcarStateChange)
        .method("DeactivateAllcheckpoint", &LevelManagerScript::DeactivateAllcheckpoint)
        .method("ActivateCheckpoint", &LevelManagerScript::ActivateCheckpoint)
        .method("Hitbasedfunction", &LevelManagerScript::Hitbasedfunction)
        .method("callAdd", &LevelManagerScript::callAdd);
}
