#pragma once
// The main menu: entry page of the menu scene.
#include "menu/Page.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class MenuPage : public PageOf<MenuPage> {
public:
    eng::Handle<eng::Text> TotalCoins;

    void OpenPage() override;
    void CheckAndUpdateCoins();
    void OnPlayClick();
    void OnSettingsClick();
    void OnStoreClick();
    void OnMoreGamesClick();
    void OnAchivementsClick();
    void OnLeaderboardClick();
};
