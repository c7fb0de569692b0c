#pragma once
// The level-failed page: the reason of the failure and the wallet.
#include "menu/Page.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class LevelFailPage : public PageOf<LevelFailPage> {
public:
    eng::Handle<eng::Text> TotalCoins;
    eng::Handle<eng::Text> FailTetx;

    void OpenPage() override;
    // Not over a completed level.
    bool refusesToOpen() const override;
    void OnHomeClick();
    void OnReplayClick();
    void OnMoreGamesClick();
    void OnStoreClick();
};
