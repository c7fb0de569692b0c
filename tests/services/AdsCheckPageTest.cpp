/*
 * Drives the advert test page against a local server on which only network 1 has an inventory.
 * Interstitials are requested for networks 1 and 2, and once loading has ended each network is
 * asked to show one, with the on-screen notice or the advert's link telling who answered. Unlike
 * the game's own rotation, the page must never put another network's advert in the place of the
 * one asked for.
 */
#include "ServicesFixture.h"
#include "services/AdsCheckSamplePage.h"
#include "services/AdsDisplayCheck.h"

TEST_F(ServicesTest, TheAdvertTestPageShowsOnlyTheNetworkAskedAndSaysWhenItHasNothing) {
    const std::string png = pngBytes(dir, 16, 9);
    server.routes().Get("/img/ad.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    // Network 1 has adverts; network 2 has none to give.
    serve("/houseads/network1.xml",
          R"(<houseads><interstitial img="/img/ad.png" link="https://ads.example/n1"/><rewarded img="/img/ad.png" link="https://ads.example/v1" seconds="2"/></houseads>)");
    useServer();
    notFirstStart();
    boot();
    AdController* gameFacade = AdController::instance.get();
    eng::GameObject* check = world.createObject("AdsCheck");
    world.setDontDestroyOnLoad(check);  // the hub moves on to the menu scene meanwhile
    check->addComponent<AdsDisplayCheck>();
    auto* page = check->addComponent<AdsCheckSamplePage>();
    frames(1);
    EXPECT_EQ(AdController::instance.get(), gameFacade);  // the test facade does not take the game's place

    page->Net1InterstitialLoad();
    page->Net2InterstitialLoad();
    // Waiting for loading to end as well settles network 2's request, so its "not ready" below is
    // a final answer and not a download still under way.
    ASSERT_TRUE(until([this] { return !networks->loading() && AdsDisplayCheck::instance->IsNet1InterstitialAvailable(); }));

    page->Net2InterstitialShow();
    frames(1);
    EXPECT_EQ(eng::HouseAdScreen::current(), nullptr);  // no falling back to network 1
    EXPECT_EQ(eng::Notices::instance().current(), "Network 2: interstitial not ready");
    eng::Notices::instance().clear();

    // Network 3 was never asked to load, and its notice is worded differently from network 2's.
    page->Net3InterstitialShow();
    EXPECT_EQ(eng::Notices::instance().current(), "Network 3: interstitial failed (not ready)");
    eng::Notices::instance().clear();

    page->Net1InterstitialShow();
    frames(1);
    ASSERT_NE(eng::HouseAdScreen::current(), nullptr);
    // The link ends in the network's number, which proves whose advert this is.
    EXPECT_EQ(eng::HouseAdScreen::current()->ad().link, "https://ads.example/n1");
    eng::HouseAdScreen::current()->OnCloseClick();
    frames(1);

    // Capturing starts here so that only lines logged from now on can match.
    eng::Log::Capture log;
    page->Net1Validate();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "network 1 integration: rewarded videos started yes")) << log.dump();
}
