#pragma once
// Offers one social network the player has not followed yet, in turn:
// Facebook, YouTube, Twitter, Instagram.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

enum class eSocial : int32_t { Facebook = 0, Youtube = 1, Twitter = 2, Instagram = 3 };

class SocialBtnsController : public eng::Component {
public:
    // Answered by the services hub: follow that network's page for the coins.
    static inline std::function<void(eSocial network, int32_t rewardCoins)> Follow;

    eng::Handle<eng::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    eng::Handle<eng::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int32_t FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    static inline eng::Handle<SocialBtnsController> instance;
    int32_t BtnType = 0;
    bool IsFoundPossibility = false;

    void awake() override;
    void onEnable() override;

    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

private:
    void follow(eSocial network, int32_t coins);
    bool opening_ = false;
};
