/*
 * Resolves the requested scene name and loads that scene when the component starts.
 */
#include "menu/LoadingSceneScript.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "state/StaticVAriables.h"

std::string LoadingSceneScript::target() const {
    const std::string& wanted = StaticVAriables::_SceneToLoad;
    // "Menu" is an alias, resolved before the build list is consulted: with MenuScene left at "UI"
    // it yields "UI".
    if (wanted == "Menu") return MenuScene;
    eng::SceneManager* scenes = eng::SceneManager::instance();
    // Without a scene manager the name cannot be checked, so it is treated as unknown.
    if (scenes && scenes->buildIndexOf(wanted) >= 0) return wanted;
    eng::Log::error("LoadingSceneScript on " + gameObject().path() + ": _SceneToLoad \"" + wanted +
                    "\" is no scene of the build list; opening \"" + MenuScene + "\"");
    return MenuScene;
}

void LoadingSceneScript::start() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    if (!scenes) return;
    scenes->loadScene(target());
}

ENG_COMPONENT(LoadingSceneScript) { r.field("MenuScene", &LoadingSceneScript::MenuScene); }
