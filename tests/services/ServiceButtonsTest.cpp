/*
 * Builds menu buttons in the booted world and clicks them, to check that each handler reaches its
 * hub, game-services or rating operation. button() creates an object with a Button and a handler
 * and steps a frame, and click() fires the Button, so control runs from the Button through the
 * handler to the service. Results are read from the launcher's addresses, preferences, the coin
 * balance and the local game services.
 */
#include "ServicesFixture.h"
#include "menu/RateBtnHandler.h"
#include "menu/RatePage.h"
#include "platform/gameservices/LocalGameServices.h"
#include "services/PlayServicesController.h"
#include "services/ServiceButtons.h"
#include "services/ServicesConfig.h"
#include "state/PrefKeys.h"

namespace {

class ServiceButtonsTest : public ServicesTest {
protected:
    // The Button is added before the handler, and a frame passes before the handler is returned,
    // so its start-up has run by the time a test clicks.
    template <class Handler>
    Handler* button(const std::string& name) {
        eng::GameObject* o = world.createObject(name);
        o->addComponent<eng::Button>();
        auto* h = o->addComponent<Handler>();
        frames(1);
        return h;
    }
    // Firing the Button instead of calling the handler also proves that the handler attached
    // itself to it.
    static void click(eng::Component* handler) { handler->gameObject().getComponent<eng::Button>()->invokeClick(); }
};

}  // namespace

TEST_F(ServiceButtonsTest, EachButtonReachesItsHubOperationAndFollowsPayTheirCoins) {
    notFirstStart();
    boot();
    struct Case {
        // A factory and not a finished button, so each button is created in its own pass of the
        // loop.
        std::function<eng::Component*()> make;
        std::string opened;       // page handed to the browser; empty: none
        std::string usedKey;      // follow key set; empty: none
    };
    const Case cases[] = {
        {[this] { return button<FBLikeHandler>("Like"); }, std::string(ServicesConfig::FacebookPage), "FacebookUsed"},
        {[this] { return button<TwitterFollowHandler>("Twitter"); }, std::string(ServicesConfig::TwitterPage), "TwitterUsed"},
        {[this] { return button<InstagramFollowHandler>("Insta"); }, std::string(ServicesConfig::InstagramPage),
         "InstagramUsed"},
        {[this] { return button<YoutubeSubscribeHandler>("Tube"); }, std::string(ServicesConfig::YoutubePage), "YoutubeUsed"},
        {[this] { return button<FBShareHandler>("Share"); }, "", ""},
    };
    int32_t expectedCoins = StoreManager::GET_COINS();
    for (const Case& c : cases) {
        opened.clear();
        // The cast is unchecked, so every handler in the table must derive from RewardButton.
        auto* h = static_cast<RewardButton*>(c.make());
        SCOPED_TRACE(h->className());
        // One amount for all rows keeps the running total simple: five rows add 125 to the
        // starting balance.
        h->RewardCoins = 25;
        eng::Log::Capture log;
        click(h);
        // All five handlers write this same line, so it proves that a click was handled but not by
        // which handler.
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, "--- Show Leaderboards click"));
        if (!c.opened.empty()) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.opened);
            EXPECT_EQ(eng::Preferences::instance().getString(c.usedKey), "true");
        }
        seconds(2.5f);  // the hub pays a moment after the page opened
        expectedCoins += 25;
        EXPECT_EQ(StoreManager::GET_COINS(), expectedCoins);
    }

    // The game-services buttons open their screens through the hub.
    eng::LocalGameServices::instance().open(dir / "game-services.json");
    world.createObject("PlayServices")->addComponent<PlayServicesController>();
    frames(1);
    PlayServicesController::instance->SignIn();
    click(button<ShowLBHandler>("Leaderboard"));
    EXPECT_EQ(eng::LocalGameServices::instance().screen(), eng::GameServices::Screen::Leaderboard);
    click(button<ShowAchHandler>("Achievements"));
    EXPECT_EQ(eng::LocalGameServices::instance().screen(), eng::GameServices::Screen::Achievements);
    // The instance outlives the test but its directory does not, so it is moved off that file
    // before the fixture deletes the directory.
    eng::LocalGameServices::instance().open({});
}

TEST_F(ServiceButtonsTest, ARateButtonOpensThePopUpAndStaysOffOnceThePlayerAnswered) {
    notFirstStart();
    boot();
    auto* rate = button<RateBtnHandler>("RateButton");
    eng::Button* b = rate->gameObject().getComponent<eng::Button>();
    EXPECT_TRUE(b->interactable);
    b->invokeClick();
    frames(30);
    EXPECT_TRUE(shown("Canvas/Rate"));
    // Answering the pop-up (either button) turns the enabled button off at once.
    RatePage::instance->ThankYouClick();
    EXPECT_FALSE(b->interactable);
    // The failure callback enables the button again but leaves the stored answer alone, as the
    // IsRated check below shows.
    rate->FailCallBack();
    EXPECT_TRUE(b->interactable);

    // A rate button made after the player rated starts disabled and opens nothing.
    EXPECT_EQ(eng::Preferences::instance().getString(PrefKeys::IsRated.name), "true");
    // The stored answer decides this, not the first button, which is enabled again at this point.
    auto* later = button<RateBtnHandler>("LaterRateButton");
    eng::Button* b2 = later->gameObject().getComponent<eng::Button>();
    EXPECT_FALSE(b2->interactable);
}
