#pragma once
// One objective of a level. The level manager's open list points at these very
// records, so counting down changes the authored record of the running scene.
#include <cstdint>

#include "state/GameEnums.h"

class LevelObjects {
public:
    eLEVEL_TYPE _LevelType = eLEVEL_TYPE::None;
    int32_t _iTargetCount = 0;
    // Fails the level once it has run down to 1 second.
    float _iTimeforLevel = 0;
};
