#pragma once
// Sits on a level's root object; the level manager finds the level's description here.
#include "levels/LevelTargets.h"
#include "platform/core/Component.h"

class LevelData : public eng::Component {
public:
    LevelTargets _LevelTargets;
};
