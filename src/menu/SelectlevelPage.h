#pragma once
// Level selection: fifteen level buttons with padlocks, the coin balance, and
// the start of a level. CurrentLevel is the level being played, read by every
// gameplay rule that depends on the level; it is not saved.
#include <cstdint>
#include <string>

#include "menu/Page.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class SelectlevelPage : public PageOf<SelectlevelPage> {
public:
    static constexpr int32_t kLevels = 15;
    // 1 to 15; 1 until a level is chosen.
    static inline int32_t CurrentLevel = 1;

    eng::Handle<eng::GameObject> LevelsParent;  // the level buttons, level 1 first
    eng::Handle<eng::Text> TotalCoins;
    int32_t totallevels = 0;

    void awake() override;
    void OpenPage() override;

    void OnLevelClick(int32_t indx);
    void OnHomeClick();
    void OnBackClick();
    void OnStoreClick();
    void OnMoreGamesClick();
    void OnEarnCoinsClick();
    void CheckAndUpdateCoins();
    void inits();
    void AssignLocks();

    // The gameplay scene of a level: level n plays in theme_0((n - 1) mod 3 + 1).
    static std::string sceneOfLevel(int32_t level);
};
