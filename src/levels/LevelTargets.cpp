/*
 * Exposes a level's objectives, timer, start position and map targets to reflection under their
 * member names.
 */
#include "levels/LevelTargets.h"

#include "platform/core/Reflection.h"

ENG_STRUCT(LevelTargets) {
    r.field("_levelObjects", &LevelTargets::_levelObjects)
        .field("_TimerForLevel", &LevelTargets::_TimerForLevel)
        .field("_StartPOS", &LevelTargets::_StartPOS)
        .field("_TargetsOnMap", &LevelTargets::_TargetsOnMap);
}
