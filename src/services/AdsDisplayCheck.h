#pragma once
// The advert test page's facade: the networks started and listened to as the
// game's facade does, but a show asks only the network named, and says so in
// a toast when that network has nothing ready, instead of falling back.
#include "platform/core/Handle.h"
#include "services/AdController.h"

class AdsDisplayCheck : public AdController {
public:
    static inline eng::Handle<AdsDisplayCheck> instance;

    // Publishes only itself: the game's facade stays the hub's.
    void awake() override;

    void ShowOnlyNet1Interstitial();
    void ShowOnlyNet2Interstitial();
    void ShowOnlyNet3Interstitial();
    void ShowOnlyNet1RewardVideo();
    void ShowOnlyNet2RewardVideo();
    void ShowOnlyNet3RewardVideo();
    void ValidateNet1();
};
