#pragma once
// The coin store: an overlay on top of the page it was opened from.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class StorePage : public eng::Component {
public:
    static inline eng::Handle<StorePage> Obj;
    eng::Handle<eng::Text> TotalCoins;

    void awake() override;

    void OpenPage();
    void ClosePage();
    void CheckAndUpdateCoins();
    void OnBackClick();
    void OnHomeClick();
    void OnMoreGamesClick();
};
