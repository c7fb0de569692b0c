#pragma once
// Advert network 1: readiness queries and events. Interstitials are loaded on
// request; rewarded videos keep themselves loaded and announce availability.
// Events arrive on the main thread, from the frame's module update.
#include <functional>
#include <string>

#include "platform/ads/HouseAdLoader.h"

namespace eng {

class World;

class EventAdNetwork {
public:
    static constexpr double kRewardedRetrySeconds = 30;
    enum class Product { RewardedVideo, Interstitial };
    struct Listener {
        std::function<void()> interstitialReady, interstitialShowSucceeded, interstitialClicked, interstitialOpened,
            interstitialClosed;
        std::function<void(const std::string& error)> interstitialLoadFailed, interstitialShowFailed;
        std::function<void()> rewardedOpened, rewardedClosed, rewardedStarted, rewardedEnded, rewarded;
        std::function<void(bool available)> rewardedAvailabilityChanged;
        std::function<void(const std::string& error)> rewardedShowFailed;
    };

    explicit EventAdNetwork(std::string inventoryPath);

    // The key is kept for the real client's sake; house adverts need none.
    void init(const std::string& appKey, Product product);
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void trackNetworkState(bool track) { trackNetwork_ = track; }
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    void loadInterstitial();
    bool isInterstitialReady() const { return interstitial_.has_value(); }
    void showInterstitial();
    bool isRewardedVideoAvailable() const { return rewarded_.has_value(); }
    void showRewardedVideo();

    // Logs what the network knows of its own set-up, for the advert test page.
    void validateIntegration() const;

    void poll(World& world);
    // Some advert is still being fetched.
    bool loading() const { return loader_.busy(); }

private:
    void loadRewarded();

    HouseAdLoader loader_;
    Listener listener_;
    World* world_ = nullptr;
    bool rewardedStarted_ = false;
    double retryRewardedAt_ = -1;  // unscaled time of the next try after a failed load
    bool interstitialLoading_ = false;
    bool rewardedLoading_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
    std::optional<HouseAd> interstitial_;
    std::optional<HouseAd> rewarded_;
};

}  // namespace eng
