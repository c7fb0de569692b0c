/*
 * Runs the game's advert hub against a local server that hands out the common configuration and
 * one inventory per network. Tests report page events through RunActions, let game time pass, and
 * read the result from the advert on screen, the pop-ups, the coin balance and the log. They cover
 * the interstitial rotation with its interval and fallback, the page slots and delays, the rate
 * and share rewards, and rewarded videos. Each advert link ends in its network's number, which is
 * how a test knows who served it.
 */
#include "ServicesFixture.h"

#include "menu/RatePage.h"
#include "menu/SharePage.h"

namespace {

// Both lists are joined with underscores, and a 0 switches its entry off. The rotation names a
// network per slot, so "0_2_3" starts at network 2. Level lists, coin amounts and pop-up delays
// are fixed here, and the tests below rely on them: level 5 is in both the rate and the share
// list, rating pays 150 and sharing 200.
std::string commonDocument(const std::string& rotation, int adDelay, const std::string& pages) {
    return R"(<GameData>
  <PopUpLvls RateInLvls="2_5" ShareInLvls="3_5"/><Coins RateCoins="150" ShareCoins="200"/>
  <AdType RotationType=")" + rotation + R"(" RotationRewardType="1_2_3"/>
  <Desc RateDesc="Enjoying the haul?" ShareDesc="Tell your crew"/>
  <Addelay lcaddelay="0" lfaddelay="0.5" prelfdelay="0" upldelay="0" Addelay=")" + std::to_string(adDelay) + R"("/>
  <shareLink urlFB="https://share.example/truck"/><AdIn pages=")" + pages + R"("/>
</GameData>)";
}

// The network number closes both links, after "n" for the interstitial and "v" for the rewarded
// video; takeInterstitial reads it back from there.
std::string inventory(int network) {
    const std::string n = std::to_string(network);
    return R"(<houseads><interstitial img="/img/ad.png" link="https://ads.example/n)" + n +
           R"("/><rewarded img="/img/ad.png" link="https://ads.example/v)" + n + R"(" seconds="2"/></houseads>)";
}

}  // namespace

class AdvertsTest : public ServicesTest {
public:
    // Everything is served before boot, so the first requests already find it. With network2Works
    // false the inventory of network 2 is simply not served, which makes its loading fail. The
    // function returns void because ASSERT_TRUE needs that.
    void startWith(const std::string& common, bool network2Works) {
        const std::string png = pngBytes(dir, 16, 9);
        server.routes().Get("/img/ad.png", [png](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        serve("/ads2018/allcomman.xml", common);
        serve("/houseads/network1.xml", inventory(1));
        if (network2Works) serve("/houseads/network2.xml", inventory(2));
        serve("/houseads/network3.xml", inventory(3));
        useServer();
        notFirstStart();
        boot();
        ASSERT_TRUE(settle());
    }
    // Runs `s` seconds of game time, then lets the advert downloads finish.
    void wait(float s) {
        seconds(s);
        // Downloads run in real time, not game time, so stepping the clock alone would not
        // guarantee that they are done.
        ASSERT_TRUE(until([this] { return !networks->loading(); }));
    }
    // The network whose interstitial is on screen (0: none), closed at once.
    int takeInterstitial() {
        eng::HouseAdScreen* screen = eng::HouseAdScreen::current();
        if (!screen) return 0;
        const std::string link = screen->ad().link;
        screen->OnCloseClick();
        frames(1);
        return link.back() - '0';
    }
};

TEST_F(AdvertsTest, InterstitialsKeepTheirIntervalAndRotateWithFallbackPastAFailingNetwork) {
    startWith(commonDocument("1_2_3", 30, "1_0_0_4_0_6"), /*network2Works=*/false);
    EXPECT_EQ(hub().AdIndexAtRAdsList, 0);

    // Each level: its start preloads, its completion shows at once (lcaddelay 0).
    auto playLevel = [&](int level) {
        hub().RunActions(PageType::InGame, 1, 0);
        wait(0.5f);
        hub().RunActions(PageType::LC, level, 0);
        frames(2);
        return takeInterstitial();
    };
    // The index counts from 0: showing network 1 from entry 0 moves it on to entry 1, which is
    // network 2.
    EXPECT_EQ(playLevel(1), 1);
    EXPECT_EQ(hub().AdIndexAtRAdsList, 1);
    // Ten seconds later the interval (30 s) holds the next one back, and the rotation stays.
    wait(10);
    eng::Log::Capture log;
    EXPECT_EQ(playLevel(1), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "------- Wait for addelay or Ads Not Activated"));
    EXPECT_EQ(hub().AdIndexAtRAdsList, 1);
    // Past the interval: slot 2 is network 2, whose inventory fails; network 1 has
    // nothing loaded (only slot 1 preloads it), so network 3 serves.
    wait(25);
    // About 36 s have passed since the last advert (10 + 0.5 + 25 + 0.5), so the 30 s interval is
    // over.
    EXPECT_EQ(playLevel(1), 3);
    wait(31);
    // The fallback moved the rotation by one slot only, not past the network that stood in. Slot 3
    // is therefore still due and serves network 3 again, and the next round wraps to slot 1.
    EXPECT_EQ(playLevel(1), 3);
    wait(31);
    EXPECT_EQ(playLevel(1), 1);
}

TEST_F(AdvertsTest, RotationSkipsSwitchedOffSlotsAndAnEmptyRotationShowsNothing) {
    startWith(commonDocument("0_2_3", 0, "1_0_0_4_0_6"), true);
    // The first entry is 0, so the rotation starts at index 1.
    EXPECT_EQ(hub().AdIndexAtRAdsList, 1);
    hub().RunActions(PageType::InGame, 1, 0);
    wait(0.5f);
    EXPECT_FALSE(facade().IsNet1InterstitialAvailable()) << "network 1 is switched off";
    hub().RunActions(PageType::LC, 1, 0);
    frames(2);
    EXPECT_EQ(takeInterstitial(), 2);

    // The list is replaced directly, so the start index has to be worked out again before ShowAd
    // uses it. The interval is 0 in this test, so it cannot be what holds the advert back.
    hub().RotationAdsList = {0, 0, 0};
    hub().SetInitialAdIndex();
    eng::Log::Capture log;
    hub().ShowAd();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "----------- Ads Not Activated"));
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);
}

