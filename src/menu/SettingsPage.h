#pragma once
// Settings: the saved sound switch and the coin balance.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class SettingsPage : public eng::Component {
public:
    static inline eng::Handle<SettingsPage> Obj;
    eng::Handle<eng::Text> TotalCoins;
    eng::Handle<eng::UiImage> SoundImg;  // optional
    std::string SoundOn;                 // sprite paths
    std::string SOundOff;

    void awake() override;

    void OpenPage();
    void ClosePage();
    void CheckAndUpdateCoins();
    void CheckSound();
    void OnSoundClick();
    void OnShareClick();
    void OnHomeClick();
    void OnBackClick();
    void OnStoreClick();
    void OnMoreGamesClick();
};
