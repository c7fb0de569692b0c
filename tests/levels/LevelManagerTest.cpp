/*
 * Tests how the level manager sets a level up, counts its objectives down, times them and ends the
 * level. On waking, the manager lists pointers to the chosen level's objectives; event calls such
 * as CarParkingfunction lower the counts and drop the entries that are met. A list emptied during
 * GamePlay completes the level, while a time limit or a hit AI car fails it, and in both cases the
 * state returns to None. Tests therefore set mGameState themselves before they send events.
 */
#include "LevelFixture.h"

#include "crane/MoveCrane.h"
#include "ingame_ui/LevelCompletePage.h"
#include "levels/GameManagerScript.h"
#include "menu/UIManager.h"
#include "state/StoreManager.h"

namespace {

using T = eLEVEL_TYPE;

TEST_F(LevelTest, SetUpActivatesTheChosenLevelAndPlacesTruckAndCargo) {
    LevelManagerScript* lm = buildLevel(2, {objective(T::CheckPoint, 2, 100), objective(T::Parking, 1, 100)});
    EXPECT_EQ(LevelManagerScript::Instance.get(), lm);
    EXPECT_FALSE(levelRoots[0]->activeSelf());
    EXPECT_TRUE(levelRoots[1]->activeSelf());
    EXPECT_FALSE(levelRoots[2]->activeSelf());
    EXPECT_EQ(StaticVAriables::mLevelstate, T::CheckPoint);
    ASSERT_EQ(lm->_LevelTargetsobjects.size(), 2u);
    // The list points into the level's record instead of holding copies, so the record must
    // outlive it, and a count lowered through one is seen in the other.
    EXPECT_EQ(lm->_LevelTargetsobjects[0], &levelData->_LevelTargets._levelObjects[0]);

    ASSERT_TRUE(lm->_goPlayerCar);
    EXPECT_NE(lm->_goPlayerCar.get(), truckTemplate);
    // The copy is active although its template is not, so activation is part of placing the truck.
    EXPECT_TRUE(lm->_goPlayerCar->activeInHierarchy());
    EXPECT_LT(distance(lm->_goPlayerCar->transform().position(), eng::Vec3{10, 0, 20}), 1e-4f);
    EXPECT_NEAR(lm->_goPlayerCar->transform().eulerAngles().y, 90, 1e-3);

    ASSERT_TRUE(lm->Goods);
    EXPECT_EQ(lm->Goods->name(), "Goods_2");
    EXPECT_LT(distance(lm->Goods->transform().position(), eng::Vec3{1, 5, 2}), 1e-4f);

    frames(1);
    EXPECT_FLOAT_EQ(lm->TotalTimeForGame, 100);
}

TEST_F(LevelTest, MissingLevelRootIsReportedAndNothingCompletes) {
    // The capture has to exist before buildLevel, because the error is written while the manager
    // wakes.
    eng::Log::Capture log;
    LevelManagerScript* lm = buildLevel(5, {}, 3);  // roots only for levels 1..3
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "_goLevelData")) << log.dump();
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    // The objective list is empty from the start here. That must not be taken for a list whose
    // objectives have all been met.
    lm->CarParkingfunction();
    lm->TimeBasedgameplay();
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(lm->GetTargetText(), "");
}

TEST_F(LevelTest, OneParkingCountsDownEveryParkingObjective) {
    addLevelRun();
    // Two entries of the same type share their events: the single call below lowers both from 1 to
    // 0, and both leave the list.
    LevelManagerScript* lm = buildLevel(1, {objective(T::Parking, 1, 100), objective(T::Parking, 1, 100)});
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    eng::Handle<eng::GameObject> truck = lm->_goPlayerCar;
    lm->CarParkingfunction();
    EXPECT_TRUE(lm->_LevelTargetsobjects.empty());
    EXPECT_TRUE(IngameManager::IsLevelComplete);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
    EXPECT_EQ(StaticVAriables::_iScore, 400);  // the first reward, whatever the level
    EXPECT_EQ(StaticVAriables::LevelfailedCount, 0);
    frames(1);
    EXPECT_FALSE(truck);
}

