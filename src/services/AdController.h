#pragma once
// The advert-network facade between the hub and the three networks: start-up,
// preloading, showing with a fixed fallback order per network, and the
// outcome of a rewarded video, reported to the hub once when it ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AdController : public eng::Component {
public:
    std::shared_ptr<eng::ObjectAdNetwork::InterstitialAd> Net2Interstitial;
    eng::ObjectAdNetwork::RewardedVideoAd* Net2RewardVideo = nullptr;
    std::string Net2InterstitialUnitID;
    std::string Net2RewardUnitID;
    std::string Net3GameID;
    std::string Net1AppKey;
    std::string Net3PlacementID;
    bool IsNet3VideoRequested = false;
    bool IsNet3AdRequested = false;
    bool IsRequestedNet2RewardVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableNet3Interstitial = false;
    bool IsEnableNet3Reward = false;
    int32_t RequestCount = 0;

    static inline eng::Handle<AdController> instance;

    // Answered by the services hub: the end of a rewarded video (once per
    // shown video) and a short message for the player.
    static inline std::function<void(bool rewarded)> VideoWatched;
    static inline std::function<void(const std::string& text)> Toast;

    AdController();
    void awake() override;
    void start() override;

    void LoadNet1Interstitial();
    void RequestNet2Interstitial();
    void RequestNet2RewardVideo();
    void ShowNet1Interstitial();
    void ShowNet2Interstitial();
    void ShowNet3Interstitial();
    void ShowNet1RewardVideo();
    void ShowNet2RewardVideo();
    void ShowNet3RewardVideo();
    bool IsNet1InterstitialAvailable() const;
    bool IsNet1RewardVideoAvailable() const;
    void AdCallbackhandler(eng::ShowResult result);
    void VideoAdCallbackhandler(eng::ShowResult result);
    // The system paused or resumed the game.
    void OnApplicationPause(bool paused);

protected:
    eng::AdNetworks* networks() const;
    bool net2InterstitialLoaded() const { return Net2Interstitial && Net2Interstitial->isLoaded(); }
    bool net2VideoLoaded() const { return Net2RewardVideo && Net2RewardVideo->isLoaded(); }
    bool net3Ready(const std::string& placement) const;
    void listenToNetwork1();
    void listenToNetwork2Video();
    void report(bool rewarded);
    void toast(const std::string& text);
};
