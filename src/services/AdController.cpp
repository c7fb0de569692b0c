/*
 * Passes preload and show requests to three advert networks found through the world, and turns
 * their callbacks into flag changes and calls of VideoWatched. start() has to run first, since it
 * hooks up the listeners and fetches the network 2 video object. IsRewardVideoRequested is the
 * lock shared by the rewarded videos of the three networks: a show sets it and the callbacks of
 * the network release it. IsVideoRewarded carries the reward of a network 1 or 2 video to its
 * close callback, which reports it, while network 3 gives its outcome in a single result.
 * Callbacks hold a handle instead of a plain pointer, so one that arrives after the component is
 * gone does nothing.
 */
#include "services/AdController.h"

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "services/ServicesConfig.h"

namespace {

void log(const std::string& text) { eng::Log::info(text); }

const char* resultName(eng::ShowResult r) {
    switch (r) {
        case eng::ShowResult::Finished: return "Finished";
        case eng::ShowResult::Skipped: return "Skipped";
        case eng::ShowResult::Failed: return "Failed";
    }
    // Reached only by a value outside the three cases; the text is used for logging alone.
    return "?";
}

}  // namespace

AdController::AdController()
    : Net1AppKey(ServicesConfig::Net1AppKey), Net3PlacementID(ServicesConfig::Net3PlacementID) {}

void AdController::awake() { instance = this; }

eng::AdNetworks* AdController::networks() const { return world().module<eng::AdNetworks>(); }

void AdController::start() {
    IsRequestedNet2RewardVideo = false;
    IsRewardVideoRequested = false;
    eng::AdNetworks* n = networks();
    // Without the module Net2RewardVideo stays null, and the availability checks and requests
    // below all treat that as nothing to show or load.
    if (!n) {
        log("---- advert networks not present: no adverts in this run");
        return;
    }
    n->network2.initialize(Net2InterstitialUnitID);
    Net2RewardVideo = &n->network2.rewardedVideo();
    listenToNetwork2Video();
    // The listener is installed before the init calls further down, so events raised during init
    // already find their handlers.
    listenToNetwork1();
    if (eng::ResultAdNetwork::isSupported()) n->network3.initialize(Net3GameID);
    n->network1.init(Net1AppKey, eng::EventAdNetwork::Product::RewardedVideo);
    n->network1.init(Net1AppKey, eng::EventAdNetwork::Product::Interstitial);
    n->network1.trackNetworkState(true);
}

void AdController::listenToNetwork1() {
    eng::Handle<AdController> self(this);
    // Wraps a handler so that it runs only while the controller exists, and gets it as first
    // argument ahead of the event's own. The show-failed handler, for example, receives the
    // controller and then the error text. Handlers that just log need no controller and are not
    // wrapped.
    auto with = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (AdController* c = self.get()) fn(*c, args...);
        };
    };
    eng::EventAdNetwork::Listener l;
    l.interstitialReady = [] { log("---- network 1 interstitial ready"); };
    l.interstitialLoadFailed = [](const std::string& e) { log("---- network 1 interstitial load failed: " + e); };
    l.interstitialShowFailed = [](const std::string& e) { log("---- network 1 interstitial show failed: " + e); };
    l.interstitialOpened = [] { log("---- network 1 interstitial opened"); };
    l.interstitialClosed = [] { log("---- network 1 interstitial closed"); };
    // Clears what an earlier video left behind, so closing this one early is not reported as
    // rewarded.
    l.rewardedOpened = with([](AdController& c) { c.IsVideoRewarded = false; });
    l.rewarded = with([](AdController& c) {
        c.IsRewardVideoRequested = false;
        c.IsVideoRewarded = true;
    });
    l.rewardedClosed = with([](AdController& c) {
        // The lock is released before the report, because the receiver may ask for the next video
        // straight away. The report carries the flag as it stands: true if the reward event came
        // before the close, false if the player left early.
        c.IsRewardVideoRequested = false;
        c.report(c.IsVideoRewarded);
    });
    l.rewardedShowFailed = with([](AdController& c, const std::string& e) {
        // No video ran, so the lock is released without a report.
        c.IsRewardVideoRequested = false;
        log("---- network 1 rewarded video show failed: " + e);
    });
    l.rewardedAvailabilityChanged = [](bool available) {
        log(std::string("---- network 1 rewarded video available=") + (available ? "True" : "False"));
    };
    networks()->network1.setListener(std::move(l));
}

