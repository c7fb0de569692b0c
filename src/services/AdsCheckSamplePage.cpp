/*
 * Turns each button press of the advert test page into one log line and one call on
 * AdsDisplayCheck. The handlers keep no state: each gives onFacade a log line, a step name and a
 * small lambda, and onFacade reaches the facade through the static instance that
 * AdsDisplayCheck::awake sets. Whether an advert is ready or already requested is decided in the
 * facade, so the handlers test nothing first. BackClick leaves the page through the scene manager
 * instead.
 */
#include "services/AdsCheckSamplePage.h"

#include <string>

#include "platform/app/Log.h"
#include "platform/scene/SceneManager.h"
#include "services/AdsDisplayCheck.h"
#include "state/WhenPresent.h"

namespace {

// The log line comes before the facade is looked up, so a press leaves a trace whatever happens
// next. The cast to Call&& forwards the lambda as std::forward would.
template <class Call>
void onFacade(const char* line, const char* step, Call&& call) {
    eng::Log::info(line);
    whenPresent(AdsDisplayCheck::instance, step, static_cast<Call&&>(call));
}

}  // namespace

void AdsCheckSamplePage::Net2InterstitialLoad() {
    onFacade("--- Net2InterstitialLoad", "RequestNet2Interstitial", [](AdsDisplayCheck& f) { f.RequestNet2Interstitial(); });
}
// Loads nothing itself: with no interstitial loaded, the facade answers with a toast.
void AdsCheckSamplePage::Net2InterstitialShow() {
    onFacade("--- Net2InterstitialShow", "ShowOnlyNet2Interstitial", [](AdsDisplayCheck& f) { f.ShowOnlyNet2Interstitial(); });
}
void AdsCheckSamplePage::Net2RewardedLoad() {
    onFacade("--- Net2RewardedLoad", "RequestNet2RewardVideo", [](AdsDisplayCheck& f) { f.RequestNet2RewardVideo(); });
}
void AdsCheckSamplePage::Net2RewardedShow() {
    onFacade("--- Net2RewardedShow", "ShowOnlyNet2RewardVideo", [](AdsDisplayCheck& f) { f.ShowOnlyNet2RewardVideo(); });
}
void AdsCheckSamplePage::Net3InterstitialShow() {
    onFacade("--- Net3InterstitialShow", "ShowOnlyNet3Interstitial", [](AdsDisplayCheck& f) { f.ShowOnlyNet3Interstitial(); });
}
// While a rewarded video is pending the facade drops this press without a toast, so the log line
// is its only trace.
void AdsCheckSamplePage::Net3RewardedShow() {
    onFacade("--- Net3RewardedShow", "ShowOnlyNet3RewardVideo", [](AdsDisplayCheck& f) { f.ShowOnlyNet3RewardVideo(); });
}
void AdsCheckSamplePage::Net1InterstitialLoad() {
    onFacade("--- Net1InterstitialLoad", "LoadNet1Interstitial", [](AdsDisplayCheck& f) { f.LoadNet1Interstitial(); });
}
void AdsCheckSamplePage::Net1InterstitialShow() {
    onFacade("--- Net1InterstitialShow", "ShowOnlyNet1Interstitial", [](AdsDisplayCheck& f) { f.ShowOnlyNet1Interstitial(); });
}
void AdsCheckSamplePage::Net1RewardedShow() {
    onFacade("--- Net1RewardedShow", "ShowOnlyNet1RewardVideo", [](AdsDisplayCheck& f) { f.ShowOnlyNet1RewardVideo(); });
}
void AdsCheckSamplePage::Net1Validate() {
    onFacade("--- Net1Validate", "ValidateNet1", [](AdsDisplayCheck& f) { f.ValidateNet1(); });
}

void AdsCheckSamplePage::BackClick() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    // An index below zero means the scene is not in the list; the page then stays open. The
    // warning spells the name out, so it has to change together with kBackScene.
    if (scenes && scenes->buildIndexOf(std::string(kBackScene)) >= 0)
        scenes->loadScene(std::string(kBackScene));
    else
        eng::Log::warning("---- the scene \"MenuSample\" is not in the scene list");
}

ENG_COMPONENT(AdsCheckSamplePage) {
    r.method("Net2InterstitialLoad", &AdsCheckSamplePage::Net2InterstitialLoad)
        .method("Net2InterstitialShow", &AdsCheckSamplePage::Net2InterstitialShow)
        .method("Net2RewardedLoad", &AdsCheckSamplePage::Net2RewardedLoad)
        .method("Net2RewardedShow", &AdsCheckSamplePage::Net2RewardedShow)
        .method("Net3InterstitialShow", &AdsCheckSamplePage::Net3InterstitialShow)
        .method("Net3RewardedShow", &AdsCheckSamplePage::Net3RewardedShow)
        .method("Net1InterstitialLoad", &AdsCheckSamplePage::Net1InterstitialLoad)
        .method("Net1InterstitialShow", &AdsCheckSamplePage::Net1InterstitialShow)
        .method("Net1RewardedShow", &AdsCheckSamplePage::Net1RewardedShow)
        .method("Net1Validate", &AdsCheckSamplePage::Net1Validate)
        .method("BackClick", &AdsCheckSamplePage::BackClick);
}
