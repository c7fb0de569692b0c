#pragma once
// Level selection. CurrentLevel is the level being played, read by every
// gameplay rule that depends on the level; it is not saved.
#include <cstdint>

#include "menu/Page.h"

class SelectlevelPage : public PageOf<SelectlevelPage> {
public:
    // 1 to 15; 1 until a level is chosen.
    static inline int32_t CurrentLevel = 1;
};
