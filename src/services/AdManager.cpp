/*
 * Acts as the hub between the game's pages and the services: a page report leads to advert
 * preloads, delayed interstitials, pop-ups, scores or achievements. It also boots the game, going
 * through the welcome gift to the menu scene. Two rotation lists, one for interstitials and one
 * for rewarded videos, hold network numbers 1 to 3 or 0 for an entry that is off; an index into
 * each list picks the network and moves on after an attempt. Interstitials are spaced by
 * LastAdShownTime plus AdDelay. awake() connects the callbacks of the advert and social
 * controllers, and start() sets the indexes, without which no advert is shown.
 */
#include "services/AdManager.h"

#include <algorithm>

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/prefs/Preferences.h"
#include "services/AdController.h"
#include "services/CallbacksController.h"
#include "services/LCMoreGames.h"
#include "services/PlayServicesController.h"
#include "services/ServicesConfig.h"
#include "services/ServicesPopUp.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"
#include "state/PrefKeys.h"
#include "state/WhenPresent.h"

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }
const char* boolText(bool b) { return b ? "True" : "False"; }
// A page slot is on when it holds its own number plus one. With {1, 0, 3, 0, 0, 0} slots 0 and 2
// are on; a 1 in slot 1 would count as off. The slot is not range-checked and must be 0 to 5.
bool slotOn(const std::array<int32_t, 6>& pages, int slot) { return pages[static_cast<size_t>(slot)] == slot + 1; }

}  // namespace

void AdManager::awake() {
    instance = this;
    published = this;
    // The callbacks below are static and can outlive this hub, so they hold a handle and do
    // nothing once it is gone.
    eng::Handle<AdManager> self(this);
    AdController::VideoWatched = [self](bool rewarded) {
        if (AdManager* hub = self.get()) hub->VideoWatchedSuccessfully(rewarded);
    };
    AdController::Toast = [self](const std::string& text) {
        if (AdManager* hub = self.get()) hub->ShowToast(text);
    };
    SocialBtnsController::Follow = [self](eSocial network, int32_t coins) {
        AdManager* hub = self.get();
        if (!hub) return;
        switch (network) {
            case eSocial::Facebook: hub->FBLike(coins); break;
            case eSocial::Youtube: hub->YoutubeSubscribe(coins); break;
            case eSocial::Twitter: hub->TwitterFollow(coins); break;
            case eSocial::Instagram: hub->InstagramFollow(coins); break;
        }
    };
    // A share address that is already set wins over the built-in one.
    if (ShareUrl.empty()) ShareUrl = ServicesConfig::ShareUrl;
    // Makes the first interstitial due at time zero: with an AdDelay of 30 this is -30, and -30 +
    // 30 = 0. Starting from 0 would hold adverts back for the first 30 seconds.
    LastAdShownTime = static_cast<float>(-AdDelay);
    AllCommonUrl = eng::ConfigHost::url(kAllCommonPath);
    // Game_Category must be set before this point, since the menu-advert address is derived from
    // it here.
    MenuAdUrl = menuAdUrlFor(Game_Category);
    if (auto* scenes = eng::SceneManager::instance())
        scenes->addLoadedListener(this, [this](const eng::SceneInfo& s) { onSceneLoaded(s); });
}

void AdManager::onDestroy() {
    // Clears the pointer only if it is still this hub's own; a newer hub may have replaced it in
    // awake(), and that entry has to stay.
    if (published == this) published = nullptr;
}

void AdManager::start() {
    // Only the boot scene starts the game; a hub that a developer scene brings
    // along serves the pages without counting a start or opening the menu.
    const eng::SceneManager* scenes = eng::SceneManager::instance();
    if (scenes && scenes->activeScene().buildIndex == 0) {
        if (eng::GameObject* l = Loading.get()) l->setActive(true);
        LoadFirstScene();
        // The field keeps the number of earlier starts while the stored value already includes
        // this one: with 4 stored, SessionCount is 4 and 5 is written back.
        SessionCount = prefs().getInt(PrefKeys::SessionCount.name, PrefKeys::SessionCount.absent);
        prefs().setInt(PrefKeys::SessionCount.name, SessionCount + 1);
    }
    gameObject().setName("AdManager");
    SetInitialAdIndex();
}