void AdController::listenToNetwork2Video() {
    eng::Handle<AdController> self(this);
    auto& v = *Net2RewardVideo;
    v.onFailedToLoad = [self](const std::string& e) {
        AdController* c = self.get();
        if (!c) return;
        log("---- network 2 rewarded video failed to load: " + e);
        // Must be cleared before the retry, as RequestNet2RewardVideo() returns at once while it
        // is set. The first failure moves RequestCount from 0 to 1 and loads again; a second one
        // finds 1 and stops. The count goes back to 0 only when a video is rewarded or closed, so
        // until then later requests get no retry of their own.
        c->IsRequestedNet2RewardVideo = false;
        if (c->RequestCount == 0) {
            c->RequestCount = 1;  // one retry, then wait for the next preload request
            c->RequestNet2RewardVideo();
        }
    };
    auto clearRewarded = [self] {
        if (AdController* c = self.get()) c->IsVideoRewarded = false;
    };
    v.onOpening = clearRewarded;
    v.onStarted = clearRewarded;
    v.onRewarded = [self](const std::string& type, double amount) {
        AdController* c = self.get();
        if (!c) return;
        log("---- network 2 reward " + type + " " + std::to_string(amount));
        c->IsVideoRewarded = true;
        c->RequestCount = 0;
        c->RequestNet2RewardVideo();
        c->IsRequestedNet2RewardVideo = false;
        c->IsRewardVideoRequested = false;
    };
    v.onClosed = [self] {
        AdController* c = self.get();
        if (!c) return;
        c->report(c->IsVideoRewarded);
        // The count and the flag are reset before the request on the last line; with
        // IsRequestedNet2RewardVideo still set, that request would return without loading and no
        // next video would be preloaded.
        c->RequestCount = 0;
        c->IsRequestedNet2RewardVideo = false;
        c->IsRewardVideoRequested = false;
        c->RequestNet2RewardVideo();
    };
    v.onLoaded = [] { log("---- network 2 rewarded video loaded"); };
}

void AdController::report(bool rewarded) {
    // Calling an empty std::function throws, so an outcome that nobody listens for is dropped
    // here.
    if (VideoWatched) VideoWatched(rewarded);
}

void AdController::toast(const std::string& text) {
    if (Toast) Toast(text);
}

// ---- preloading ----

void AdController::LoadNet1Interstitial() {
    eng::AdNetworks* n = networks();
    if (n && !n->network1.isInterstitialReady()) n->network1.loadInterstitial();
}

void AdController::RequestNet2Interstitial() {
    eng::AdNetworks* n = networks();
    // One interstitial object is kept at a time. While it exists, loading or loaded, further
    // requests do nothing.
    if (!n || Net2Interstitial) return;
    Net2Interstitial = n->network2.createInterstitial(Net2InterstitialUnitID);
    eng::Handle<AdController> self(this);
    // A failed or closed interstitial is dropped, so the next request loads a fresh one.
    auto drop = [self] {
        AdController* c = self.get();
        // A second call, such as a close after a failure, finds the advert already gone and stops.
        if (!c || !c->Net2Interstitial) return;
        c->Net2Interstitial->destroy();
        c->Net2Interstitial.reset();
    };
    Net2Interstitial->onFailedToLoad = [drop](const std::string& e) {
        log("---- network 2 interstitial failed to load: " + e);
        drop();
    };
    Net2Interstitial->onClosed = drop;
    Net2Interstitial->onLoaded = [] { log("---- network 2 interstitial loaded"); };
    Net2Interstitial->onOpened = [] { log("---- network 2 interstitial opened"); };
    Net2Interstitial->onLeavingApplication = [] { log("---- network 2 interstitial left the application"); };
    // Comes last so that the handlers above are in place when the load reports its outcome.
    Net2Interstitial->load();
}

