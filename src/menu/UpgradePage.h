#pragma once
// The truck showroom: its 3D set, camera and light, the coin balance and the
// way on to level selection. CurrentTruck is the truck the player drives, an
// index into the truck list; it is not saved.
#include <cstdint>

#include "menu/Page.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class UpgradePage : public PageOf<UpgradePage> {
public:
    static inline int32_t CurrentTruck = 1;

    eng::Handle<eng::GameObject> upgradecam;
    eng::Handle<eng::GameObject> upgradeelements;
    eng::Handle<eng::GameObject> upgradeDirLight;  // optional
    eng::Handle<eng::Text> TotalCoins;

    void OpenPage() override;
    void ClosePage() override;

    void OnGoClick();
    void OnHomeClick();
    void OnBackClick();
    void OnStoreClick();
    void OnMoreGamesClick();
    void OnEarnCoinsClick();
    void CheckAndUpdateCoins();
};
