#pragma once
// Keeps its scene object (the boot scene's services) through every scene load.
// One kept object per name: a scene that brings its own copy (a developer scene
// opened again, or a scene that carries the exit pop-up for when it is started on
// its own) drops the copy when the kept one is already there. Put it first on its
// object, so the copy goes before any other component wakes and publishes itself.
#include "platform/core/Component.h"

class DontDestroyOnLoad : public eng::Component {
public:
    void awake() override;
};