void AdController::RequestNet2RewardVideo() {
    // The flag stays set after a successful load, so repeated requests do not load over a video
    // that is waiting to be shown. A failure, a reward or a close clears it.
    if (IsRequestedNet2RewardVideo || !Net2RewardVideo) return;
    IsRequestedNet2RewardVideo = true;
    Net2RewardVideo->load(Net2RewardUnitID);
}

bool AdController::IsNet1InterstitialAvailable() const {
    eng::AdNetworks* n = networks();
    // True implies that the module exists, which is why callers use networks() without a null
    // check after this test. The same holds for the two checks that follow.
    return n && n->network1.isInterstitialReady();
}

bool AdController::IsNet1RewardVideoAvailable() const {
    eng::AdNetworks* n = networks();
    return n && n->network1.isRewardedVideoAvailable();
}

bool AdController::net3Ready(const std::string& placement) const {
    eng::AdNetworks* n = networks();
    return n && n->network3.isReady(placement);
}

// ---- interstitials ----

void AdController::ShowNet1Interstitial() {
    // The fallback order is network 1, 2, then 3, and network 3 takes part only once
    // IsEnableNet3Interstitial has been set.
    if (IsNet1InterstitialAvailable()) {
        networks()->network1.showInterstitial();
    } else if (net2InterstitialLoaded()) {
        Net2Interstitial->show();
    } else if (IsEnableNet3Interstitial) {
        ShowNet3Interstitial();
    } else {
        log("------- Interstital ads not ready to display");
    }
}

void AdController::ShowNet2Interstitial() {
    // Network 2 comes first here. The call to ShowNet1Interstitial() cannot bounce back, because
    // it is made only when network 1 has an advert ready, which is the first thing that method
    // tests.
    if (net2InterstitialLoaded())
        Net2Interstitial->show();
    else if (IsNet1InterstitialAvailable())
        ShowNet1Interstitial();
    else if (IsEnableNet3Interstitial)
        ShowNet3Interstitial();
}

void AdController::ShowNet3Interstitial() {
    if (IsNet3AdRequested || !net3Ready(eng::ResultAdNetwork::kDefaultPlacement)) return;
    // Set before show(), so that a result delivered inside that call clears the flag instead of
    // being overwritten by it.
    IsNet3AdRequested = true;
    eng::Handle<AdController> self(this);
    networks()->network3.show(eng::ResultAdNetwork::kDefaultPlacement, [self](eng::ShowResult r) {
        if (AdController* c = self.get()) c->AdCallbackhandler(r);
    });
}

void AdController::AdCallbackhandler(eng::ShowResult result) {
    IsNet3AdRequested = false;
    log(std::string("---- network 3 interstitial ") + resultName(result));
    // Finished and Skipped both mean that an advert was on screen, so only Failed looks for a
    // substitute. Network 3 is not tried again, which keeps a failing network from looping.
    if (result != eng::ShowResult::Failed) return;
    if (net2InterstitialLoaded())
        Net2Interstitial->show();
    else if (IsNet1InterstitialAvailable())
        ShowNet1Interstitial();
    else
        log("---- network 3 interstitial failed and nothing else is ready");
}

// ---- rewarded videos ----

void AdController::ShowNet1RewardVideo() {
    // One lock covers the three networks, so a second request is ignored while a video of any of
    // them is pending.
    if (IsRewardVideoRequested) return;
    if (IsNet1RewardVideoAvailable()) {
        IsRewardVideoRequested = true;
        networks()->network1.showRewardedVideo();
    } else if (net2VideoLoaded()) {
        IsRewardVideoRequested = true;
        Net2RewardVideo->show();
    } else if (IsEnableNet3Reward) {
        // The lock is left unset in this branch: ShowNet3RewardVideo() takes it itself and would
        // return at once if it were already held.
        ShowNet3RewardVideo();
    } else {
        toast("Video not ready to display");
    }
}

