#pragma once
// What the player must do in one level, as authored in the scene.
#include <vector>

#include "levels/LevelObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class LevelTargets {
public:
    // The first entry sets the level type and the time the stars are measured against.
    std::vector<LevelObjects> _levelObjects;
    float _TimerForLevel = -9999;
    eng::Handle<eng::GameObject> _StartPOS;
    // Checkpoint levels: checkpoints in passing order; only the first is active.
    std::vector<eng::Handle<eng::GameObject>> _TargetsOnMap;
};
