/*
 * Serves adverts through objects that load, show and report by callback. Both kinds of object
 * request adverts from the network's one loader and open them in the world last passed to poll, so
 * a show before the first poll does nothing. An interstitial guards its callbacks against its own
 * end, while the rewarded video empties itself to be loaded again.
 */
#include "platform/ads/ObjectAdNetwork.h"

#include "platform/ads/HouseAdScreen.h"

namespace eng {

namespace {

template <class F, class... A>
void fire(const F& f, A&&... a) {
    // Calling an empty std::function throws, so callbacks nobody has set are skipped.
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

ObjectAdNetwork::ObjectAdNetwork(std::string inventoryPath) : loader_(std::move(inventoryPath)) {
    rewarded_.network_ = this;
}

void ObjectAdNetwork::initialize(const std::string&) { initialized_ = true; }

std::shared_ptr<ObjectAdNetwork::InterstitialAd> ObjectAdNetwork::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<InterstitialAd>();
    // A plain back pointer: the network must outlive the adverts it hands out.
    ad->network_ = this;
    ad->unitId_ = unitId;
    return ad;
}

void ObjectAdNetwork::poll(World& world) {
    // Stored before the loader runs, so a load callback made from there can show its advert at
    // once.
    world_ = &world;
    loader_.poll();
}

void ObjectAdNetwork::InterstitialAd::load() {
    // A failed load leaves all four unset, so it may be tried again; a shown advert never reloads.
    if (loading_ || ad_ || destroyed_ || shown_) return;
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    network_->loader_.load(AdKind::Interstitial, [this, alive](std::optional<HouseAd> ad, const std::string& error) {
        // The expiry test must come first, since destroyed_ is itself a member of the advert that
        // may be gone.
        if (alive.expired() || destroyed_) return;
        loading_ = false;
        ad_ = std::move(ad);
        if (ad_)
            fire(onLoaded);
        else
            fire(onFailedToLoad, error);
    });
}

void ObjectAdNetwork::InterstitialAd::show() {
    if (!isLoaded() || !network_->world_) return;
    shown_ = true;
    std::weak_ptr<bool> alive = alive_;
    HouseAdScreen::Events events;
    events.opened = [this, alive] {
        if (!alive.expired() && !destroyed_) fire(onOpened);
    };
    events.clicked = [this, alive] {
        if (!alive.expired() && !destroyed_) fire(onLeavingApplication);
    };
    events.closed = [this, alive](bool) {
        if (!alive.expired() && !destroyed_) fire(onClosed);
    };
    HouseAdScreen::show(*network_->world_, *ad_, std::move(events));
}

void ObjectAdNetwork::InterstitialAd::destroy() {
    // Silences later callbacks, but a page already on screen stays up.
    destroyed_ = true;
    ad_.reset();
}

void ObjectAdNetwork::RewardedVideoAd::load(const std::string&) {
    if (loading_ || ad_) return;
    loading_ = true;
    network_->loader_.load(AdKind::Rewarded, [this](std::optional<HouseAd> ad, const std::string& error) {
        loading_ = false;
        ad_ = std::move(ad);
        if (ad_)
            fire(onLoaded);
        else
            fire(onFailedToLoad, error);
    });
}

void ObjectAdNetwork::RewardedVideoAd::show() {
    if (!ad_ || !network_->world_) return;
    HouseAd ad = *ad_;
    // Emptied before the page opens, because load() returns early while an advert is held;
    // callbacks can thus request the next one.
    ad_.reset();
    HouseAdScreen::Events events;
    events.opened = [this] {
        fire(onOpening);
        fire(onStarted);
    };
    events.rewarded = [this] { fire(onRewarded, std::string("coins"), 1.0); };
    events.clicked = [this] { fire(onLeavingApplication); };
    events.closed = [this](bool) { fire(onClosed); };
    HouseAdScreen::show(*network_->world_, ad, std::move(events));
}

}  // namespace eng
