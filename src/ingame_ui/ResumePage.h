#pragma once
// The continue offer before a level is lost: a ring runs down for ten seconds
// of game time; a completed rewarded video continues the level, anything else
// opens the level-failed page.
#include "menu/Page.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"

class ResumePage : public PageOf<ResumePage> {
public:
    eng::Handle<eng::GameObject> WatchVideoButton;
    eng::Handle<eng::UiImage> FillImage;

    static constexpr float kStartValue = 100;
    static constexpr float kStep = 0.1f;
    static constexpr float kTickSeconds = 0.01f;

    void OpenPage() override;
    void ClosePage() override;
    // Runs the ticks that are due: at least one, and as many as the game time since
    // the offer opened asks for, so the ring takes the same time at any frame rate.
    void StartCountDown();
    void WatchVideoToContinue();
    void OnWatchVideoClick();
    void OnCloseClick();

    float countdownValue() const { return fillamount; }

private:
    void tick();
    void videoFinished(bool success);

    float fillamount = kStartValue;
    // Whole steps left; the ring value is derived from it so that exactly
    // 1000 steps empty it, without float drift.
    int ticksLeft_ = 1000;
    int ticksRun_ = 0;
    double openedAt_ = 0;
    bool counting_ = false;
};
