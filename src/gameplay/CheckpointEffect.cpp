/*
 * Registers the component under its name, with no fields or methods.
 */
#include "gameplay/CheckpointEffect.h"

ENG_COMPONENT(CheckpointEffect) {}
