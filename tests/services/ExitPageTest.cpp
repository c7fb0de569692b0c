#include "ServicesFixture.h"
#include "platform/input/InputModule.h"
#include "services/ExitPopUp.h"
#include "services/WebViewController.h"

namespace {

class ExitPageTest : public ServicesTest {
protected:
    void SetUp() override {
        input = world.addModule<eng::InputModule>();
        notFirstStart();
        boot();
        // A configuration host on this machine counts as a network.
        eng::ConfigHost::set("http://127.0.0.1:9");
        eng::GameObject* holder = world.createObject("ExitPopUp");
        holder->setActive(false);
        shade = world.createObject("ExitInNoNet", holder);
        exit = holder->addComponent<ExitPopUp>();
        exit->ExitInNoNet = shade;
        holder->setActive(true);
        frames(1);
    }
    void back() {
        input->script().push({{eng::Key::Escape}});
        frames(1);
        input->script().push({});
        frames(1);
    }
    eng::InputModule* input = nullptr;
    eng::GameObject* shade = nullptr;
    ExitPopUp* exit = nullptr;
};

}  // namespace

TEST_F(ExitPageTest, WithANetworkAndAnExitLinkTheBackKeyShowsTheRemoteExitPage) {
    AdManager::instance->ExitLink = "https://games.truckgame.example/exit";
    back();
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.truckgame.example/exit"});
    EXPECT_TRUE(WebViewController::instance->showExitView);
    EXPECT_FALSE(shade->activeSelf());
    back();  // the page is showing: the bridge's back action hides it
    EXPECT_FALSE(WebViewController::instance->showExitView);
    EXPECT_EQ(opened.size(), 1u);

    // The game's own pop-up, once showing, is always closed by the key.
    exit->BackPressed();
    AdManager::instance->ExitLink = std::nullopt;
    exit->BackPressed();
    EXPECT_TRUE(shade->activeSelf());
    AdManager::instance->ExitLink = "https://games.truckgame.example/exit";
    back();
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(opened.size(), 2u);  // the first BackPressed above opened the page again
}

TEST_F(ExitPageTest, AnEmptyOrMissingExitLinkTogglesTheGamesOwnPopUp) {
    for (std::optional<std::string> link : {std::optional<std::string>(""), std::optional<std::string>()}) {
        AdManager::instance->ExitLink = link;
        back();
        EXPECT_TRUE(shade->activeSelf());
        back();
        EXPECT_FALSE(shade->activeSelf());
        EXPECT_TRUE(opened.empty());
    }
}

// Nothing on this machine could open the exit page: the key must still do something.
TEST_F(ExitPageTest, AnExitPageThatCannotOpenLeavesTheKeyToTheGamesOwnPopUp) {
    AdManager::instance->ExitLink = "https://games.truckgame.example/exit";
    eng::AppServices::instance().setUrlLauncher([this](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return false;
    });
    back();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(WebViewController::instance->showExitView);
    EXPECT_TRUE(shade->activeSelf());
    back();
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(opened.size(), 1u);  // the own pop-up's close asks for no page
}