// ---- start-up ----

void AdManager::LoadFirstScene() {
    eng::Log::info("------- LoadFirstScene");
    if (eng::GameObject* l = Loading.get()) l->setActive(false);
    // The key tells a first start from later ones. When it is present the method heads for the
    // menu, otherwise for the gift.
    if (prefs().hasKey(PrefKeys::IsGotWelcomeGift.name)) {
        if (IsMenuLoaded) return;
        eng::Log::info("------OpenMenuScene");
        if (eng::GameObject* l = Loading.get()) l->setActive(true);
        // Waiting makes sense only while the menu-advert picture may still come.
        const float wait = !menuAdImg.empty() || menuAdPictureGone_ ? 0.0f : kMenuFallbackWait;
        startRoutine(OpenMenuScene(wait, false), "OpenMenuScene");
        return;
    }
    eng::Log::info("------Give welcome gift");
    // Written before the pop-up opens, so the gift is not offered again if the game ends while it
    // is showing. It also ends the recursion below: the second call finds the key and takes the
    // menu branch.
    prefs().setString(PrefKeys::IsGotWelcomeGift.name, "true");
    if (ServicesPopUp* gift = ServicesPopUp::find(ePopUp::WelcomeGift)) {
        gift->Open();
        return;
    }
    eng::Log::warning("AdManager.LoadFirstScene: no welcome-gift pop-up in the scene; going on to the menu");
    LoadFirstScene();
}

eng::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    eng::WaitSeconds wait{waitTime};
    co_await wait;
    // Several of these routines can be waiting together, for instance the fallback wait and the
    // one started by MenuAdPictureUnavailable(). The first to wake sets IsMenuLoaded and loads the
    // scene, the others end here, so the menu is loaded once. IsFromXml only changes the log line.
    if (IsMenuLoaded) co_return;
    eng::Log::info(std::string("-------- CallToOpenMenuScene IsFromXml=") + boolText(IsFromXml));
    cancelInvoke("OpenMenuScene");
    IsMenuLoaded = true;
    if (auto* scenes = eng::SceneManager::instance()) scenes->loadScene(1);
}

void AdManager::MenuAdPictureUnavailable() {
    // Remembered even when nothing is waiting yet, so that a later LoadFirstScene() skips its
    // wait.
    menuAdPictureGone_ = true;
    // Only a start that is already waiting for the menu is cut short; the
    // welcome gift opens the menu itself when it closes.
    if (IsMenuLoaded || !prefs().hasKey(PrefKeys::IsGotWelcomeGift.name)) return;
    if (ServicesPopUp::isShowing(ePopUp::WelcomeGift)) return;
    // Starts a second routine with no wait, which overtakes the one that is still counting down.
    startRoutine(OpenMenuScene(0, true), "OpenMenuScene");
}

bool AdManager::isWifi_OR_Data_Availble() const {
    // A configuration host on this machine needs no outside network.
    return eng::ConfigHost::isLocal() || eng::AppServices::instance().internetReachable();
}

void AdManager::onSceneLoaded(const eng::SceneInfo& scene) {
    eng::Log::info("---- scene loaded: " + scene.name + " (single)");
    // Build index 1 is the menu, the same number that OpenMenuScene() loads.
    if (scene.buildIndex != 1) return;
    if (eng::GameObject* l = Loading.get()) l->setActive(false);
    // Needs the first page slot on and the picture already there. IsMenuAdOpened is set only when
    // a pop-up was really found, so a menu without one leaves the chance for the next load; after
    // that, coming back to the menu does not open it again.
    if (slotOn(AdInPages, 0) && !menuAdImg.empty() && !IsMenuAdOpened) {
        if (ServicesPopUp* ad = ServicesPopUp::find(ePopUp::MenuAd)) {
            ad->Open();
            IsMenuAdOpened = true;
        }
    }
}

