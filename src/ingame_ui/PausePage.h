#pragma once
// The pause menu. While it (or the continue offer) is open the level clock holds.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"

class PausePage : public eng::Component {
public:
    eng::Handle<eng::UiImage> SoundImg;
    std::string SoundOn;  // sprite paths
    std::string SOundOff;
    static inline eng::Handle<PausePage> Obj;
    static inline bool isGamePaused = false;

    void awake() override;

    void OpenPage();
    void ClosePage();
    void CheckSound();
    void OnSoundClick();
    void OnHomeClick();
    void Retry();
    void OnMoreGamesClick();
    void OnStoreClick();
    void OnBackClick();
};
