/*
 * Registers the level's description as a named field of the component.
 */
#include "levels/LevelData.h"

ENG_COMPONENT(LevelData) { r.field("_LevelTargets", &LevelData::_LevelTargets); }
