/*
 * Keeps one advert ready per kind and turns a finished page into a single result. Initializing
 * fills both slots, showing empties one, and closing the page fills it again. A failed load sets a
 * retry time that poll checks each frame.
 */
#include "platform/ads/ResultAdNetwork.h"

#include "platform/ads/HouseAdScreen.h"
#include "platform/core/Time.h"

namespace eng {

ResultAdNetwork::ResultAdNetwork(std::string inventoryPath) : loader_(std::move(inventoryPath)) {}

AdKind ResultAdNetwork::kindOf(const std::string& placement) {
    return placement == kRewardedPlacement ? AdKind::Rewarded : AdKind::Interstitial;
}

void ResultAdNetwork::initialize(const std::string&) {
    if (initialized_) return;
    initialized_ = true;
    fill(AdKind::Interstitial);
    fill(AdKind::Rewarded);
}

void ResultAdNetwork::fill(AdKind kind) {
    Slot& slot = slots_[kind];
    // At most one request per kind runs, and an advert in hand is not replaced.
    if (slot.ad || slot.loading) return;
    slot.loading = true;
    slot.retryAt = -1;
    loader_.load(kind, [this, kind](std::optional<HouseAd> ad, const std::string&) {
        Slot& s = slots_[kind];
        s.loading = false;
        s.ad = std::move(ad);
        // After a failure at 100 seconds, the first poll at 130 or later asks again.
        if (!s.ad) s.retryAt = Time::unscaledTime() + kRetrySeconds;
    });
}

bool ResultAdNetwork::isReady(const std::string& placement) const {
    // Uses find because operator[] would insert a slot and cannot be called on a const map.
    auto it = slots_.find(kindOf(placement));
    return initialized_ && it != slots_.end() && it->second.ad.has_value();
}

void ResultAdNetwork::show(const std::string& placement, std::function<void(ShowResult)> result) {
    const AdKind kind = kindOf(placement);
    Slot& slot = slots_[kind];
    if (!initialized_ || !slot.ad || !world_) {
        if (result) result(ShowResult::Failed);
        return;
    }
    HouseAd ad = *slot.ad;
    slot.ad.reset();
    HouseAdScreen::Events events;
    events.closed = [this, kind, result = std::move(result)](bool rewarded) {
        // The refill starts before the result is reported, so the next advert is already requested
        // when the caller hears of this one.
        fill(kind);
        // An interstitial has nothing to skip: closing it is watching it.
        const bool finished = kind == AdKind::Interstitial || rewarded;
        if (result) result(finished ? ShowResult::Finished : ShowResult::Skipped);
    };
    HouseAdScreen::show(*world_, ad, std::move(events));
}

void ResultAdNetwork::poll(World& world) {
    world_ = &world;
    // Calling fill inside the loop adds no map entry, as the kind is already a key. A negative
    // time means no retry is due.
    for (auto& [kind, slot] : slots_)
        if (slot.retryAt >= 0 && Time::unscaledTime() >= slot.retryAt) fill(kind);
    loader_.poll();
}

}  // namespace eng
