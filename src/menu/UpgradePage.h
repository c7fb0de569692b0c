#pragma once
// The truck showroom. CurrentTruck is the truck the player drives, an index
// into the truck list; it is not saved.
#include <cstdint>

#include "menu/Page.h"

class UpgradePage : public PageOf<UpgradePage> {
public:
    static inline int32_t CurrentTruck = 1;
};
