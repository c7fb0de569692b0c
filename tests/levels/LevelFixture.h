/*
 * Supplies the world, the builders and the clean-up that the level tests share. A test may set
 * dressTruck, then calls buildLevel for the roots, truck and manager, calls addLevelRun when it
 * needs the level run, and moves time on with frames. Managers are put together on inactive
 * holders that are switched on last, because they read their fields on waking. Many of the values
 * under test are static and outlive a test, so they are set again before each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "levels/IngameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelManagerScript.h"
#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Templates.h"
#include "state/StaticVAriables.h"
#include "support/TempDir.h"

// A gameplay scene in miniature: level roots with their records, a truck
// template, a start point, the cargo spawn and the level manager, run on a
// fresh world and clock with every process-wide value of a level reset.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        eng::Time::reset();
        // The directory has to exist before the preferences open a file in it and the templates
        // are pointed at it.
        dir = testsupport::makeTempDir("levels");
        eng::Preferences::instance().open(dir / "prefs.json");
        eng::Templates::clear();
        eng::Templates::setDirectory(dir.string());
        StaticVAriables::mGameState = eGAME_STATE::None;
        StaticVAriables::mLevelstate = eLEVEL_TYPE::None;
        // Not zero, so that a test can see a completed level set it back to 0.
        StaticVAriables::LevelfailedCount = 3;
        LevelManagerScript::GamePlayTimer = 0;
        IngameManager::FuelAmount = 100;
        IngameManager::FineAmount = 0;
        IngameManager::IsLevelComplete = false;
        IngameManager::IsLevelFail = false;
        SelectlevelPage::CurrentLevel = 1;
        UpgradePage::CurrentTruck = 0;
        IngameManager::isoutofFuel = false;
        IngameManager::isTimeUP = false;
        IngameManager::isGamePaused = false;
    }
    ~LevelTest() override {
        eng::Templates::clear();
        // The preferences object outlives the test, so its values are dropped as well, before the
        // directory with its file is removed.
        eng::Preferences::instance().deleteAll();
        std::filesystem::remove_all(dir);
        eng::Time::reset();
    }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }

    // Cargo template Goods_<level>, as the scene files ship them.
    void writeGoodsTemplate(int level) {
        const std::string name = "Goods_" + std::to_string(level);
        // For level 2 this writes {"objects": [{"name": "Goods_2"}]}. The stream is a temporary
        // that closes at the end of the statement, so the file is complete before anything loads
        // it.
        std::ofstream(dir / (name + ".json")) << R"({"objects": [{"name": ")" << name << R"("}]})";
    }

    // Level roots for levels 1..count; the root of `level` carries `objectives`.
    LevelManagerScript* buildLevel(int level, std::vector<LevelObjects> objectives, int roots = 3) {
        // The level number and the cargo file must be in place before the manager is activated at
        // the end. When level is greater than roots, no root receives the objectives, and
        // levelRoot and levelData stay null: that is how a test gets a level whose root is
        // missing.
        SelectlevelPage::CurrentLevel = level;
        writeGoodsTemplate(level);
        startPos = world.createObject("Start");
        // Position and heading both differ from the defaults, so a truck that was never moved to
        // the start point is noticed.
        startPos->transform().setPosition({10, 0, 20});
        startPos->transform().setEulerAngles({0, 90, 0});
        eng::GameObject* respawn = world.createObject("RespawnGoods");
        respawn->transform().setPosition({1, 5, 2});
        truckTemplate = world.createObject("Truck01");
        // The template stays inactive in the scene while it is dressed. The level is played with a
        // copy of it.
        truckTemplate->setActive(false);
        if (dressTruck) dressTruck(*truckTemplate);
        for (int i = 1; i <= roots; ++i) {
            eng::GameObject* root = world.createObject("Level" + std::to_string(i));
            LevelData* data = root->addComponent<LevelData>();
            if (i == level) {
                // Moving is fine inside the loop because i equals level at most once. The other
                // roots keep an empty record.
                data->_LevelTargets._levelObjects = std::move(objectives);
                data->_LevelTargets._StartPOS = startPos;
                levelRoot = root;
                levelData = data;
            }
            levelRoots.push_back(root);
        }
        eng::GameObject* holder = world.createObject("LevelManager");
        holder->setActive(false);
        auto* manager = holder->addComponent<LevelManagerScript>();
        for (eng::GameObject* root : levelRoots) manager->_goLevelData.emplace_back(root);
        // Registered after dressing and before the manager wakes, since the manager looks the
        // truck up by this name when it sets the level up.
        eng::Templates::add(world, "Truck01", *truckTemplate);
        // This is the only truck on offer, so it matches the CurrentTruck of 0 set in the
        // constructor.
        manager->_goCars.push_back({"Truck01"});
        manager->LevelReward = {400, 800, 1200};
        holder->setActive(true);
        return manager;
    }

    // The level run on its own object; created inactive so fields can be set first.
    IngameManager* addLevelRun(bool withNotice = true) {
        eng::GameObject* holder = world.createObject("IngameManager");
        holder->setActive(false);
        auto* run = holder->addComponent<IngameManager>();
        // Without the notice DeductAmount stays null, while the timer and the gauge are set in
        // either case.
        if (withNotice) run->DeductAmount = world.createObject("DeductAmount")->addComponent<eng::Text>();
        run->GameplayTimer = world.createObject("GameplayTimer")->addComponent<eng::Text>();
        run->FuelBar = world.createObject("FuelBar")->addComponent<eng::UiImage>();
        for (int i = 0; i < 3; ++i) run->SlectGoods.emplace_back(world.createObject("Goods item " + std::to_string(i)));
        holder->setActive(true);
        return run;
    }

    // count is the number of events the objective needs and time its limit in seconds.
    static LevelObjects objective(eLEVEL_TYPE type, int32_t count, float time) {
        LevelObjects o;
        o._LevelType = type;
        o._iTargetCount = count;
        o._iTimeforLevel = time;
        return o;
    }

    // Gives the truck template its parts before the level manager copies it.
    std::function<void(eng::GameObject&)> dressTruck;
    std::filesystem::path dir;
    // Members are destroyed after the destructor's body, so the world and its objects still exist
    // while the templates are cleared.
    eng::World world;
    // The pointers below only refer to objects that the world owns. They are null until buildLevel
    // runs.
    eng::GameObject* startPos = nullptr;
    eng::GameObject* truckTemplate = nullptr;
    eng::GameObject* levelRoot = nullptr;
    LevelData* levelData = nullptr;
    std::vector<eng::GameObject*> levelRoots;
};