void AdController::ShowNet2RewardVideo() {
    if (IsRewardVideoRequested) return;
    if (net2VideoLoaded()) {
        IsRewardVideoRequested = true;
        Net2RewardVideo->show();
    } else if (IsNet1RewardVideoAvailable()) {
        IsRewardVideoRequested = true;
        networks()->network1.showRewardedVideo();
    } else if (IsEnableNet3Reward) {
        ShowNet3RewardVideo();
    } else {
        toast("--------- Video not ready to display");
    }
}

void AdController::ShowNet3RewardVideo() {
    // Readiness is not asked first, unlike for the interstitial. A Failed result goes to the
    // fallback in VideoAdCallbackhandler().
    if (IsRewardVideoRequested || IsNet3VideoRequested) return;
    eng::AdNetworks* n = networks();
    if (!n) return;
    IsNet3VideoRequested = true;
    IsRewardVideoRequested = true;
    eng::Handle<AdController> self(this);
    n->network3.show(Net3PlacementID, [self](eng::ShowResult r) {
        if (AdController* c = self.get()) c->VideoAdCallbackhandler(r);
    });
}

void AdController::VideoAdCallbackhandler(eng::ShowResult result) {
    // Both flags are released before the switch, so a receiver of the report can start another
    // video and the fallback can take the lock again.
    IsNet3VideoRequested = false;
    IsRewardVideoRequested = false;
    log(std::string("---- network 3 rewarded video ") + resultName(result));
    switch (result) {
        case eng::ShowResult::Finished: report(true); break;
        case eng::ShowResult::Skipped: report(false); break;
        case eng::ShowResult::Failed:
            // Nothing is reported yet on a failure: if another network steps in, its own close
            // callback reports the outcome. With no substitute the player gets a message and no
            // report follows.
            if (IsNet1RewardVideoAvailable()) {
                IsRewardVideoRequested = true;
                networks()->network1.showRewardedVideo();
            } else if (net2VideoLoaded()) {
                IsRewardVideoRequested = true;
                Net2RewardVideo->show();
            } else {
                toast("Video not ready to display");
            }
            break;
    }
}

void AdController::OnApplicationPause(bool paused) {
    if (eng::AdNetworks* n = networks()) n->network1.setPaused(paused);
}

// Registers the identifiers and the load and show methods by name. The request flags and
// RequestCount are run-time state and stay out.
ENG_COMPONENT(AdController) {
    r.field("Net2InterstitialUnitID", &AdController::Net2InterstitialUnitID)
        .field("Net2RewardUnitID", &AdController::Net2RewardUnitID)
        .field("Net3GameID", &AdController::Net3GameID)
        .field("Net1AppKey", &AdController::Net1AppKey)
        .field("Net3PlacementID", &AdController::Net3PlacementID)
        .method("LoadNet1Interstitial", &AdController::LoadNet1Interstitial)
        .method("RequestNet2Interstitial", &AdController::RequestNet2Interstitial)
        .method("RequestNet2RewardVideo", &AdController::RequestNet2RewardVideo)
        .method("ShowNet1Interstitial", &AdController::ShowNet1Interstitial)
        .method("ShowNet2Interstitial", &AdController::ShowNet2Interstitial)
        .method("ShowNet3Interstitial", &AdController::ShowNet3Interstitial)
        .method("ShowNet1RewardVideo", &AdController::ShowNet1RewardVideo)
        .method("ShowNet2RewardVideo", &AdController::ShowNet2RewardVideo)
        .method("ShowNet3RewardVideo", &AdController::ShowNet3RewardVideo);
}
