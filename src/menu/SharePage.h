#pragma once
// Asks the player to share the game; the share pays the configured coins.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "services/ServicesPopUp.h"

class SharePage : public ServicesPopUp {
public:
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrow = 0.5f;
    static constexpr float kPayDelay = 2;

    static inline eng::Handle<SharePage> instance;
    eng::Handle<eng::GameObject> PopUp;
    eng::Handle<eng::GameObject> CloseBtn;
    eng::Handle<eng::Text> Desc;

    void awake() override;
    void Open() override;
    void ShareClick();
    void Close();
};
