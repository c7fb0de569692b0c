#pragma once
// The advert test page: one button per network operation, on the test facade.
#include <string_view>

#include "platform/core/Component.h"

class AdsCheckSamplePage : public eng::Component {
public:
    static constexpr std::string_view kBackScene = "MenuSample";

    void Net2InterstitialLoad();
    void Net2InterstitialShow();
    void Net2RewardedLoad();
    void Net2RewardedShow();
    void Net3InterstitialShow();
    void Net3RewardedShow();
    void Net1InterstitialLoad();
    void Net1InterstitialShow();
    void Net1RewardedShow();
    void Net1Validate();
    void BackClick();
};
