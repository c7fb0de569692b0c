#pragma once
// The full-screen advert shown once per run shortly after the menu scene
// opens, with the picture the configuration names; a tap opens its link.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"
#include "services/ServicesPopUp.h"

class MenuAdPage : public ServicesPopUp {
public:
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrow = 0.4f;

    static inline eng::Handle<MenuAdPage> instance;
    eng::Handle<eng::UiImage> MenuAdImg;
    eng::Handle<eng::GameObject> CloseBtn;

    void awake() override;
    void Open() override;
    void showMenuAd();
    void SetMenuAdTexture() override;
    void MenuAdClick();
    void Close();
};
