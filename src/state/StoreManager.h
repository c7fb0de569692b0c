#pragma once
// The coin wallet: the only code that reads or writes the coin balance.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "state/PrefKeys.h"

class StoreManager : public eng::Component {
public:
    static inline const std::string KEY_COINS{PrefKeys::STORECOINS.name};
    static inline const std::string LEVELS_UNLOCK{PrefKeys::LEVELSUNLOCK.name};
    static inline const std::string ISPLAYING_SOUND{PrefKeys::IsPlayingSound.name};
    // Indexed by the showroom's truck index.
    static inline const std::array<int32_t, 10> BikeCost{0, 5000, 10000, 15000, 35000, 65000, 85000, 100000, 125000, 150000};
    static inline const std::array<std::string, 10> BikeUnlock{"Bike1", "Bike2", "Bike3", "Bike4", "Bike5",
                                                               "Bike6", "Bike7", "Bike8", "Bike9", "Bike10"};

    static void init();
    static int32_t GET_COINS();
    static void SET_COINS(int32_t coins);
    // No bound and no sign check: a level's pay can be negative after fines.
    static void ADDCOINS(int32_t coins);
    // False (and nothing written) when the balance is below the price.
    static bool CHECK_AND_DEDUCTCOINS(int32_t coins);
};
