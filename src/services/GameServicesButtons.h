#pragma once
// Buttons that open the leaderboard or achievements screen: put on a button's
// object in the scene data, they hook its click on their first frame.
#include "platform/core/Component.h"

class ShowLBHandler : public eng::Component {
public:
    void start() override;
    void BuyClicked();
};

class ShowAchHandler : public eng::Component {
public:
    void start() override;
    void BuyClicked();
};
