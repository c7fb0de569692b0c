#pragma once
// Marks a checkpoint's effect object in the scene; no code looks for it.
#include "platform/core/Component.h"

class CheckpointEffect : public eng::Component {};