TEST_F(LevelTest, MixedObjectivesNeedEveryTypeAndListTheirTextsLastFirst) {
    addLevelRun();
    LevelManagerScript* lm = buildLevel(1, {objective(T::Parking, 2, 100), objective(T::CheckPoint, 1, 100)});
    // Parking is first in the record but its sentence comes second, and no separator is put
    // between the two texts.
    EXPECT_EQ(lm->GetTargetText(),
              "You have to reach parking spot before time run out.Find Parking spot and park your Truck without fail.");
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    lm->CheckPointFunction();
    EXPECT_EQ(lm->_LevelTargetsobjects.size(), 1u);
    // Parking needs two events. This one takes the count from 2 to 1 and the last call of the test
    // takes it to 0, after the checkpoint entry has already gone.
    lm->CarParkingfunction();
    EXPECT_EQ(levelData->_LevelTargets._levelObjects[0]._iTargetCount, 1);  // the record itself counts down
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    lm->TimerRacegamePLay();  // no such objective: nothing moves
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    lm->CarParkingfunction();
    EXPECT_TRUE(IngameManager::IsLevelComplete);
}

TEST_F(LevelTest, CountZeroGoesWithTheFirstEventAndCompletionWaitsForGamePlay) {
    addLevelRun();
    LevelManagerScript* lm = buildLevel(1, {objective(T::Target_Based, 0, 100)});
    // Outside GamePlay an event still counts and can empty the list, but it cannot finish the
    // level. CheckLevelComplition has to be called again once play is on.
    StaticVAriables::mGameState = eGAME_STATE::Instruction;
    lm->TargetBased();
    EXPECT_TRUE(lm->_LevelTargetsobjects.empty());
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    lm->CheckLevelComplition();
    EXPECT_TRUE(IngameManager::IsLevelComplete);
}

TEST_F(LevelTest, StarBoundaries) {
    LevelManagerScript* lm = buildLevel(1, {objective(T::Time_Based, 1, 180)});
    struct Case {
        float left;
        int stars;
    };
    // Used time is 180 minus the time left. Under a third, 60 s, earns three stars; strictly
    // between a third and a half, 60 to 90 s, earns two; the rest earns one. Both limits are
    // strict, so exactly 60 s falls through to one star, while 61 s earns two.
    const Case cases[] = {
        {121, 3},  // used 59
        {120, 1},  // used exactly T/3
        {119, 2},
        {100, 2},  // used 80
        {90, 1},   // used exactly T/2
        {60, 1},   // used 120
        {0, 1},
    };
    // The policy works from the total and the static time left, so both can be set by hand without
    // stepping a frame.
    lm->TotalTimeForGame = 180;
    for (const Case& c : cases) {
        LevelManagerScript::GamePlayTimer = c.left;
        EXPECT_EQ(lm->StarGivingPolicy(), c.stars) << c.left << " s left";
    }
}

TEST_F(LevelTest, StarsFollowTheFirstObjectivesClockAtCompletion) {
    addLevelRun();
    LevelManagerScript* lm = buildLevel(1, {objective(T::Parking, 1, 180), objective(T::CheckPoint, 1, 30)});
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    // The frame asks for 0.5 s, but each call below takes only 1/3 s, the cap on a frame's length.
    // Calling ten times without a new frame uses that same length ten times, 3.33 s in all.
    frames(1, 0.5f);
    for (int i = 0; i < 10; ++i) lm->TimeBasedgameplay();  // 10 frames of 0.33 s
    EXPECT_NEAR(LevelManagerScript::GamePlayTimer, 180 - 10 / 3.0f, 1e-3);
    // Every objective's own time runs down by the same amount, but GamePlayTimer follows the first
    // one.
    EXPECT_NEAR(levelData->_LevelTargets._levelObjects[1]._iTimeforLevel, 30 - 10 / 3.0f, 1e-3);
    lm->CarParkingfunction();
    lm->CheckPointFunction();
    // About 3.33 s of 180 are used, well under a third.
    EXPECT_EQ(StaticVAriables::_iStarNo, 3);
}

