/*
 * Shows an advert from one named network, or says in a toast that it has none ready. Each show
 * asks a readiness helper before it touches the network. The rewarded shows share
 * IsRewardVideoRequested, so a video pending on one network blocks the other two, while network 3
 * also keeps one flag for each kind of advert. Network 3's result callback clears the flags that
 * its show has set.
 */
#include "services/AdsDisplayCheck.h"

#include "platform/app/Log.h"
#include "platform/core/World.h"

void AdsDisplayCheck::awake() { instance = this; }

void AdsDisplayCheck::ShowOnlyNet1Interstitial() {
    if (IsNet1InterstitialAvailable())
        networks()->network1.showInterstitial();
    else
        toast("Network 1: interstitial not ready");
}

void AdsDisplayCheck::ShowOnlyNet2Interstitial() {
    if (net2InterstitialLoaded())
        Net2Interstitial->show();
    else
        toast("Network 2: interstitial not ready");
}

void AdsDisplayCheck::ShowOnlyNet3Interstitial() {
    // A second press during a pending show ends here silently; the toast is kept for an advert
    // that is not ready.
    if (IsNet3AdRequested) return;
    if (!net3Ready(eng::ResultAdNetwork::kDefaultPlacement)) {
        toast("Network 3: interstitial failed (not ready)");
        return;
    }
    // Set before show(), so that a callback running inside that call clears the flag last and does
    // not leave it stuck at true.
    IsNet3AdRequested = true;
    // The result may arrive after this component is gone, so the callback holds a handle instead
    // of a bare pointer and does nothing once it is empty.
    eng::Handle<AdsDisplayCheck> self(this);
    networks()->network3.show(eng::ResultAdNetwork::kDefaultPlacement, [self](eng::ShowResult r) {
        AdsDisplayCheck* c = self.get();
        if (!c) return;
        c->IsNet3AdRequested = false;
        if (r == eng::ShowResult::Failed) c->toast("Network 3: interstitial failed");
    });
}

void AdsDisplayCheck::ShowOnlyNet1RewardVideo() {
    if (IsRewardVideoRequested) return;
    if (!IsNet1RewardVideoAvailable()) {
        toast("Network 1: rewarded video not ready");
        return;
    }
    IsRewardVideoRequested = true;
    networks()->network1.showRewardedVideo();
}

void AdsDisplayCheck::ShowOnlyNet2RewardVideo() {
    if (IsRewardVideoRequested) return;
    if (!net2VideoLoaded()) {
        toast("Network 2: rewarded video not ready");
        return;
    }
    IsRewardVideoRequested = true;
    Net2RewardVideo->show();
}

void AdsDisplayCheck::ShowOnlyNet3RewardVideo() {
    if (IsRewardVideoRequested || IsNet3VideoRequested) return;
    if (!net3Ready(Net3PlacementID)) {
        toast("Network 3: rewarded video failed (not ready)");
        return;
    }
    IsNet3VideoRequested = true;
    IsRewardVideoRequested = true;
    eng::Handle<AdsDisplayCheck> self(this);
    networks()->network3.show(Net3PlacementID, [self](eng::ShowResult r) {
        AdsDisplayCheck* c = self.get();
        if (!c) return;
        // Both flags are cleared before report, so a new video requested from within it is not
        // turned away.
        c->IsNet3VideoRequested = false;
        c->IsRewardVideoRequested = false;
        // A finished video reports true and a skipped one false; a failed one reports nothing and
        // only shows the toast.
        switch (r) {
            case eng::ShowResult::Finished: c->report(true); break;
            case eng::ShowResult::Skipped: c->report(false); break;
            case eng::ShowResult::Failed: c->toast("Network 3: rewarded video failed"); break;
        }
    });
}

void AdsDisplayCheck::ValidateNet1() {
    if (eng::AdNetworks* n = networks()) n->network1.validateIntegration();
}

ENG_COMPONENT(AdsDisplayCheck) {
    r.base<AdController>()
        .method("ShowOnlyNet1Interstitial", &AdsDisplayCheck::ShowOnlyNet1Interstitial)
        .method("ShowOnlyNet2Interstitial", &AdsDisplayCheck::ShowOnlyNet2Interstitial)
        .method("ShowOnlyNet3Interstitial", &AdsDisplayCheck::ShowOnlyNet3Interstitial)
        .method("ShowOnlyNet1RewardVideo", &AdsDisplayCheck::ShowOnlyNet1RewardVideo)
        .method("ShowOnlyNet2RewardVideo", &AdsDisplayCheck::ShowOnlyNet2RewardVideo)
        .method("ShowOnlyNet3RewardVideo", &AdsDisplayCheck::ShowOnlyNet3RewardVideo)
        .method("ValidateNet1", &AdsDisplayCheck::ValidateNet1);
}
