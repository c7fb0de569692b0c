/*
 * Runs the countdown of the continue offer and carries out its result. OpenPage pauses the level,
 * resets the counters and starts a repeating StartCountDown, which works out from game time how
 * many ticks are due. The last tick, or a video that was not completed, closes the offer and opens
 * the fail page; a completed video refills what ran out and clears the failure flags.
 */
#include "ingame_ui/ResumePage.h"

#include <cmath>

#include "levels/IngameManager.h"
#include "services/AdManager.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "state/WhenPresent.h"

namespace {
// Used both to start and to cancel the repeating call, and has to match the method name registered
// at the end.
const std::string kCountDown = "StartCountDown";
constexpr int kTotalTicks = 1000;
}  // namespace


void ResumePage::OpenPage() {
    gameObject().setActive(true);
    IngameManager::isGamePaused = true;
    whenPresent(AdManager::instance, "RunActions", [&](AdManager& hub) { hub.RunActions(PageType::PreLF, 1, 0); });
    // Each offer gets its full ten seconds: an offer that started at zero would
    // end at its first tick and fail the level unseen.
    ticksLeft_ = kTotalTicks;
    fillamount = kStartValue;
    ticksRun_ = 0;
    openedAt_ = eng::Time::time();
    counting_ = true;
    if (FillImage) FillImage->fillAmount = 1;
    // Drops a countdown left from an earlier opening, so that two never run side by side.
    cancelInvoke(kCountDown);
    invokeRepeating(kCountDown, 0, kTickSeconds);
}

void ResumePage::ClosePage() {
    gameObject().setActive(false);
    IngameManager::isGamePaused = false;
    // Delayed calls outlive deactivation; a closed offer must not fail the level later.
    cancelInvoke(kCountDown);
    counting_ = false;
}

void ResumePage::StartCountDown() {
    const double elapsed = eng::Time::time() - openedAt_;
    // At 0.05 s the quotient is about 5, so 6 ticks are due; with 2 already run, the loop makes 4
    // more. The 1e-6 keeps a quotient just under a whole number from losing a tick. When not
    // counting, exactly one tick is due.
    const int due = counting_ ? static_cast<int>(std::floor(elapsed / kTickSeconds + 1e-6)) + 1 : ticksRun_ + 1;
    do {
        tick();
    } while (counting_ && ticksRun_ < due);
}

void ResumePage::tick() {
    ++ticksRun_;
    if (ticksLeft_ > 0) --ticksLeft_;
    // With 250 ticks left the value is 25 and the ring is a quarter full.
    fillamount = static_cast<float>(ticksLeft_) * kStep;
    if (ticksLeft_ > 0) {
        if (FillImage) FillImage->fillAmount = fillamount / kStartValue;
        return;
    }
    cancelInvoke(kCountDown);
    ClosePage();
    OnCloseClick();
}

void ResumePage::WatchVideoToContinue() {
    eng::Handle<ResumePage> self(this);
    whenPresent(AdManager::instance, "ShowRewardVideoWithCallback", [self](AdManager& hub) {
        hub.ShowRewardVideoWithCallback([self](bool success) {
            // The scene may have changed while the video played.
            if (ResumePage* page = self.get()) page->videoFinished(success);
        });
    });
}

void ResumePage::videoFinished(bool success) {
    // From here the video alone decides; a tick still to come must not fail the level.
    cancelInvoke(kCountDown);
    counting_ = false;
    if (success) {
        OnWatchVideoClick();
    } else {
        ClosePage();
        OnCloseClick();
    }
}

void ResumePage::OnWatchVideoClick() {
    eng::Log::info("Code for OnWatchVideoClick____videowatched");
    whenPresent(UIManager::Obj, "ShowIngame", [](UIManager& ui) { ui.ShowIngame(); });
    if (IngameManager::FuelAmount <= 0) {
        IngameManager::FuelAmount = 50;
        whenPresent(IngameManager::Instance, "AddFuel", [](IngameManager& run) { run.AddFuel(0.5f); });
    }
    // Tested before the flags are cleared below, since isTimeUP is what tells that the clock needs
    // a reset.
    if (IngameManager::isTimeUP) whenPresent(IngameManager::Instance, "ResetTimer", [](IngameManager& run) { run.ResetTimer(); });
    IngameManager::isGoodsFallDown = false;
    IngameManager::isoutofFuel = false;
    IngameManager::isTimeUP = false;
    ClosePage();
}

void ResumePage::OnCloseClick() {
    whenPresent(UIManager::Obj, "ShowLevelFail", [](UIManager& ui) { ui.ShowLevelFail(); });
}

ENG_COMPONENT(ResumePage) {
    r.base<Page>()
        .field("WatchVideoButton", &ResumePage::WatchVideoButton)
        .field("FillImage", &ResumePage::FillImage)
        .method("OpenPage", &ResumePage::OpenPage)
        .method("ClosePage", &ResumePage::ClosePage)
        .method("StartCountDown", &ResumePage::StartCountDown)
        .method("WatchVideoToContinue", &ResumePage::WatchVideoToContinue)
        .method("OnWatchVideoClick", &ResumePage::OnWatchVideoClick)
        .method("OnCloseClick", &ResumePage::OnCloseClick);
}
