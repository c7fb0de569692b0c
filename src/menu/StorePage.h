#pragma once
// The coin store: an overlay on top of the page it was opened from.
#include "menu/Page.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class StorePage : public PageOf<StorePage> {
public:
    eng::Handle<eng::Text> TotalCoins;

    void OpenPage() override;
    void CheckAndUpdateCoins();
    void OnBackClick();
    void OnHomeClick();
    void OnMoreGamesClick();
};
