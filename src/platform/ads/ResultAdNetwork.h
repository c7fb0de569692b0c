#pragma once
// Advert network 3: a readiness query per placement and a show call that
// reports one result. After initialize every placement keeps itself loaded;
// "rewardedVideo" serves rewarded adverts, every other placement interstitials.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ads/HouseAdLoader.h"

namespace eng {

class World;

enum class ShowResult { Finished, Skipped, Failed };

class ResultAdNetwork {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr double kRetrySeconds = 30;

    explicit ResultAdNetwork(std::string inventoryPath);

    // The desktop always has this network.
    static bool isSupported() { return true; }
    void initialize(const std::string& gameId);
    bool isInitialized() const { return initialized_; }

    bool isReady(const std::string& placement = kDefaultPlacement) const;
    // Reports Failed at once when nothing is ready.
    void show(const std::string& placement, std::function<void(ShowResult)> result);

    void poll(World& world);
    // Some advert is still being fetched.
    bool loading() const { return loader_.busy(); }

private:
    struct Slot {
        std::optional<HouseAd> ad;
        bool loading = false;
        double retryAt = -1;
    };
    static AdKind kindOf(const std::string& placement);
    void fill(AdKind kind);

    HouseAdLoader loader_;
    World* world_ = nullptr;
    bool initialized_ = false;
    std::map<AdKind, Slot> slots_;
};

}  // namespace eng