TEST_F(AdvertsTest, PagesShowAdvertsOnlyWhereTheirSlotIsOnAfterTheirDelay) {
    // The page slots count from 0 here: in "1_0_0_4_0_6" slot 4 holds 0 and slot 5 holds 6, so the
    // page before the level failure shows nothing and the failure page does.
    startWith(commonDocument("1_2_3", 0, "1_0_0_4_0_6"), true);
    hub().RunActions(PageType::InGame, 1, 0);
    wait(0.5f);
    hub().RunActions(PageType::PreLF, 1, 0);  // slot 4 is off
    frames(3);
    EXPECT_EQ(takeInterstitial(), 0);
    hub().RunActions(PageType::LF, 1, 0);  // slot 5 is on, after lfaddelay 0.5 s
    // 20 frames must fall short of the 0.5 s delay, and the 35 reached below must be past it.
    frames(20);
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);
    frames(15);
    EXPECT_EQ(takeInterstitial(), 1);
}

TEST_F(AdvertsTest, RateAndShareOpenOnTheirLevelsAndPayOnce) {
    // The long advert interval belongs to the configuration only; what is tested here depends on
    // the level lists "2_5" for rating and "3_5" for sharing.
    startWith(commonDocument("1_2_3", 90, "1"), true);
    const int32_t start = StoreManager::GET_COINS();

    // Level 5 is listed for both: only the rate pop-up, one second later.
    hub().RunActions(PageType::LC, 5, 0);
    frames(50);
    EXPECT_FALSE(shown("Canvas/Rate"));
    frames(15);
    ASSERT_TRUE(shown("Canvas/Rate"));
    EXPECT_FALSE(shown("Canvas/Share"));
    EXPECT_EQ(text("Canvas/Rate/Desc"), "Enjoying the haul?");
    RatePage& rate = *RatePage::instance;
    // Three stars or fewer lead to the thank-you button, four to the rate button that opens the
    // store. The last click decides which button shows, even when more stars stay filled.
    rate.StarClick(3);
    EXPECT_TRUE(shown("Canvas/Rate/ThanksBtn"));
    EXPECT_FALSE(shown("Canvas/Rate/RateBtn"));
    rate.StarClick(5);
    rate.StarClick(2);  // a lower star keeps the stars filled earlier
    EXPECT_TRUE(shown("Canvas/Rate/S5"));
    EXPECT_TRUE(shown("Canvas/Rate/ThanksBtn"));
    rate.StarClick(4);
    ASSERT_TRUE(shown("Canvas/Rate/RateBtn"));
    rate.RateClick();
    EXPECT_EQ(eng::Preferences::instance().getString("IsRated"), "true");
    EXPECT_EQ(opened.back(), "market://details?id=" + eng::AppServices::instance().packageIdentifier());
    // The reward comes 2 s after the click: nothing yet at 1.9 s, paid by 2.1 s.
    seconds(1.9f);
    EXPECT_EQ(StoreManager::GET_COINS(), start);
    seconds(0.2f);
    EXPECT_EQ(StoreManager::GET_COINS(), start + 150);
    EXPECT_TRUE(shown("Canvas/CoinsAdded"));
    EXPECT_EQ(text("Canvas/CoinsAdded/Desc"), "Thank you for Rating!");
    EXPECT_EQ(text("Canvas/CoinsAdded/Reward"), "Your reward 150 Coins");
    CoinsAddedPopUp::instance->Close();

    // Rated: level 2 no longer asks; level 5 now offers the share.
    hub().RunActions(PageType::LC, 2, 0);
    // Twice the one-second delay of the pop-up, so its absence is not just a matter of waiting too
    // little.
    seconds(2);
    EXPECT_FALSE(shown("Canvas/Rate"));
    hub().RunActions(PageType::LC, 5, 0);
    seconds(1.1f);
    ASSERT_TRUE(shown("Canvas/Share"));
    EXPECT_EQ(text("Canvas/Share/Desc"), "Tell your crew");
    // Its close button grows in from 2.5 s after opening.
    EXPECT_FLOAT_EQ(find("Canvas/Share/Close")->transform().localScale().x, 0);
    SharePage::instance->ShareClick();
    EXPECT_EQ(eng::Preferences::instance().getString("IsFBShared"), "true");
    // Headless there is no clipboard: the link is put on screen instead.
    EXPECT_EQ(eng::Notices::instance().current(), "Share this link: https://share.example/truck");
    seconds(2.1f);
    // 150 for rating and 200 for sharing.
    EXPECT_EQ(StoreManager::GET_COINS(), start + 350);
    EXPECT_EQ(text("Canvas/CoinsAdded/Desc"), "Thank you for Sharing!");

    // Level 3 is in the share list alone, so only the saved share answer can keep the pop-up away.
    hub().RunActions(PageType::LC, 3, 0);
    seconds(2);
    EXPECT_FALSE(shown("Canvas/Share"));
    seconds(3);
    EXPECT_EQ(StoreManager::GET_COINS(), start + 350);
}

