/*
 * Follows the game from boot to menu: what the menu waits for, which element supplies the advert
 * settings, how the welcome gift holds up the start, and how the more-games pictures are gathered.
 * Tests serve XML from a local server, make it the configuration host and then boot, since the
 * documents are requested during start-up. They step until the menu scene is active or the reader
 * has settled, and then inspect the hub's settings. Tests that need several launches use
 * GameStart, which shares preferences with the launches before it.
 */
#include "ServicesFixture.h"

#include "menu/MenuAdPage.h"
#include "menu/WelcomeGiftPage.h"
#include "platform/render/Pictures.h"
#include "platform/ui/UiImage.h"

namespace {

const std::string kMinimalCommon = R"(<GameData><PopUpLvls RateInLvls="2" ShareInLvls="3"/></GameData>)";

// Here own is a complete element placed after common, not an attribute, and mimg is the address of
// the picture in the common element.
std::string menuAdDocument(const std::string& own, const std::string& mimg) {
    return R"(<games>
  <common mimg=")" + mimg + R"(" linkto="https://store.example/common" MgLink="https://games.example" exitLink="https://exit.example" />
  )" + own + R"(
</games>)";
}

}  // namespace

class StartUpTest : public ServicesTest {
public:
    // True once the hub has asked for the menu, which can come before the menu scene is active;
    // menuLoaded() tests for the latter.
    bool menuRequested() const { return AdManager::instance && AdManager::instance->IsMenuLoaded; }
    bool menuLoaded() const { return scenes.activeScene().buildIndex == 1; }
};

TEST_F(StartUpTest, WithNothingThatCouldBringThePictureTheMenuOpensAtOnce) {
    struct Case {
        const char* name;
        bool host;
        std::string menuDoc;  // empty: not served
        bool servePicture;
    };
    // The rows break the chain at different links: the host, the document, the picture address in
    // it, the download, and the parsing.
    const std::vector<Case> cases = {
        {"no configuration host", false, "", false},
        {"menu document missing", true, "", false},
        {"document without picture link", true, menuAdDocument("", ""), false},
        {"picture fails to download", true, menuAdDocument("", "/img/menu.png"), false},
        {"document not XML", true, "<<<", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row, so routes from one row cannot answer in the next.
        testsupport::LocalServer host;
        host.routes().Get("/ads2018/allcomman.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kMinimalCommon, "text/xml");
        });
        if (!c.menuDoc.empty())
            host.routes().Get("/ads2018/Driving.xml", [&](const httplib::Request&, httplib::Response& res) {
                res.set_content(c.menuDoc, "text/xml");
            });
        const std::string base = c.host ? host.start() : "";
        eng::ConfigHost::set(base);
        notFirstStart();
        GameStart start(dir);
        ASSERT_TRUE(start.until([&] { return start.scenes.activeScene().buildIndex == 1; }, 10));
        // Waiting for a picture may take up to 8 s of game time, so staying below 2 s proves that
        // the wait was skipped. GameStart reset the clock, so the time counts from this launch.
        EXPECT_LT(eng::Time::time(), 2.0) << "the menu waited for a picture that could not come";
    }
}

TEST_F(StartUpTest, MenuWaitsForThePictureThenOpensAndShowsTheAdvertOnce) {
    const std::string png = pngBytes(dir, 64, 32);
    // Atomic because the test sets it while a server thread polls it.
    std::atomic<bool> release{false};
    server.routes().Get("/img/menu.png", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the reply back until the test allows it, for at most 300 x 10 ms = 3 s, so a test
        // that ends early cannot block the server thread for longer.
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(png, "image/png");
    });
    serve("/ads2018/allcomman.xml", kMinimalCommon);
    const std::string base = server.start();
    eng::ConfigHost::set(base);
    // Written only after the server has started, because the picture link contains its base
    // address.
    serve("/ads2018/Driving.xml", menuAdDocument("", base + "/img/menu.png"));
    notFirstStart();
    boot();
    // While the picture is on its way the menu waits (up to its 8 seconds).
    seconds(1);
    EXPECT_FALSE(menuRequested());
    release = true;
    ASSERT_TRUE(until([&] { return menuLoaded(); }));
    // Less than 8 s shows that the arrival of the picture opened the menu, not the end of the
    // waiting time.
    EXPECT_LT(eng::Time::time(), 8.0);
    const nlohmann::json s = settings();
    // The unequal sides would reveal a swapped width and height.
    EXPECT_EQ(s["menuAdImg"], (nlohmann::json{{"width", 64}, {"height", 32}}));
    EXPECT_EQ(s["MenuAdLinkTo"], "https://store.example/common");
    EXPECT_EQ(s["ExitLink"], "https://exit.example");
    EXPECT_TRUE(hub().IsMenuAdOpened);

    // The advert shows itself menuAdDelay (1 s) after the menu opened; a tap opens its link.
    EXPECT_FALSE(shown("Canvas/MenuAd"));
    // 63 frames, just past the one-second delay.
    seconds(1.05f);
    ASSERT_TRUE(shown("Canvas/MenuAd"));
    EXPECT_EQ(find("Canvas/MenuAd/Image")->getComponent<eng::UiImage>()->sprite, hub().menuAdImg);
    MenuAdPage::instance->MenuAdClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/common"}));
    EXPECT_FALSE(shown("Canvas/MenuAd"));

    // Once per run: coming back to the menu scene shows no second advert.
    scenes.loadScene(1);
    // Three times the advert's delay, so a second showing would have appeared by now.
    seconds(3);
    EXPECT_FALSE(shown("Canvas/MenuAd"));
    // The services came through both scene loads.
    EXPECT_TRUE(AdManager::instance && XMLReader::instance && CoinsAddedPopUp::instance);
}

