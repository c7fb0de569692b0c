/*
 * Common ground for tests that need physics, tweens and the level's shared state. Statics outlive
 * a test, so the constructor writes each one it depends on before a derived fixture builds its
 * scene. Tests then add boxes and bodies to the world and move time on through the stepping
 * helpers.
 */
#pragma once
// A world with real physics and the game's shared statics put back to their
// level-start values, for the driving-rule tests.
#include <gtest/gtest.h>

#include <string>

#include "crane/MoveCrane.h"
#include "gameplay/CheckTrigger.h"
#include "gameplay/PassengerScript.h"
#include "levels/IngameManager.h"
#include "levels/LevelManagerScript.h"
#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

class RulesTest : public ::testing::Test {
protected:
    // Done here and not in SetUp, because derived fixtures already create objects and step the
    // world in their own constructors.
    RulesTest() {
        eng::Time::reset();
        eng::PhysicsModule::of(world);
        world.addModule<eng::TweenModule>();
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
        StaticVAriables::mLevelstate = eLEVEL_TYPE::None;
        SelectlevelPage::CurrentLevel = 2;
        UpgradePage::CurrentTruck = 0;
        IngameManager::isGoodsFallDown = false;
        PassengerScript::mPassengerstate = ePassengerState::None;
        MoveCrane::TotalGoodsCount = 0;
        MoveCrane::goodsIndex = 0;
        IngameManager::FineAmount = 0;
        IngameManager::FuelAmount = 100;
        IngameManager::IsLevelComplete = false;
        IngameManager::IsLevelFail = false;
        CheckTrigger::FuelHelpOnce = false;
    }
    // Time is global too, so a changed clock or time scale must not reach the next test.
    ~RulesTest() override { eng::Time::reset(); }

    // Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }
    // The added half rounds to the nearest step. Without it a quotient just under a whole number,
    // such as 44.9999 for 0.9 s, would lose a step.
    void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }

    eng::GameObject* box(const std::string& name, eng::Vec3 at, eng::Vec3 size, bool trigger,
                         eng::GameObject* parent = nullptr) {
        eng::GameObject* o = world.createObject(name, parent);
        // Set after parenting and in world space, so the place holds whatever the parent's own
        // position is.
        o->transform().setPosition(at);
        auto* c = o->addComponent<eng::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    static eng::Rigidbody* body(eng::GameObject* o, bool kinematic, float mass = 1) {
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->isKinematic = kinematic;
        rb->mass = mass;
        return rb;
    }
    // The level run with a fine notice, so the crash-fine routine adds its 100.
    IngameManager* levelRun() {
        eng::GameObject* o = world.createObject("IngameManager");
        auto* run = o->addComponent<IngameManager>();
        run->DeductAmount = world.createObject("DeductAmount")->addComponent<eng::Text>();
        return run;
    }

    eng::World world;
};
