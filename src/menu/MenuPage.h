#pragma once
// The main menu: entry page of the menu scene.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class MenuPage : public eng::Component {
public:
    static inline eng::Handle<MenuPage> Obj;
    eng::Handle<eng::Text> TotalCoins;

    void awake() override;

    void OpenPage();
    void ClosePage();
    void CheckAndUpdateCoins();
    void OnPlayClick();
    void OnSettingsClick();
    void OnStoreClick();
    void OnMoreGamesClick();
    void OnAchivementsClick();
    void OnLeaderboardClick();
};
