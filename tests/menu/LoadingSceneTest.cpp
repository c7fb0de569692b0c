/*
 * Feeds the loading scene's script a request through a static and checks the scene it picks:
 * "theme_01" is registered and used as is, while "Menu" and the unregistered "City1" both lead to
 * "UI".
 */
#include <gtest/gtest.h>

#include "menu/LoadingSceneScript.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "state/StaticVAriables.h"

namespace {

TEST(LoadingScene, GoesOnToTheSceneItWasSentForAndToTheMenuOtherwise) {
    eng::World world;
    eng::SceneManager scenes(world);
    scenes.addScene("UI", "UI.json");
    scenes.addScene("theme_01", "theme_01.json");
    auto* loader = world.createObject("SceneLoader")->addComponent<LoadingSceneScript>();
    struct Case {
        const char* sceneToLoad;
        const char* target;
        bool error;
    };
    for (const Case c : {Case{"Menu", "UI", false}, Case{"theme_01", "theme_01", false}, Case{"City1", "UI", true}}) {
        StaticVAriables::_SceneToLoad = c.sceneToLoad;
        // A fresh capture per case limits the count to what this target() call logs.
        eng::Log::Capture log;
        EXPECT_EQ(loader->target(), c.target) << c.sceneToLoad;
        EXPECT_EQ(log.count(eng::LogLevel::Error), c.error ? 1u : 0u) << log.dump();
    }
    // The request is a static that outlives the test, so it is left at "Menu" for later ones.
    StaticVAriables::_SceneToLoad = "Menu";
}

}  // namespace
