/*
 * Registers the signal kind's single field for reflection by name.
 */
#include "gameplay/SignalType.h"

#include "platform/core/Reflection.h"

ENG_STRUCT(SignalType) { r.field("eSignalType", &SignalType::eSignalType); }