TEST_F(AdvertsTest, ThankYouSavesTheAnswerAndPaysNothing) {
    startWith(commonDocument("1_2_3", 90, "1"), true);
    const int32_t start = StoreManager::GET_COINS();
    hub().RunActions(PageType::LC, 2, 0);
    seconds(1.1f);
    ASSERT_TRUE(shown("Canvas/Rate"));
    RatePage::instance->StarClick(2);
    RatePage::instance->ThankYouClick();
    // The same key that rating sets, so either answer stops the question from coming back.
    EXPECT_EQ(eng::Preferences::instance().getString("IsRated"), "true");
    // Longer than the 2 s after which a rating would have paid.
    seconds(3);
    EXPECT_EQ(StoreManager::GET_COINS(), start);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AdvertsTest, VideoForCoinsThanksThePlayerAndTheWatchAgainVideoPaysWithoutASecondPopUp) {
    startWith(commonDocument("1_2_3", 90, "1"), true);
    hub().RunActions(PageType::Menu, 1, 0);
    wait(0.5f);
    const int32_t start = StoreManager::GET_COINS();
    hub().ShowRewardVideo(50, RewardType::Coins);
    ASSERT_NE(eng::HouseAdScreen::current(), nullptr);
    // A second request while a video is up shows nothing more.
    eng::HouseAdScreen* first = eng::HouseAdScreen::current();
    hub().ShowRewardVideo(50, RewardType::Coins);
    EXPECT_EQ(eng::HouseAdScreen::current(), first);
    // The served video lasts 2 seconds; closing it after that earns the reward.
    wait(2.1f);
    eng::HouseAdScreen::current()->OnCloseClick();
    frames(1);
    EXPECT_EQ(StoreManager::GET_COINS(), start + 50);
    EXPECT_EQ(text("Canvas/CoinsAdded/Desc"), "Thank you for Watching!");
    EXPECT_EQ(text("Canvas/CoinsAdded/Reward"), "Your reward 50 Coins");

    // Each request moves the video rotation on, the refused one too: slot 3 is network 3.
    CoinsAddedPopUp::instance->WatchVideoClick();
    ASSERT_NE(eng::HouseAdScreen::current(), nullptr);
    EXPECT_EQ(eng::HouseAdScreen::current()->ad().link, "https://ads.example/v3");
    wait(2.1f);
    eng::HouseAdScreen::current()->OnCloseClick();
    frames(1);
    // 50 from the first video and 40 from this one. The second sum is announced by a notice, so
    // the thank-you pop-up does not offer yet another video.
    EXPECT_EQ(StoreManager::GET_COINS(), start + 90);
    EXPECT_FALSE(shown("Canvas/CoinsAdded"));
    EXPECT_EQ(eng::Notices::instance().current(), "40 coins added successfully");
}

TEST_F(AdvertsTest, WithNothingLoadedAnywhereEachNetworkSaysSoInItsOwnWords) {
    notFirstStart();
    boot();  // no configuration host: nothing can load
    frames(2);
    facade().ShowNet1RewardVideo();
    EXPECT_EQ(eng::Notices::instance().current(), "Video not ready to display");
    eng::Notices::instance().clear();
    // The two wordings differ only in the leading dashes, so the whole text is compared.
    facade().ShowNet2RewardVideo();
    EXPECT_EQ(eng::Notices::instance().current(), "--------- Video not ready to display");
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);
}
