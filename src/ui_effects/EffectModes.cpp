/*
 * Registers the names of the fade and move modes for reflection.
 */
#include "ui_effects/EffectModes.h"

#include "platform/core/Reflection.h"

ENG_ENUM(eFADE_MODE, {"FadeIn", 0}, {"fadeOut", 1});
ENG_ENUM(eMOVE_MODE, {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3});
