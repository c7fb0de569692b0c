/*
 * Serves adverts from a HouseAdLoader and turns each step into a Listener event. Each kind has one
 * stored advert and one loading flag; showing spends the stored advert. The frame's poll supplies
 * the world, starts due retries and advances the loader. Adverts on screen call back into this
 * object, so it must outlive them.
 */
#include "platform/ads/EventAdNetwork.h"

#include "platform/ads/HouseAdScreen.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"

namespace eng {

namespace {

// Listeners may fill in just some callbacks; calling an empty std::function would throw.
template <class F, class... A>
void fire(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

EventAdNetwork::EventAdNetwork(std::string inventoryPath) : loader_(std::move(inventoryPath)) {}

void EventAdNetwork::init(const std::string&, Product product) {
    // Interstitials wait for loadInterstitial, so that product starts nothing here. A repeated
    // rewarded init is ignored.
    if (product == Product::RewardedVideo && !rewardedStarted_) {
        rewardedStarted_ = true;
        loadRewarded();
    }
}

void EventAdNetwork::validateIntegration() const {
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    Log::info(std::string("---- network 1 integration: rewarded videos started ") + yes(rewardedStarted_) +
              ", rewarded video available " + yes(rewarded_.has_value()) + ", interstitial ready " +
              yes(interstitial_.has_value()) + ", network state tracked " + yes(trackNetwork_) + ", events listened to " +
              yes(listener_.rewardedClosed && listener_.interstitialClosed) + ", paused " + yes(paused_));
}

void EventAdNetwork::loadInterstitial() {
    if (interstitial_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    loader_.load(AdKind::Interstitial, [this](std::optional<HouseAd> ad, const std::string& error) {
        // The flag is cleared before any event fires, so a listener may call loadInterstitial
        // again from the failure event. Unlike rewarded videos, a failed interstitial is not
        // retried from here.
        interstitialLoading_ = false;
        interstitial_ = std::move(ad);
        if (interstitial_)
            fire(listener_.interstitialReady);
        else
            fire(listener_.interstitialLoadFailed, error);
    });
}

void EventAdNetwork::loadRewarded() {
    if (rewarded_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    loader_.load(AdKind::Rewarded, [this](std::optional<HouseAd> ad, const std::string& error) {
        rewardedLoading_ = false;
        rewarded_ = std::move(ad);
        if (!rewarded_) {
            Log::info("advert network 1: rewarded video not loaded: " + error);
            // A load that fails at 100 seconds is tried again from 130. Unscaled time keeps the
            // wait running while the game's time scale is 0.
            retryRewardedAt_ = Time::unscaledTime() + kRewardedRetrySeconds;
        }
        fire(listener_.rewardedAvailabilityChanged, rewarded_.has_value());
    });
}

void EventAdNetwork::showInterstitial() {
    // world_ is null until the first poll, so a show before that fails even with other things in
    // order.
    if (!interstitial_ || !world_) {
        fire(listener_.interstitialShowFailed, std::string("no interstitial ready"));
        return;
    }
    HouseAd ad = *interstitial_;
    // Spent before the screen opens: the advert cannot be shown twice, and a listener can already
    // load the next one while this one is up.
    interstitial_.reset();
    HouseAdScreen::Events events;
    events.opened = [this] {
        fire(listener_.interstitialOpened);
        fire(listener_.interstitialShowSucceeded);
    };
    events.clicked = [this] { fire(listener_.interstitialClicked); };
    events.closed = [this](bool) { fire(listener_.interstitialClosed); };
    HouseAdScreen::show(*world_, ad, std::move(events));
}

void EventAdNetwork::showRewardedVideo() {
    if (!rewarded_ || !world_) {
        fire(listener_.rewardedShowFailed, std::string("no rewarded video available"));
        return;
    }
    HouseAd ad = *rewarded_;
    rewarded_.reset();
    fire(listener_.rewardedAvailabilityChanged, false);
    HouseAdScreen::Events events;
    events.opened = [this] {
        fire(listener_.rewardedOpened);
        fire(listener_.rewardedStarted);
    };
    events.rewarded = [this] {
        fire(listener_.rewardedEnded);
        fire(listener_.rewarded);
    };
    events.closed = [this](bool) {
        fire(listener_.rewardedClosed);
        // The slot was emptied when the video was shown, so this load goes through and keeps a
        // video in stock, whether or not the reward was earned.
        loadRewarded();
    };
    HouseAdScreen::show(*world_, ad, std::move(events));
}

void EventAdNetwork::poll(World& world) {
    world_ = &world;
    if (retryRewardedAt_ >= 0 && Time::unscaledTime() >= retryRewardedAt_) {
        // Back to -1, meaning no retry is due; otherwise this would fire every frame. The new job
        // is advanced by the loader's poll just below.
        retryRewardedAt_ = -1;
        loadRewarded();
    }
    loader_.poll();
}

}  // namespace eng
