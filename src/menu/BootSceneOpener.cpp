/*
 * Loads the scene at build index 1 when the component starts; without a scene manager it logs an
 * error and stays put.
 */
#include "menu/BootSceneOpener.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

void BootSceneOpener::start() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    if (!scenes) {
        eng::Log::error("BootSceneOpener on " + gameObject().path() + ": no scene manager; the menu cannot open");
        return;
    }
    scenes->loadScene(kMenuEntryScene);
}

ENG_COMPONENT(BootSceneOpener) {}
