#pragma once
// "LoadingScene": shows its loading page for a frame and goes on to the scene
// named by StaticVAriables::_SceneToLoad ("Menu" meaning the menu scene).
#include <string>

#include "platform/core/Component.h"

class LoadingSceneScript : public eng::Component {
public:
    std::string MenuScene = "UI";

    void start() override;
    // The scene that _SceneToLoad names; the menu scene when it names none of the build list.
    std::string target() const;
};
