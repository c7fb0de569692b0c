#pragma once
// The full-screen page of a house advert: its picture (a click opens the
// advert's link), a countdown for rewarded adverts and a close button. Closing
// a rewarded advert before its countdown has run out forfeits the reward. It
// runs on real time, so a paused game does not hold it, and it survives scene
// loads for as long as it is up.
#include <functional>

#include "platform/ads/HouseAdLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

class Text;
class World;

class HouseAdScreen : public Component {
public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> rewarded;  // the countdown ran out
        std::function<void()> clicked;
        std::function<void(bool rewarded)> closed;
    };
    static constexpr int kSortingOrder = 1000;

    // Builds the page in `world` and shows it.
    static HouseAdScreen* show(World& world, const HouseAd& ad, Events events);
    // The page on screen, if any.
    static HouseAdScreen* current() { return current_.get(); }

    void update() override;

    void OnCloseClick();
    void OnAdClick();

    const HouseAd& ad() const { return ad_; }
    bool rewardEarned() const { return earned_; }
    float secondsLeft() const { return left_; }

private:
    void refreshLabel();

    static inline Handle<HouseAdScreen> current_;
    HouseAd ad_;
    Events events_;
    float left_ = 0;
    bool earned_ = false;
    bool closed_ = false;
    Handle<Text> countdown_;
};

}  // namespace eng
