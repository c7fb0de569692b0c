#include "menu/PageSceneFixture.h"

#include <nlohmann/json.hpp>

#include "ingame_ui/UI_handlerScript.h"
#include "state/StaticVAriables.h"

// The page set with a HUD whose failed panel is the fail page, as in the gameplay scenes.
class ExtraLifePopupTest : public PageTest {
public:
    ExtraLifePopupTest() {
        nlohmann::json scene = nlohmann::json::parse(kPageScene);
        scene["objects"].push_back(nlohmann::json::parse(R"({ "name": "Hud", "components": [ { "type": "UI_handlerScript",
            "mg_LifeObj": {"ref": "life"}, "_goLevelfailed": {"ref": "fail"} } ] })"));
        scene["objects"].push_back(nlohmann::json::parse(R"({ "name": "LifePopup", "id": "life", "active": false })"));
        addScene("theme_01", scene.dump());
        open("theme_01");
        seconds(0.5f);  // the instruction panel has come and gone
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
        hud = UI_handlerScript::Instance.get();
    }
    // The tailing gauge asks for the pop-up on every frame the gap stays out of its band.
    void outOfBand(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) {
            hud->Call_AddLife();
            frames(1);
        }
    }
    UI_handlerScript* hud = nullptr;
};

TEST_F(ExtraLifePopupTest, GivingUpLeavesTheClockRunningAndEndsTheLevel) {
    // Before the pop-up has stopped time, and after it has.
    for (float shownFor : {0.2f, 2.0f}) {
        const std::string label = "given up after " + std::to_string(shownFor) + " s";
        eng::Time::setTimeScale(1);
        IngameManager::IsLevelFail = false;
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
        outOfBand(shownFor);
        EXPECT_TRUE(shown("LifePopup")) << label;
        EXPECT_EQ(eng::Time::timeScale(), shownFor > 0.5f ? 0.0f : 1.0f) << label;

        hud->OnBtn_Click("Close");
        seconds(2);
        EXPECT_EQ(eng::Time::timeScale(), 1.0f) << label << ": a stop asked for before the give-up still came";
        EXPECT_FALSE(shown("LifePopup")) << label;
        EXPECT_TRUE(shown("LevelFail")) << label;
        EXPECT_TRUE(IngameManager::IsLevelFail) << label;
        ui().ShowLevelComplete();
        EXPECT_FALSE(shown("LevelComplete")) << label;
        ui().ShowIngame();
    }
}

TEST_F(ExtraLifePopupTest, ContinuingAfterTheVideoLeavesTheClockRunning) {
    outOfBand(0.3f);
    hud->ResetAfterVidoe();
    seconds(2);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("LifePopup"));
    EXPECT_FALSE(IngameManager::IsLevelFail);
}
