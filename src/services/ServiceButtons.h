#pragma once
// Components put on interface buttons in the scene data, each wiring its
// button to one operation of the services hub: following the maker on a
// social network, sharing, the leaderboard and the achievements. They hook
// the button on the same object on their first frame.
#include <cstdint>

#include "platform/core/Component.h"

class ServiceButton : public eng::Component {
public:
    void start() override;
    virtual void BuyClicked() {}
};

// Follow and share buttons pay `RewardCoins` through the hub.
class RewardButton : public ServiceButton {
public:
    int32_t RewardCoins = 0;
};

class FBLikeHandler : public RewardButton {
public:
    void BuyClicked() override;
};

class FBShareHandler : public RewardButton {
public:
    void BuyClicked() override;
};

class TwitterFollowHandler : public RewardButton {
public:
    void BuyClicked() override;
};

class InstagramFollowHandler : public RewardButton {
public:
    void BuyClicked() override;
};

class YoutubeSubscribeHandler : public RewardButton {
public:
    void BuyClicked() override;
};

class ShowLBHandler : public ServiceButton {
public:
    void BuyClicked() override;
};

class ShowAchHandler : public ServiceButton {
public:
    void BuyClicked() override;
};
