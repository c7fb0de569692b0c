/*
 * Declares the page that shows and flips the saved sound choice; it holds scene references and
 * sprite paths, not the choice itself.
 */
#pragma once
// Settings: the saved sound switch and the coin balance.
#include "menu/Page.h"
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class SettingsPage : public PageOf<SettingsPage> {
public:
    eng::Handle<eng::Text> TotalCoins;
    eng::Handle<eng::UiImage> SoundImg;  // optional
    // Both paths go to SoundSwitch::apply, which picks one by the saved value.
    std::string SoundOn;                 // sprite paths
    std::string SOundOff;

    void awake() override;

    void OpenPage() override;
    void CheckAndUpdateCoins();
    void CheckSound();
    void OnSoundClick();
    void OnShareClick();
    void OnHomeClick();
    void OnBackClick();
    void OnStoreClick();
    void OnMoreGamesClick();
};
