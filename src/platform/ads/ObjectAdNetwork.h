#pragma once
// Advert network 2: advert objects that are created, loaded and then shown.
// An interstitial object serves once; the rewarded-video object is one for
// the whole run and is loaded again for every video. Events arrive on the
// main thread, from the frame's module update.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/HouseAdLoader.h"

namespace eng {

class World;

class ObjectAdNetwork {
public:
    class InterstitialAd {
    public:
        std::function<void()> onLoaded, onOpened, onClosed, onLeavingApplication;
        std::function<void(const std::string& error)> onFailedToLoad;

        void load();
        bool isLoaded() const { return ad_.has_value() && !shown_; }
        void show();
        // After this no event arrives any more.
        void destroy();
        const std::string& unitId() const { return unitId_; }

    private:
        friend class ObjectAdNetwork;
        ObjectAdNetwork* network_ = nullptr;
        std::string unitId_;
        std::optional<HouseAd> ad_;
        bool loading_ = false;
        bool shown_ = false;
        bool destroyed_ = false;
        // Loads and screens may finish after the object was dropped.
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    class RewardedVideoAd {
    public:
        std::function<void()> onLoaded, onOpening, onStarted, onClosed, onLeavingApplication;
        std::function<void(const std::string& error)> onFailedToLoad;
        std::function<void(const std::string& type, double amount)> onRewarded;

        void load(const std::string& unitId);
        bool isLoaded() const { return ad_.has_value(); }
        void show();

    private:
        friend class ObjectAdNetwork;
        ObjectAdNetwork* network_ = nullptr;
        std::optional<HouseAd> ad_;
        bool loading_ = false;
    };

    explicit ObjectAdNetwork(std::string inventoryPath);

    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    RewardedVideoAd& rewardedVideo() { return rewarded_; }

    void poll(World& world);
    // Some advert is still being fetched.
    bool loading() const { return loader_.busy(); }

private:
    HouseAdLoader loader_;
    World* world_ = nullptr;
    bool initialized_ = false;
    RewardedVideoAd rewarded_;
};

}  // namespace eng
