#pragma once
// The services hub of the boot scene: start-up (session count, welcome gift,
// the menu scene), the pages' reports, interstitial scheduling and rotation,
// rewarded videos and their one-shot callback, the rate and share triggers.
// It holds the remote settings, which XMLReader fills, and publishes them for
// the helpers below it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/SceneManager.h"
#include "services/RemoteSettings.h"
#include "services/ServiceTypes.h"

namespace eng {
class GameObject;
}

class AdManager : public eng::Component, public RemoteSettings {
public:
    static constexpr float kMenuFallbackWait = 8.0f;

    // ---- scene data and run state ----
    eng::Handle<eng::GameObject> Loading;
    int32_t menuAdDelay = 1;
    bool IsMenuAdOpened = false;
    float PopUpDelayTime = 1;
    int32_t SessionCount = 0;
    int32_t AdIndexAtRAdsList = 0;
    int32_t AdIndexAtVideoRAdsList = 0;
    int32_t WelcomeGiftReward = 0;
    int32_t RewardToWatchAnotherVideo = 0;
    int32_t VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    bool IsMenuLoaded = false;
    std::function<void(bool)> RewardSuccessEvent;
    int32_t RotationAdCheckCount = 0;
    int32_t RotationVideoAdCheckCount = 0;

    static inline eng::Handle<AdManager> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // ---- start-up ----
    void LoadFirstScene();
    eng::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    // The reader has nothing more that could bring the menu-advert picture.
    void MenuAdPictureUnavailable();
    bool isWifi_OR_Data_Availble() const;

    // ---- page reports and interstitials ----
    void RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score);
    void RequestAd();
    void RequestAdWithDelay();
    void RequestRewardVideo();
    void ShowAd();
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    bool CheckAndDisplayPopUp(int32_t LvlNo);
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowToast(const std::string& message);
    // Forwarded to the game services.
    void SubmitScore(int32_t score);
    void UnlockAchievements(int32_t level);
    void ShowLeaderBoards();
    void ShowAchievements();

    // ---- rewards ----
    void ShowRewardVideo(int32_t coins, RewardType type);
    void ShowRewardVideoWithCallback(std::function<void(bool)> SuccessCallback);
    void VideoWatchedSuccessfully(bool isRewarded);
    eng::Routine AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);
    void FBLike(int32_t rewardCoins);
    void TwitterFollow(int32_t rewardCoins);
    void InstagramFollow(int32_t rewardCoins);
    void YoutubeSubscribe(int32_t rewardCoins);
    void FacebookShare(int32_t rewardCoins);
    void ShareIT();
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowMoreGames();
    // Opens the push test scene (a developer scene's button).
    void GoToPush();


private:
    void showRewardedFromCurrentSlot();
    void followPage(const std::string& url, std::string_view usedKey, int32_t rewardCoins);
    void advance(const std::vector<int32_t>& list, int32_t& index, int32_t& checks);
    void onSceneLoaded(const eng::SceneInfo& scene);

    bool menuAdPictureGone_ = false;
};
