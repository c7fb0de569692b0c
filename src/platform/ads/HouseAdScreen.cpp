/*
 * Puts one advert on screen at a time and reports what happens to it through the caller's
 * callbacks. The build step wires picture and button clicks to the click and close handlers, while
 * the frame update runs the reward countdown. Both paths meet in two flags, one for a reward
 * earned and one for a page closed, and the closing callback passes the first on.
 */
#include "platform/ads/HouseAdScreen.h"

#include <cmath>

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace eng {

namespace {

GameObject* box(World& world, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = world.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text* label(World& world, GameObject* parent, const char* name, const std::string& value, int size, Vec2 anchor,
            Vec2 pos, Vec2 extent) {
    auto* t = box(world, parent, name, anchor, pos, extent)->addComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

HouseAdScreen* HouseAdScreen::show(World& world, const HouseAd& ad, Events events) {
    // The page already up is closed in the normal way, so its closed callback runs before the new
    // page exists.
    if (HouseAdScreen* up = current()) up->OnCloseClick();
    GameObject* root = world.createObject("HouseAd");
    // The page stays inactive until its data, callbacks and countdown are set.
    root->setActive(false);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->addComponent<RectTransform>()->stretchToParent();
    auto* back = root->addComponent<UiImage>();
    back->color = Color(0.03f, 0.04f, 0.05f, 1);  // also keeps clicks off the game below

    GameObject* picture = box(world, root, "Picture", {0.5f, 0.5f}, {0, 0}, {1120, 630});
    auto* img = picture->addComponent<UiImage>();
    img->sprite = ad.picture;
    img->preserveAspect = true;
    auto* screen = root->addComponent<HouseAdScreen>();
    // The click listeners hold a handle and test it, so a click does nothing once the page no
    // longer resolves.
    Handle<HouseAdScreen> self(screen);
    picture->addComponent<Button>()->addListener([self] {
        if (HouseAdScreen* s = self.get()) s->OnAdClick();
    });

    GameObject* close = box(world, root, "CloseButton", {1, 1}, {-95, -44}, {150, 60});
    close->addComponent<UiImage>()->color = Color(0, 0, 0, 0.7f);
    close->addComponent<Button>()->addListener([self] {
        if (HouseAdScreen* s = self.get()) s->OnCloseClick();
    });
    label(world, close, "Label", "CLOSE  X", 24, {0.5f, 0.5f}, {0, 0}, {150, 60});
    label(world, root, "Sponsored", "AD", 20, {0, 1}, {40, -30}, {60, 36});

    screen->ad_ = ad;
    screen->events_ = std::move(events);
    screen->left_ = ad.kind == AdKind::Rewarded ? ad.seconds : 0;
    if (ad.kind == AdKind::Rewarded)
        screen->countdown_ = Handle<Text>(label(world, root, "Countdown", "", 26, {1, 1}, {-310, -44}, {240, 60}));
    screen->refreshLabel();
    world.setDontDestroyOnLoad(root);
    current_ = self;
    root->setActive(true);
    if (screen->events_.opened) screen->events_.opened();
    return screen;
}

void HouseAdScreen::update() {
    if (closed_ || earned_ || ad_.kind != AdKind::Rewarded) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        // Set before the callback: a listener that closes the page from inside it gets
        // closed(true), and the countdown cannot pay out twice.
        earned_ = true;
        if (events_.rewarded) events_.rewarded();
    }
    refreshLabel();
}

void HouseAdScreen::refreshLabel() {
    Text* t = countdown_.get();
    if (!t) return;
    // Rounded up, so 4.2 seconds left reads 5 and the last part of a second still reads 1.
    t->text = earned_ ? "REWARD EARNED" : "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left_)));
}

// The click is reported even when the advert has no link. The page stays up and its countdown goes
// on.
void HouseAdScreen::OnAdClick() {
    if (closed_) return;
    if (events_.clicked) events_.clicked();
    if (!ad_.link.empty()) AppServices::instance().openUrl(ad_.link);
}

void HouseAdScreen::OnCloseClick() {
    if (closed_) return;
    // Set first, so a show() made from the closed callback, which may still find this page as
    // current, does not close it again.
    closed_ = true;
    gameObject().setActive(false);
    world().destroy(&gameObject());
    // The listener may show the next advert at once.
    Events events = std::move(events_);
    if (events.closed) events.closed(earned_);
}

ENG_COMPONENT(HouseAdScreen) {
    // Makes both handlers callable by name; the buttons above call them directly.
    r.method("OnCloseClick", &HouseAdScreen::OnCloseClick).method("OnAdClick", &HouseAdScreen::OnAdClick);
}

}  // namespace eng
