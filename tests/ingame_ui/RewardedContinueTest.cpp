#include "menu/PageSceneFixture.h"
#include "services/ServicesFixture.h"

// A level on the page set, with the boot scene's services around it and the
// house rewarded video served by a real local host.
class RewardedContinueTest : public PageTest {
public:
    RewardedContinueTest() {
        world.addModule<eng::TweenModule>();
        world.addModule<eng::AdNetworks>();
        const std::string png = pngBytes(dir, 32, 18);
        host.routes().Get("/houseads/network1.xml", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"(<houseads><rewarded img="/houseads/video.png" link="https://games.example/hauler" seconds="3"/></houseads>)",
                            "text/xml");
            (void)req;
        });
        host.routes().Get("/houseads/video.png", [png](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        eng::ConfigHost::set(host.start());
        eng::Preferences::instance().setString("IsGotWelcomeGift", "true");
        addScene("Boot", kBootScene);
        addScene("theme_01");
        open("Boot");
        // Nothing can bring a menu-advert picture: the hub opens build index 1 at once.
        for (int i = 0; i < 600 && scenes.activeScene().name != "theme_01"; ++i) frames(1);
        // The first rewarded video is fetched in the background.
        for (int i = 0; i < 4000 && !AdController::instance->IsNet1RewardVideoAvailable(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~RewardedContinueTest() override {
        host.stop();
        eng::WebRequest::cancelAll();
        eng::ConfigHost::set("");
    }
    IngameManager* runOutOfFuel() {
        SelectlevelPage::CurrentLevel = 2;
        eng::GameObject* holder = world.createObject("IngameManager");
        holder->setActive(false);
        auto* run = holder->addComponent<IngameManager>();
        run->SlectGoods.emplace_back(world.createObject("Goods item"));
        holder->setActive(true);
        seconds(0.3f);
        ui().CloseTask();
        IngameManager::FuelAmount = 0;
        run->CheckFuel(0);
        run->CheckFuel(0);  // the empty tank opens the continue offer
        return run;
    }
    testsupport::LocalServer host;
};

TEST_F(RewardedContinueTest, WatchingTheVideoToItsEndContinuesTheLevel) {
    ASSERT_EQ(scenes.activeScene().name, "theme_01");
    ASSERT_TRUE(AdController::instance->IsNet1RewardVideoAvailable());
    IngameManager* run = runOutOfFuel();
    ASSERT_EQ(visiblePages(), (Pages{"Resume", "Ingame"}));

    page<ResumePage>()->WatchVideoToContinue();
    eng::HouseAdScreen* video = eng::HouseAdScreen::current();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->ad().kind, eng::AdKind::Rewarded);
    seconds(2);
    EXPECT_FALSE(video->rewardEarned());
    seconds(1.1f);
    EXPECT_TRUE(video->rewardEarned());
    video->OnCloseClick();
    frames(1);

    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 50);
    EXPECT_FLOAT_EQ(run->fuelGaugeFill(), 0.5f);
    EXPECT_FALSE(IngameManager::isoutofFuel);
    // The countdown was stopped with the offer: nothing fails the level later.
    seconds(12);
    EXPECT_EQ(visiblePages(), (Pages{"Ingame"}));
}

TEST_F(RewardedContinueTest, ClosingTheVideoEarlyPaysNothingAndFailsTheLevel) {
    ASSERT_TRUE(AdController::instance->IsNet1RewardVideoAvailable());
    runOutOfFuel();
    const int32_t coins = StoreManager::GET_COINS();
    page<ResumePage>()->WatchVideoToContinue();
    eng::HouseAdScreen* video = eng::HouseAdScreen::current();
    ASSERT_NE(video, nullptr);
    seconds(1);
    video->OnCloseClick();
    frames(1);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
    EXPECT_FLOAT_EQ(IngameManager::FuelAmount, 0);
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    EXPECT_FALSE(AdController::instance->IsRewardVideoRequested);
}

TEST_F(RewardedContinueTest, WithNoVideoAnywhereThePlayerIsToldAndTheCountdownGoesOn) {
    runOutOfFuel();
    // Use up the one loaded video, closing it at once.
    AdManager::instance->ShowRewardVideo(0, RewardType::Coins);
    ASSERT_NE(eng::HouseAdScreen::current(), nullptr);
    eng::HouseAdScreen::current()->OnCloseClick();
    host.stop();  // and no new one can come
    frames(2);
    ui().ShowResume();
    page<ResumePage>()->WatchVideoToContinue();
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);
    // Slot 2 of the video rotation; its fallbacks end at network 3, which has nothing either.
    EXPECT_EQ(eng::Notices::instance().current(), "Video not ready to display");
    seconds(11);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
}
