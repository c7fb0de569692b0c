/*
 * Exercises the follow-for-coins panel, the more-games tile and the web view on top of the booted
 * services. Tests call start(), which boots first and then loads an extra scene holding the two
 * panels. They then act through hub() or a controller's instance and read the outcome from object
 * visibility, preferences, the coin balance and the addresses collected in opened. Game time
 * advances by stepped frames, so a delayed payment can be checked just before and just after it
 * falls due.
 */
#include "ServicesFixture.h"

#include "platform/ui/UiImage.h"
#include "services/LCMoreGames.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"

namespace {

// The refs on the components name the ids of the child objects, while the tests look the children
// up by name, so both have to be kept in step. The four reward amounts differ, so a change in the
// balance tells which network paid.
const char* kPanels = R"({ "objects": [
  { "name": "Social", "id": "social",
    "components": [ { "type": "SocialBtnsController", "FacebookBtn": {"ref": "fb"}, "YoutubeBtn": {"ref": "yt"},
                      "TwitterBtn": {"ref": "tw"}, "InstagramBtn": {"ref": "ig"}, "FBCoinsTxt": {"ref": "fbCoins"},
                      "FBRewardCoins": 100, "YoutubeRewardCoins": 60, "TwitterRewardCoins": 70, "InstagramRewardCoins": 80 } ],
    "children": [ { "name": "Facebook", "id": "fb" }, { "name": "Youtube", "id": "yt" }, { "name": "Twitter", "id": "tw" },
                  { "name": "Instagram", "id": "ig" },
                  { "name": "FBCoins", "id": "fbCoins", "components": [ { "type": "Text" } ] } ] },
  { "name": "MoreGames", "components": [ { "type": "LCMoreGames", "MGList": [ {"ref": "t0"}, {"ref": "t1"}, {"ref": "t2"} ] } ],
    "children": [ { "name": "T0", "id": "t0", "components": [ { "type": "Image" } ] },
                  { "name": "T1", "id": "t1", "components": [ { "type": "Image" } ] },
                  { "name": "T2", "id": "t2", "components": [ { "type": "Image" } ] } ] }
] })";

}  // namespace

class RewardPanelsTest : public ServicesTest {
public:
    // Both steps belong before start(): the flag keeps the welcome gift from being offered during
    // boot, and the scene has to be registered before it can be loaded by name.
    RewardPanelsTest() {
        notFirstStart();
        writeScene("Panels", kPanels);
    }
    // Boot has to come first because it creates the AdManager that hub() dereferences.
    void start() {
        boot();
        scenes.loadScene("Panels");
        frames(2);
    }
    // Joins the names of all visible buttons with commas, so comparing with a single name also
    // proves that the other three are hidden. Facebook and Twitter together would give
    // "Facebook,Twitter"; no visible button gives an empty string.
    std::string socialShown() const {
        std::string out;
        for (const char* b : {"Facebook", "Youtube", "Twitter", "Instagram"})
            if (shown(std::string("Social/") + b)) out += out.empty() ? b : std::string(",") + b;
        return out;
    }
};

TEST_F(RewardPanelsTest, SocialPanelOffersOneUnusedNetworkInTurn) {
    struct Case {
        const char* name;
        int stored;
        std::vector<const char*> used;
        std::string shows;
        int storedAfter;
    };
    // The stored number is where the search begins: 0 Facebook, 1 Youtube, 2 Twitter, 3 Instagram.
    // Used networks are skipped and the number after the shown one is stored, so 1 with Youtube
    // used shows Twitter and stores 3. A stored 4 counts as 0, and when all are used the number
    // stays as it was.
    const std::vector<Case> cases = {
        {"from the start", 0, {}, "Facebook", 1},
        {"next after YouTube is used", 1, {"YoutubeUsed"}, "Twitter", 3},
        {"a stored 4 wraps", 4, {}, "Facebook", 1},
        {"wraps past the end", 3, {"InstagramUsed"}, "Facebook", 1},
        {"all used", 2, {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, "", 2},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& prefs = eng::Preferences::instance();
        // Preferences outlive a pass of the loop, so flags set by the previous row are cleared
        // first.
        for (const char* k : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}) prefs.setString(k, "false");
        for (const char* k : c.used) prefs.setString(k, "true");
        // The key must keep exactly this spelling, since the cases steer the panel through it.
        prefs.setInt("ScocialBtnType", c.stored);
        hub().ShowSocialBtns();
        EXPECT_EQ(socialShown(), c.shows);
        EXPECT_EQ(prefs.getInt("ScocialBtnType"), c.storedAfter);
        // The label is bound to FBCoinsTxt and carries the Facebook amount whichever button is up,
        // even when none is.
        EXPECT_EQ(text("Social/FBCoins"), "100");
        hub().HideSocialBtns();
    }
}