TEST_F(LevelTest, TimeLimitFailsBeforeTheEndTriggerCanComplete) {
    addLevelRun();
    // A limit counts as run out when a call starts with less than one second left. The first call
    // goes from 1.01 to about 0.99 and passes; the second starts below 1 and fails the level,
    // although by subtraction about 0.98 s would remain.
    LevelManagerScript* lm = buildLevel(1, {objective(T::Time_Based, 1, 1.01f)});
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    frames(1);
    eng::Log::Capture log;
    lm->TimeBasedgameplay();  // 1.01 -> 0.99: not yet
    EXPECT_FALSE(IngameManager::IsLevelFail);
    // The frame in which the time runs out is also the one the end is reached.
    lm->TimeBasedgameplay();
    // The failure has already emptied the list and left GamePlay, so this event finds nothing to
    // count, and the empty list does not turn into a completion.
    lm->TimerRacegamePLay();
    EXPECT_TRUE(IngameManager::IsLevelFail);
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    EXPECT_TRUE(lm->_LevelTargetsobjects.empty());
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "---- Add Life PopUp Time")) << log.dump();
    // The time limits stand still once play has stopped.
    const float left = LevelManagerScript::GamePlayTimer;
    lm->TimeBasedgameplay();
    EXPECT_FLOAT_EQ(LevelManagerScript::GamePlayTimer, left);
}

TEST_F(LevelTest, ContinueAfterVideoGivesShortTimesTwentySeconds) {
    addLevelRun();
    // One time lies below 20 s and one above: 3 is raised to 20, and 45 is left alone.
    LevelManagerScript* lm = buildLevel(1, {objective(T::Parking, 1, 3), objective(T::CheckPoint, 1, 45)});
    // With the scale at 0 the frame takes nothing off, so the times are still exactly 3 and 45
    // when the continue logs them. The continue must also set the scale back to 1.
    eng::Time::setTimeScale(0);
    frames(1);
    eng::Log::Capture log;
    lm->Call_AddLifeAfterVideoSuccess();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    // The time step right after has had no frame of its own yet.
    EXPECT_FLOAT_EQ(levelData->_LevelTargets._levelObjects[0]._iTimeforLevel, 20);
    EXPECT_FLOAT_EQ(levelData->_LevelTargets._levelObjects[1]._iTimeforLevel, 45);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "CurrentTime:==3")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "CurrentTime:==45")) << log.dump();
}

TEST_F(LevelTest, CheckpointsOpenOneAtATimeInOrder) {
    addLevelRun();
    SelectlevelPage::CurrentLevel = 1;
    std::vector<eng::GameObject*> checkpoints;
    for (int i = 0; i < 3; ++i) checkpoints.push_back(world.createObject("Checkpoint" + std::to_string(i)));
    // Records are authored before the manager wakes; build by hand so the list is in place.
    writeGoodsTemplate(1);
    eng::GameObject* root = world.createObject("Level1");
    auto* data = root->addComponent<LevelData>();
    data->_LevelTargets._levelObjects = {objective(T::CheckPoint, 3, 100)};
    for (auto* c : checkpoints) data->_LevelTargets._TargetsOnMap.emplace_back(c);
    eng::GameObject* holder = world.createObject("LevelManager");
    holder->setActive(false);
    auto* lm = holder->addComponent<LevelManagerScript>();
    // No truck is listed, as nothing here depends on one.
    lm->_goLevelData = {root};
    holder->setActive(true);

    EXPECT_TRUE(checkpoints[0]->activeSelf());
    EXPECT_FALSE(checkpoints[1]->activeSelf());
    EXPECT_FALSE(checkpoints[2]->activeSelf());
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    // Each checkpoint takes two calls in this order: CheckPointFunction lowers the objective's
    // count, then ActivateCheckpoint shortens _TargetsOnMap by one and switches on the next
    // marker. The marker list goes from 3 to 2 to 1 and keeps that last entry.
    lm->CheckPointFunction();
    lm->ActivateCheckpoint();
    EXPECT_TRUE(checkpoints[1]->activeSelf());
    EXPECT_EQ(data->_LevelTargets._TargetsOnMap.size(), 2u);
    lm->CheckPointFunction();
    lm->ActivateCheckpoint();
    EXPECT_TRUE(checkpoints[2]->activeSelf());
    lm->CheckPointFunction();
    lm->ActivateCheckpoint();  // the list is empty now: the last marker stays as it was
    EXPECT_TRUE(IngameManager::IsLevelComplete);
    EXPECT_EQ(data->_LevelTargets._TargetsOnMap.size(), 1u);
}

