#pragma once
// A page's rate button: it opens the rate pop-up and stays disabled for good
// once the player has answered it.
#include "platform/core/Component.h"

class RateBtnHandler : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

private:
    void setInteractable(bool on);
    int subscription_ = 0;
};