TEST_F(StartUpTest, OwnElementWinsOverCommonAndOnlyItGivesPushIdentifiers) {
    // An application's own element is named after its package identifier, so the document has to
    // be built from the running value.
    const std::string own = eng::AppServices::instance().packageIdentifier();
    struct Case {
        const char* name;
        std::string document;
        std::string link;
        std::string pushApp;
    };
    // The push identifier is split at the underscore: "a1_p2" gives the application part "a1". In
    // the last row common carries one too, yet PushAppID stays empty.
    const std::vector<Case> cases = {
        {"own element", menuAdDocument("<" + own + R"( mimg="" linkto="https://store.example/own" MgLink="m" exitLink="e" pushId="a1_p2"/>)", ""),
         "https://store.example/own", "a1"},
        {"only common", menuAdDocument("", ""), "https://store.example/common", ""},
        {"common with a push id",
         R"(<games><common mimg="" linkto="https://store.example/common" MgLink="m" exitLink="e" pushId="c1_c2"/></games>)",
         "https://store.example/common", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LocalServer host;
        host.routes().Get("/ads2018/Driving.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.document, "text/xml");
        });
        eng::ConfigHost::set(host.start());
        GameStart start(dir);
        // Waits for the reader and not for the menu, which the unclaimed gift would hold back. The
        // common document is not served here, so settling must also happen when a download fails.
        ASSERT_TRUE(start.settle());
        EXPECT_EQ(settings()["MenuAdLinkTo"], c.link);
        EXPECT_EQ(XMLReader::instance->PushAppID, c.pushApp);
    }
}

TEST_F(StartUpTest, FirstStartOffersTheGiftOnceAndLaterStartsGoStraightToTheMenu) {
    const int32_t before = StoreManager::GET_COINS();
    boot();
    ASSERT_TRUE(shown("Canvas/WelcomeGift"));
    // The flag is set when the gift is offered, before anything is claimed, so it does not tell
    // whether the coins were paid.
    EXPECT_EQ(eng::Preferences::instance().getString("IsGotWelcomeGift"), "true");
    // Longer than the 8 s limit on waiting for a picture, so only the gift can still be holding
    // the menu back.
    seconds(10);
    EXPECT_FALSE(menuRequested()) << "the menu must wait for the gift";

    // Two taps in the same frame pay once.
    eng::Button* claim = find("Canvas/WelcomeGift/Claim")->getComponent<eng::Button>();
    claim->invokeClick();
    claim->invokeClick();
    EXPECT_EQ(StoreManager::GET_COINS(), before + 250);
    EXPECT_FALSE(shown("Canvas/WelcomeGift"));
    EXPECT_FALSE(shown("Canvas/CoinsAdded")) << "the gift is paid without the reward pop-up";
    ASSERT_TRUE(until([&] { return menuLoaded(); }, 5));

    // A later start of the game.
    GameStart later(dir);
    ASSERT_TRUE(later.until([&] { return later.scenes.activeScene().buildIndex == 1; }, 5));
    EXPECT_FALSE(WelcomeGiftPage::instance->gameObject().activeSelf());
    EXPECT_EQ(eng::Preferences::instance().getInt("SessionCount"), 2);
}

TEST_F(StartUpTest, MoreGamesPicturesArePackedPairedAndFetchedOncePerAddress) {
    const std::string png = pngBytes(dir, 8, 8);
    server.routes().Get(R"(/mg/(\w+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    const std::string base = server.start();
    eng::ConfigHost::set(base);
    serve("/ads2018/allcomman.xml", R"(<GameData>
  <PopUpLvls RateInLvls="2" ShareInLvls="3"/><Coins RateCoins="1" ShareCoins="1"/>
  <AdType RotationType="1_2_3" RotationRewardType="1_2_3"/><Desc RateDesc="" ShareDesc=""/>
  <Addelay lcaddelay="0" lfaddelay="0" prelfdelay="0" upldelay="0" Addelay="90"/>
  <shareLink urlFB="https://share.example"/><AdIn pages="1"/>
  <moregames mgImgLink1=")" + base + R"(/mg/a.png" mgImgLink3=")" + base + R"(/mg/a.png" mgImgLink4=")" + base +
                                          R"(/mg/b.png" mgLinkto1="https://one" mgLinkto2="https://two" mgLinkto3="https://three"/>
</GameData>)");
    boot();
    ASSERT_TRUE(settle());
    const nlohmann::json s = settings();
    EXPECT_EQ(s["MgImgLinkList"], (nlohmann::json{base + "/mg/a.png", base + "/mg/a.png", base + "/mg/b.png"}));
    EXPECT_EQ(s["MgLinkToList"], (nlohmann::json{"https://one", "https://two", "https://three"}));
    ASSERT_EQ(s["MgImgList"].size(), 3u);
    // Both entries for a.png receive a picture, although the counts below show a single request
    // for that address.
    for (const auto& picture : s["MgImgList"]) EXPECT_EQ(picture, (nlohmann::json{{"width", 8}, {"height", 8}}));
    EXPECT_EQ(hits.of("/mg/a.png"), 1);
    EXPECT_EQ(hits.of("/mg/b.png"), 1);
}