// The last objective and the finish trigger can both end a level; it is paid once.
TEST_F(LevelTest, OneCompletionPaysOnce) {
    // Coins and TotalMoney are separate balances that a completed level raises by different
    // amounts. Both start above zero here, so the checks also show that the payment is added and
    // does not replace what was there.
    eng::Preferences& prefs = eng::Preferences::instance();
    StoreManager::SET_COINS(100);
    prefs.setInt("TotalMoney", 250);
    prefs.setInt(StoreManager::LEVELS_UNLOCK, 2);
    auto* ui = world.createObject("Switcher")->addComponent<UIManager>();
    eng::GameObject* pageObject = world.createObject("LevelComplete");
    ui->_levelcomplete = pageObject->addComponent<LevelCompletePage>();
    // Hidden at first, so that an active page at the end proves that it was opened.
    pageObject->setActive(false);
    addLevelRun();
    LevelManagerScript* lm = buildLevel(2, {objective(T::Parking, 1, 100)});
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    frames(1);
    // Set after the frame because the run's first frame puts goodsIndex back to 0.
    MoveCrane::goodsIndex = 1;

    lm->CarParkingfunction();
    IngameManager::Instance->ShowLevelComplete();
    // The parking event already ended play. Going back to GamePlay with an empty list meets the
    // condition for completion a second time, so only the record of the earlier completion can
    // hold the payment back.
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    lm->CheckLevelComplition();
    frames(1);

    EXPECT_TRUE(pageObject->activeSelf());
    EXPECT_EQ(StoreManager::GET_COINS(), 100 + 2 * 1000);
    // A second payment would leave 1050 here instead of 650.
    EXPECT_EQ(prefs.getInt("TotalMoney"), 250 + 400);  // the first reward, whatever the level
    EXPECT_EQ(prefs.getInt(StoreManager::LEVELS_UNLOCK), 3);
}

TEST_F(LevelTest, TouchingAnAiCarFailsOnceAndTheGameManagerStartsPlay) {
    // Adding the game manager is enough to move the state from None to GamePlay; no frame is
    // needed.
    world.createObject("GameManager")->addComponent<GameManagerScript>();
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    addLevelRun();
    LevelManagerScript* lm = buildLevel(3, {objective(T::Parking, 1, 100)});
    eng::Handle<eng::GameObject> truck = lm->_goPlayerCar;
    eng::Log::Capture log;
    lm->PlayerhitAiFunction();
    // The first hit has left GamePlay, so the second must do nothing, not even log.
    lm->PlayerhitAiFunction();
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
    EXPECT_TRUE(IngameManager::IsLevelFail);
    EXPECT_EQ(log.count(eng::LogLevel::Info), 1u) << log.dump();  // one fail page request
    frames(1);
    EXPECT_FALSE(truck);
    EXPECT_TRUE(GameManagerScript::Instance);
}

}  // namespace
