#pragma once
// The one-time welcome gift of the very first start. The hub opens it; the
// claim pays through the reward service and hands back to the hub's start.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "services/ServicesPopUp.h"

class WelcomeGiftPage : public ServicesPopUp {
public:
    static inline eng::Handle<WelcomeGiftPage> instance;
    eng::Handle<eng::GameObject> PopUp;
    eng::Handle<eng::GameObject> ClaimBtn;
    eng::Handle<eng::Text> Desc;

    void awake() override;
    void Open() override;
    void claimBtnClick();
    void Close();
};
