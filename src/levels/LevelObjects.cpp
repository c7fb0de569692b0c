/*
 * Exposes an objective's type, target count and time limit to reflection under their member names.
 */
#include "levels/LevelObjects.h"

#include "platform/core/Reflection.h"

ENG_STRUCT(LevelObjects) {
    r.field("_LevelType", &LevelObjects::_LevelType)
        .field("_iTargetCount", &LevelObjects::_iTargetCount)
        .field("_iTimeforLevel", &LevelObjects::_iTimeforLevel);
}
