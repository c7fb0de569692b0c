#pragma once
// Keeps its scene object (the boot scene's services) through every scene load.
#include "platform/core/Component.h"

class DontDestroyOnLoad : public eng::Component {
public:
    void awake() override;
};
