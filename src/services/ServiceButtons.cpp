/*
 * Connects scene buttons to the services hub. On start the base class adds one click listener to
 * the Button on its own object, and a click reaches the subclass through the virtual BuyClicked.
 * The subclass logs a line and hands its hub call to onHub; reward buttons pass their RewardCoins
 * along.
 */
#include "services/ServiceButtons.h"

#include <string>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "state/WhenPresent.h"

namespace {

// The follow and share buttons write the leaderboard's line too, as they always have.
constexpr const char* kClickLine = "--- Show Leaderboards click";

// The step name goes along with the call to whenPresent, and the cast forwards the callable as
// std::forward would.
template <class Call>
void onHub(const char* step, Call&& call) {
    whenPresent(AdManager::instance, step, static_cast<Call&&>(call));
}

}  // namespace

void ServiceButton::start() {
    eng::Button* button = gameObject().getComponent<eng::Button>();
    if (!button) {
        // A misplaced component is reported with its path and class name and stays inert; the
        // scene goes on.
        eng::Log::error(gameObject().path() + ": " + className() +
                        " needs a Button on the same object");
        return;
    }
    // The listener belongs to the Button and may outlive this component, so it holds a handle and
    // checks it at click time.
    eng::Handle<ServiceButton> self = this;
    button->addListener([self] {
        if (self) self->BuyClicked();
    });
}

void FBLikeHandler::BuyClicked() {
    eng::Log::info(kClickLine);
    onHub("FBLike", [this](AdManager& hub) { hub.FBLike(RewardCoins); });
}

void FBShareHandler::BuyClicked() {
    eng::Log::info(kClickLine);
    onHub("FacebookShare", [this](AdManager& hub) { hub.FacebookShare(RewardCoins); });
}

void TwitterFollowHandler::BuyClicked() {
    eng::Log::info(kClickLine);
    onHub("TwitterFollow", [this](AdManager& hub) { hub.TwitterFollow(RewardCoins); });
}

void InstagramFollowHandler::BuyClicked() {
    eng::Log::info(kClickLine);
    onHub("InstagramFollow", [this](AdManager& hub) { hub.InstagramFollow(RewardCoins); });
}

void YoutubeSubscribeHandler::BuyClicked() {
    eng::Log::info(kClickLine);
    onHub("YoutubeSubscribe", [this](AdManager& hub) { hub.YoutubeSubscribe(RewardCoins); });
}

void ShowLBHandler::BuyClicked() {
    eng::Log::info("--- Show Leaderboards click");
    onHub("ShowLeaderBoards", [](AdManager& hub) { hub.ShowLeaderBoards(); });
}

void ShowAchHandler::BuyClicked() {
    eng::Log::info("--- Show Achievements click");
    onHub("ShowAchievements", [](AdManager& hub) { hub.ShowAchievements(); });
}

ENG_COMPONENT(ServiceButton) { r.method("BuyClicked", &ServiceButton::BuyClicked); }
// RewardCoins is registered once here; the five reward handlers name RewardButton as their base
// and do not repeat the field.
ENG_COMPONENT(RewardButton) { r.base<ServiceButton>().field("RewardCoins", &RewardButton::RewardCoins); }
ENG_COMPONENT(FBLikeHandler) { r.base<RewardButton>(); }
ENG_COMPONENT(FBShareHandler) { r.base<RewardButton>(); }
ENG_COMPONENT(TwitterFollowHandler) { r.base<RewardButton>(); }
ENG_COMPONENT(InstagramFollowHandler) { r.base<RewardButton>(); }
ENG_COMPONENT(YoutubeSubscribeHandler) { r.base<RewardButton>(); }
ENG_COMPONENT(ShowLBHandler) { r.base<ServiceButton>(); }
ENG_COMPONENT(ShowAchHandler) { r.base<ServiceButton>(); }
