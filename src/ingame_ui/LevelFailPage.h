#pragma once
// The level-failed page: the reason of the failure and the wallet.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class LevelFailPage : public eng::Component {
public:
    static inline eng::Handle<LevelFailPage> Obj;
    eng::Handle<eng::Text> TotalCoins;
    eng::Handle<eng::Text> FailTetx;
    // Why the level is being lost; cleared at level start and after a continue.
    static inline bool isoutofFuel = false;
    static inline bool isGoodsFallDown = false;
    static inline bool isTimeUP = false;

    void awake() override;

    void OpenPage();
    void ClosePage();
    void OnHomeClick();
    void OnReplayClick();
    void OnMoreGamesClick();
    void OnStoreClick();
};