// ---- page reports and interstitials ----

void AdManager::RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score) {
    eng::Log::info("----- RunActions pageType=" + std::string(pageTypeName(CurrentPage)));
    // Pages come in pairs of preload and show. Menu fetches an interstitial for slots 1 and 2,
    // which LvlSelection and Upgrade show; InGame fetches one for slots 3, 4 and 5, which LC,
    // PreLF and LF show. With AdInPages[3] equal to 4, for example, InGame requests the advert and
    // LC shows it after LcAdDelay. A new show page needs its slot added to the page that comes
    // before it, or nothing will have been preloaded.
    switch (CurrentPage) {
        case PageType::Menu:
            whenPresent(PlayServicesController::instance, "CheckAutoSignIn",
                        [](PlayServicesController& s) { s.CheckAutoSignIn(); });
            if (slotOn(AdInPages, 1) || slotOn(AdInPages, 2)) RequestAd();
            RequestRewardVideo();
            break;
        case PageType::LvlSelection:
            RequestRewardVideo();
            if (slotOn(AdInPages, 1)) invoke("ShowAd", LsAdDelay);
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (slotOn(AdInPages, 2)) invoke("ShowAd", LsAdDelay);
            break;
        case PageType::InGame:
            RequestRewardVideo();
            if (slotOn(AdInPages, 3) || slotOn(AdInPages, 4) || slotOn(AdInPages, 5)) RequestAd();
            break;
        case PageType::LC:
            CheckAndDisplayPopUp(LvlNo);
            if (slotOn(AdInPages, 3)) invoke("ShowAd", LcAdDelay);
            UnlockAchievements(LvlNo);
            // Scores of zero or less are not submitted.
            if (score >= 1) SubmitScore(score);
            break;
        case PageType::LF:
            if (slotOn(AdInPages, 5)) invoke("ShowAd", LfAdDelay);
            break;
        case PageType::PreLF:
            if (slotOn(AdInPages, 4)) invoke("ShowAd", PreLfAdDelay);
            break;
    }
}

void AdManager::SubmitScore(int32_t score) {
    whenPresent(PlayServicesController::instance, "SubmitScoreToLB",
                [score](PlayServicesController& s) { s.SubmitScoreToLB(score); });
}

void AdManager::UnlockAchievements(int32_t level) {
    whenPresent(PlayServicesController::instance, "Check_UnlockAchievement",
                [level](PlayServicesController& s) { s.Check_UnlockAchievement(level); });
}

void AdManager::ShowLeaderBoards() {
    whenPresent(PlayServicesController::instance, "ShowLeaderBoards",
                [](PlayServicesController& s) { s.ShowLeaderBoards(); });
}

void AdManager::ShowAchievements() {
    whenPresent(PlayServicesController::instance, "ShowAchievements",
                [](PlayServicesController& s) { s.ShowAchievements(); });
}