TEST_F(RewardPanelsTest, FollowingOpensThePageMarksItUsedAndPaysTwoSecondsLaterOnTrust) {
    start();
    const int32_t coins = StoreManager::GET_COINS();
    eng::Preferences::instance().setInt("ScocialBtnType", 0);  // the scene's own opening moved it on
    hub().ShowSocialBtns();
    ASSERT_EQ(socialShown(), "Facebook");
    SocialBtnsController::instance->FacebookBtnClick();
    EXPECT_EQ(eng::Preferences::instance().getString("FacebookUsed"), "true");
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    // The click itself moves the panel on, with no second show call: Facebook is now used and the
    // opening left the stored number at 1.
    EXPECT_EQ(socialShown(), "Youtube");
    // 1.9 s is 114 frames and the 0.2 s below adds 12, so the two balance checks stand at 1.9 s
    // and 2.1 s, on either side of the delay.
    seconds(1.9f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    seconds(0.2f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 100);
    EXPECT_EQ(text("Canvas/CoinsAdded/Desc"), "Thank you for Sharing!");
}

TEST_F(RewardPanelsTest, MoreGamesTileShowsOneGameInTurnAcrossOpenings) {
    start();
    // Pictures and links are parallel lists matched by position, filled by hand here instead of by
    // a download.
    hub().MgImgList = {"picture:a", "picture:b", "picture:c"};
    hub().MgLinkToList = {"https://one", "https://two", "https://three"};
    LCMoreGames& tile = *LCMoreGames::instance;
    tile.CreateMGList(3);
    EXPECT_EQ(find("MoreGames/T1")->getComponent<eng::UiImage>()->sprite, "picture:b");
    // 2 is the last of three games, so the next opening wraps to 0 and four openings give 0, 1, 2,
    // 0.
    eng::Preferences::instance().setInt("LastShownMGIndex", 2);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        hub().ShowLCMoreGames();
        // Every visible tile is recorded, so two tiles up at once would add an extra entry and
        // fail the comparison.
        for (int t = 0; t < 3; ++t)
            if (shown("MoreGames/T" + std::to_string(t))) seen.push_back(t);
        hub().HideLCMoreGames();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    tile.MGBtnClick(1);
    tile.MGBtnClick(7);  // no such game: nothing opens
    EXPECT_EQ(opened, (std::vector<std::string>{"https://two"}));
}

TEST_F(RewardPanelsTest, WebPagesOpenInTheBrowserAndTheMessagesBackReachTheBridge) {
    start();
    hub().MgLink = "https://games.example";
    hub().ExitLink = "https://exit.example";
    WebViewController& web = *WebViewController::instance;
    hub().ShowMoreGames();
    EXPECT_TRUE(web.showWebView);
    web.BackPressedAction();  // closes the more-games page
    EXPECT_FALSE(web.showWebView);
    web.BackPressedAction();  // nothing up: the exit page
    EXPECT_TRUE(web.showExitView);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://games.example", "https://exit.example"}));
    // The page's messages arrive by name on the bridge's object.
    find("AdManager")->sendMessage("OnWebViewHidden", std::string());
    EXPECT_FALSE(web.showExitView);
    // The page sends a bare package name; the bridge turns it into a market link before it reaches
    // the launcher.
    find("AdManager")->sendMessage("OpenLink", std::string("com.example.other"));
    EXPECT_EQ(opened.back(), "market://details?id=com.example.other");
    find("AdManager")->sendMessage("ExitApp", std::string());
    // The quit is only a recorded request here, and the fixture's destructor withdraws it so that
    // it does not carry over into another test.
    EXPECT_TRUE(eng::AppServices::instance().quitRequested());
}
