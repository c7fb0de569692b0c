#pragma once
// The pause menu. While it (or the continue offer) is open the level clock holds.
#include "menu/Page.h"
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"

class PausePage : public PageOf<PausePage> {
public:
    eng::Handle<eng::UiImage> SoundImg;
    std::string SoundOn;  // sprite paths
    std::string SOundOff;

    void awake() override;

    void OpenPage() override;
    void ClosePage() override;
    void CheckSound();
    void OnSoundClick();
    void OnHomeClick();
    void Retry();
    void OnMoreGamesClick();
    void OnStoreClick();
    void OnBackClick();
};