void AdManager::RequestAd() {
    eng::Log::info("-------Gameconcontroller RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // Drops a preload that is still waiting, so reports from several pages do not pile up
    // requests.
    cancelInvoke("RequestAdWithDelay");
    const double due = static_cast<double>(LastAdShownTime) + AdDelay;
    const double now = eng::Time::time();
    if (now < due)
        invoke("RequestAdWithDelay", static_cast<float>((due - now) * 0.5));
    else
        RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
    AdController* ads = AdController::instance.get();
    const auto& L = RotationAdsList;
    const int32_t i = AdIndexAtRAdsList;
    // The index is -1 as long as the list was empty when it was set, and a list replaced by a
    // shorter one can leave it past the end.
    const bool inList = i >= 0 && static_cast<size_t>(i) < L.size();
    if (ads && inList && L.size() >= 2 && L[1] != 0 && L[static_cast<size_t>(i)] == 2) ads->RequestNet2Interstitial();
    if (ads && inList && !L.empty() && L[0] != 0 && L[static_cast<size_t>(i)] == 1) ads->LoadNet1Interstitial();
    // Network 3 has no preload call and only needs to be allowed. Its place in the list does not
    // matter, because it also serves as a fallback for networks 1 and 2.
    if (ads && std::find(L.begin(), L.end(), 3) != L.end()) ads->IsEnableNet3Interstitial = true;
}

void AdManager::RequestRewardVideo() {
    AdController* ads = AdController::instance.get();
    if (!ads) return;
    // A list with several 2s still starts one load, since RequestNet2RewardVideo() ignores
    // requests while one is outstanding.
    for (int32_t v : RotationVideoAdsList)
        if (v == 2) ads->RequestNet2RewardVideo();
    for (int32_t v : RotationVideoAdsList) {
        if (v == 3) {
            ads->IsEnableNet3Reward = true;
            break;
        }
        eng::Log::info(std::string("---- IsEnableNet3Reward=") + boolText(ads->IsEnableNet3Reward));
    }
}

void AdManager::ShowAd() {
    const auto& L = RotationAdsList;
    const int32_t i = AdIndexAtRAdsList;
    const double now = eng::Time::time();
    const double due = static_cast<double>(LastAdShownTime) + AdDelay;
    eng::Log::info("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(i));
    // Falls back to 0, which the switch below treats as no network, when the index does not fit
    // the list.
    const int32_t at = i >= 0 && static_cast<size_t>(i) < L.size() ? L[static_cast<size_t>(i)] : 0;
    eng::Log::info("---- now=" + std::to_string(now) + " due=" + std::to_string(due) + " index=" + std::to_string(i) +
                   " network=" + std::to_string(at) + " size=" + std::to_string(L.size()));
    // The delay is checked again here because invoke() runs this some time after the page was
    // reported, and another page may have shown an advert meanwhile.
    if (i < 0 || L.empty() || now < due) {
        eng::Log::error("------- Wait for addelay or Ads Not Activated");
        return;
    }
    AdController* ads = AdController::instance.get();
    switch (at) {
        case 1: if (ads) ads->ShowNet1Interstitial(); break;
        case 2: if (ads) ads->ShowNet2Interstitial(); break;
        case 3: if (ads) ads->ShowNet3Interstitial(); break;
        default: eng::Log::error("----------- Ads Not Activated"); break;
    }
    // The clock and the rotation move on after each attempt that gets this far, whether or not the
    // network had an advert ready. The next attempt therefore waits a full AdDelay and goes to the
    // next entry.
    LastAdShownTime = static_cast<float>(now);
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
}

void AdManager::advance(const std::vector<int32_t>& list, int32_t& index, int32_t& checks) {
    if (list.empty()) return;
    // Steps to the next entry that is not 0, wrapping at the end. From index 0 in {1, 0, 3} the
    // first step meets 0 at index 1 and the second stops at index 2. Three steps are the limit, so
    // a list of zeros ends the loop as well; the index then rests on a 0, which the show methods
    // take as no network. Callers must zero the check counter first, or the search stops too
    // early.
    do {
        ++checks;
        ++index;
        if (static_cast<size_t>(index) >= list.size()) index = 0;
    } while (list[static_cast<size_t>(index)] == 0 && checks < 3);
}

void AdManager::SetInitialAdIndex() {
    eng::Log::info("---- SetInitialAdIndex");
    // Starting at -1 makes the first step land on entry 0. If a list is empty its index stays at
    // -1, which the show methods refuse, so this has to run again once the list is filled.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

void AdManager::setNextInterstitialAdIndex() { advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }
void AdManager::setNextVideoAdIndex() {
    advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

bool AdManager::CheckAndDisplayPopUp(int32_t LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    auto listed = [LvlNo](const std::vector<int32_t>& l) { return std::find(l.begin(), l.end(), LvlNo) != l.end(); };
    // Rating comes before sharing and at most one pop-up is scheduled. If level 5 is in both
    // lists, the player is asked to rate there first; once the rating key is no longer "false",
    // the same level offers sharing. The result says that a pop-up was scheduled, not that it
    // opened: it is looked up only after the delay, and may be absent by then.
    if (online && listed(RatingPopInLevels) &&
        prefs().getString(PrefKeys::IsRated.name, std::string(PrefKeys::IsRated.absent)) == "false") {
        invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && listed(SharingPopInLevels) &&
        prefs().getString(PrefKeys::IsFBShared.name, std::string(PrefKeys::IsFBShared.absent)) == "false") {
        invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowRatePopUp() {
    if (ServicesPopUp* p = ServicesPopUp::find(ePopUp::Rate)) p->Open();
}

void AdManager::ShowSharePopUp() {
    if (ServicesPopUp* p = ServicesPopUp::find(ePopUp::Share)) p->Open();
}

void AdManager::ShowToast(const std::string& message) {
    if (WebViewController* web = WebViewController::instance.get())
        web->ShowToastMsg(message);
    else
        eng::Log::info("---- WebViewController not present: toast '" + message + "' not shown");
}

// ---- rewards ----

void AdManager::ShowRewardVideo(int32_t coins, RewardType type) {
    // Kept until the video ends and VideoWatchedSuccessfully() hands them on. Another call before
    // that overwrites them.
    VideoRewardCoins = coins;
    VideoRewardType = type;
    showRewardedFromCurrentSlot();
}

void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> SuccessCallback) {
    // Replaces a callback that is still waiting. While one is set, the coins and type stored by
    // ShowRewardVideo() are not used.
    RewardSuccessEvent = std::move(SuccessCallback);
    showRewardedFromCurrentSlot();
}

void AdManager::showRewardedFromCurrentSlot() {
    const auto& V = RotationVideoAdsList;
    const int32_t i = AdIndexAtVideoRAdsList;
    eng::Log::info("---- rewarded video slot " + std::to_string(i));
    // A negative index means that the rotation has not been set up with a filled list.
    if (i < 0 || V.empty()) return;
    AdController* ads = AdController::instance.get();
    const int32_t network = static_cast<size_t>(i) < V.size() ? V[static_cast<size_t>(i)] : 0;
    if (ads) {
        switch (network) {
            case 1: ads->ShowNet1RewardVideo(); break;
            case 2: ads->ShowNet2RewardVideo(); break;
            case 3: ads->ShowNet3RewardVideo(); break;
            default: break;
        }
    }
    // As with interstitials, the rotation advances per attempt and not per video watched. The
    // counter is zeroed first because advance() stops at three.
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Used once: cleared before the call, which may ask for the next video.
        auto callback = std::move(RewardSuccessEvent);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        // Clearing it after the call instead would wipe a new callback that this one has just set
        // through ShowRewardVideoWithCallback().
        RewardSuccessEvent = nullptr;
        callback(isRewarded);
        return;
    }
    if (CallbacksController* cb = CallbacksController::instance.get())
        cb->VideoRewardCallback(isRewarded, VideoRewardType, VideoRewardCoins);
}

eng::Routine AdManager::AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc) {
    eng::WaitSeconds wait{waitTime};
    co_await wait;
    // Looked up after the wait and not before, because the controller may have come or gone in the
    // meantime.
    if (CallbacksController* cb = CallbacksController::instance.get())
        cb->AddCoins(coins, TypeofDesc, RewardType::Coins);
    else
        eng::Log::warning("AdManager.AddCoinsWithDelay: no CallbacksController; " + std::to_string(coins) +
                          " coins not paid");
}

void AdManager::followPage(const std::string& url, std::string_view usedKey, int32_t rewardCoins) {
    eng::AppServices::instance().openUrl(url);
    prefs().setString(usedKey, "true");
    // The reward follows two seconds after the page is opened, without any check of what the
    // player does there. A rewardCoins below 1 opens the page and pays nothing.
    if (rewardCoins >= 1) startRoutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::FBLike(int32_t c) { followPage(std::string(ServicesConfig::FacebookPage), PrefKeys::FacebookUsed.name, c); }
void AdManager::TwitterFollow(int32_t c) { followPage(std::string(ServicesConfig::TwitterPage), PrefKeys::TwitterUsed.name, c); }
void AdManager::InstagramFollow(int32_t c) {
    followPage(std::string(ServicesConfig::InstagramPage), PrefKeys::InstagramUsed.name, c);
}
void AdManager::YoutubeSubscribe(int32_t c) {
    followPage(std::string(ServicesConfig::YoutubePage), PrefKeys::YoutubeUsed.name, c);
}

void AdManager::FacebookShare(int32_t rewardCoins) {
    if (WebViewController* web = WebViewController::instance.get()) web->Share(ShareUrl);
    // Takes the same delayed route as followPage(); ShareIT() shares the same address without a
    // reward.
    if (rewardCoins >= 1) startRoutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() {
    if (WebViewController* web = WebViewController::instance.get()) web->Share(ShareUrl);
}

void AdManager::ShowSocialBtns() {
    // The panels and the web view are optional: when the controller is not present, this call and
    // the ones below do nothing.
    if (SocialBtnsController* s = SocialBtnsController::instance.get()) s->Open();
}
void AdManager::HideSocialBtns() {
    if (SocialBtnsController* s = SocialBtnsController::instance.get()) s->Close();
}
void AdManager::ShowLCMoreGames() {
    if (LCMoreGames* m = LCMoreGames::instance.get()) m->Open();
}
void AdManager::HideLCMoreGames() {
    if (LCMoreGames* m = LCMoreGames::instance.get()) m->Close();
}
void AdManager::ShowMoreGames() {
    if (WebViewController* web = WebViewController::instance.get()) web->ShowMoreGames();
}

void AdManager::GoToPush() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    // A negative index means that the scene is not in the list, so the load is attempted only for
    // a known name.
    if (scenes && scenes->buildIndexOf("PushController") >= 0)
        scenes->loadScene("PushController");
    else
        eng::Log::warning("---- the scene \"PushController\" is not in the scene list");
}

ENG_COMPONENT(AdManager) {
    // Naming an inherited member yields a pointer typed for the base class; the two casts turn it
    // into an AdManager one for field(). The strings given to invoke() above, such as "ShowAd" and
    // "RequestAdWithDelay", match method names registered here, so change both together.
    r.field("Loading", &AdManager::Loading)
        .field("Game_Category", static_cast<GameCategory AdManager::*>(&AdManager::Game_Category))
        .field("menuAdDelay", &AdManager::menuAdDelay)
        .field("PopUpDelayTime", &AdManager::PopUpDelayTime)
        .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
        .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
        .field("ShareUrl", static_cast<std::string AdManager::*>(&AdManager::ShareUrl))
        .method("LoadFirstScene", &AdManager::LoadFirstScene)
        .method("RequestAd", &AdManager::RequestAd)
        .method("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
        .method("RequestRewardVideo", &AdManager::RequestRewardVideo)
        .method("ShowAd", &AdManager::ShowAd)
        .method("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
        .method("ShowRatePopUp", &AdManager::ShowRatePopUp)
        .method("ShowSharePopUp", &AdManager::ShowSharePopUp)
        .method("FBLike", &AdManager::FBLike)
        .method("TwitterFollow", &AdManager::TwitterFollow)
        .method("InstagramFollow", &AdManager::InstagramFollow)
        .method("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
        .method("FacebookShare", &AdManager::FacebookShare)
        .method("ShareIT", &AdManager::ShareIT)
        .method("ShowSocialBtns", &AdManager::ShowSocialBtns)
        .method("HideSocialBtns", &AdManager::HideSocialBtns)
        .method("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
        .method("HideLCMoreGames", &AdManager::HideLCMoreGames)
        .method("ShowMoreGames", &AdManager::ShowMoreGames)
        .method("GoToPush", &AdManager::GoToPush)
        .method("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
        .method("ShowAchievements", &AdManager::ShowAchievements);
}
