/*
 * Loads gameplay scenes from JSON text, so that field names, references between objects and the
 * waking of the managers are tested together. CurrentLevel, CurrentTruck and the template files
 * are prepared before the load, because the managers set the level up while the scene loads. A bad
 * field value comes back as an error in the load result, whereas a truck template that cannot be
 * created is only logged and the load still succeeds.
 */
#include "LevelFixture.h"

#include "platform/scene/SceneLoader.h"

namespace {

// A gameplay scene as the level designers author it.
const char* kGameplayScene = R"({
  "objects": [
    { "name": "Start", "id": "start", "position": [4, 0, 8] },
    { "name": "RespawnGoods", "position": [0, 6, 0] },
    { "name": "Level1", "id": "lvl1", "components": [ { "type": "LevelData",
        "_LevelTargets": { "_levelObjects": [ {"_LevelType": "Parking", "_iTargetCount": 1, "_iTimeforLevel": 120} ],
                           "_StartPOS": {"ref": "start"} } } ] },
    { "name": "Level2", "id": "lvl2", "components": [ { "type": "LevelData",
        "_LevelTargets": { "_levelObjects": [ {"_LevelType": "Time_Based", "_iTargetCount": 2, "_iTimeforLevel": 90},
                                              {"_LevelType": "Tailing", "_iTargetCount": 1, "_iTimeforLevel": 200} ],
                           "_StartPOS": {"ref": "start"} } } ] },
    { "name": "Timer", "id": "timer", "components": [ {"type": "Text"} ] },
    { "name": "Gauge", "id": "gauge", "components": [ {"type": "Image", "fillAmount": 1} ] },
    { "name": "Managers", "components": [
        { "type": "GameManagerScript" },
        { "type": "LevelManagerScript", "LevelReward": [250, 500],
          "_goLevelData": [ {"ref": "lvl1"}, {"ref": "lvl2"} ], "_goCars": [ {"template": "Truck01"} ] },
        { "type": "IngameManager", "GameplayTimer": {"ref": "timer"}, "FuelBar": {"ref": "gauge"} } ] }
  ]
})";

TEST_F(LevelTest, AuthoredSceneSetsUpAndPlaysLevelTwo) {
    SelectlevelPage::CurrentLevel = 2;
    writeGoodsTemplate(2);
    std::ofstream(dir / "Truck01.json") << R"({"objects": [{"name": "Truck01"}]})";
    // The last argument is the name that load errors give for the source; the text itself comes
    // from memory.
    eng::SceneLoadResult loaded = eng::SceneLoader::loadText(world, kGameplayScene, "theme_02.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();

    LevelManagerScript* lm = LevelManagerScript::Instance.get();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(StaticVAriables::mLevelstate, eLEVEL_TYPE::Time_Based);
    // The root that was not chosen is switched off during set-up, and find does not return it.
    EXPECT_FALSE(world.find("Level1"));
    EXPECT_EQ(lm->GetTargetText(),
              "Look at distance bar to maintain the speed. Make sure you reach your destination on time. ");
    ASSERT_TRUE(lm->_goPlayerCar);
    EXPECT_LT(distance(lm->_goPlayerCar->transform().position(), eng::Vec3{4, 0, 8}), 1e-4f);

    frames(1);
    ASSERT_TRUE(IngameManager::Instance);
    // The total comes from the first objective, 90 s, and not from the longer 200 s of the second.
    EXPECT_FLOAT_EQ(lm->TotalTimeForGame, 90);
    // The timer on screen belongs to the level run, which keeps its own time for the level. After
    // one frame it is just under 180 s, and rounding up shows 03:00.
    EXPECT_EQ(IngameManager::Instance->GameplayTimer->text, "03:00");

    // The end trigger counts once per frame: a count of two needs two frames.
    lm->TimerRacegamePLay();
    // One event meets the tailing objective, so the Time_Based entry alone keeps the level open:
    // its count is 1 now, and the next call takes it to 0.
    lm->Tailingplayer();
    EXPECT_FALSE(IngameManager::IsLevelComplete);
    lm->TimerRacegamePLay();
    EXPECT_TRUE(IngameManager::IsLevelComplete);
    // The first entry of the scene's LevelReward is paid, although this is level 2.
    EXPECT_EQ(StaticVAriables::_iScore, 250);
}

// The scene offering two trucks, the first of them a file that does not parse.
class ShowroomTest : public LevelTest {
protected:
    // chosen is a zero-based index into _goCars. After the edit below, 0 is the broken Truck02 and
    // 1 is the working Truck01.
    eng::SceneLoadResult loadWithTruck(int32_t chosen) {
        SelectlevelPage::CurrentLevel = 2;
        UpgradePage::CurrentTruck = chosen;
        writeGoodsTemplate(2);
        std::ofstream(dir / "Truck01.json") << R"({"objects": [{"name": "Truck01"}]})";
        std::ofstream(dir / "Truck02.json") << "{ not json";
        std::string text = kGameplayScene;
        const std::string one = R"({"template": "Truck01"})";
        // Puts Truck02 in front of the existing entry and keeps that entry. The search text must
        // match the scene exactly: if it were not found, replace would throw std::out_of_range.
        text.replace(text.find(one), one.size(), R"({"template": "Truck02"}, )" + one);
        return eng::SceneLoader::loadText(world, text, "theme_02.json");
    }
};

TEST_F(ShowroomTest, OnlyTheChosenTruckTemplateIsRead) {
    eng::Log::Capture log;
    eng::SceneLoadResult loaded = loadWithTruck(1);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    ASSERT_TRUE(LevelManagerScript::Instance->_goPlayerCar);
    EXPECT_EQ(LevelManagerScript::Instance->_goPlayerCar->name(), "Truck01");
    // A read of the broken file would have left an error naming it, so its absence shows that
    // trucks that were not chosen are not loaded.
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "Truck02")) << log.dump();
}

TEST_F(ShowroomTest, ABrokenChosenTruckIsNamedAndTheLevelStillSetsUp) {
    eng::Log::Capture log;
    eng::SceneLoadResult loaded = loadWithTruck(0);
    // The load still succeeds because a truck that cannot be created is no error of the scene
    // text. The player's truck is simply left unset.
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    EXPECT_FALSE(LevelManagerScript::Instance->_goPlayerCar);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "truck template \"Truck02\" could not be created")) << log.dump();
    // The level state is set even so, which shows that a missing truck does not end the set-up
    // early.
    EXPECT_EQ(StaticVAriables::mLevelstate, eLEVEL_TYPE::Time_Based);
}

TEST_F(LevelTest, UnknownObjectiveTypeNamesTheField) {
    // The objective type is misspelled, so it matches no known type name.
    const char* text = R"({"objects": [ {"name": "Level1", "components": [ {"type": "LevelData",
        "_LevelTargets": {"_levelObjects": [ {"_LevelType": "Parkng"} ]}} ]} ]})";
    eng::SceneLoadResult loaded = eng::SceneLoader::loadText(world, text, "theme_01.json");
    ASSERT_FALSE(loaded.ok());
    // The message leads from the file to the object and then to the field, with the index of the
    // objective in its list, so one wrong entry can be found among many.
    EXPECT_NE(loaded.errors.front().find("theme_01.json: /Level1: LevelData._LevelTargets._levelObjects[0]._LevelType"),
              std::string::npos)
        << loaded.errors.front();
}

}  // namespace
