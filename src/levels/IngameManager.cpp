/*
 * Runs a level's clock and fuel gauge and opens the page that follows when either runs out. start
 * clears the shared flags and loads the level's time, update counts it down, and CheckFuel follows
 * the tank. Running out of time or fuel sets its own flag and offers the continue page;
 * ShowLevelComplete and ShowLevelFail end the level for good and open a result page.
 */
#include "levels/IngameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cameras/StartCam.h"
#include "crane/MoveCrane.h"
#include "menu/SelectlevelPage.h"
#include "services/AdManager.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "state/WhenPresent.h"

std::string IngameManager::where() const { return "IngameManager on " + gameObject().path(); }

void IngameManager::awake() {
    Instance = this;
    // Loads the full level time again when the intro ends, so the seconds counted since start are
    // given back. The hook reads Instance when it is called and so holds no pointer to this
    // object.
    StartCam::introEnded = [] { whenPresent(Instance, "SetTimer", [](IngameManager& run) { run.SetTimer(); }); };
    if (DeductAmount) DeductAmount->text.clear();
    if (!GameplayTimer) eng::Log::error(where() + ": GameplayTimer is not set; the level timer runs unseen");
    if (!FuelBar) eng::Log::error(where() + ": FuelBar is not set; the fuel gauge runs unseen");
}

void IngameManager::start() {
    // These flags are static and outlive the scene; a result left over from the last level would
    // stop update at once.
    FineAmount = 0;
    IsLevelComplete = false;
    IsLevelFail = false;
    IngameManager::isTimeUP = false;
    IngameManager::isoutofFuel = false;
    IngameManager::isGoodsFallDown = false;
    IngameManager::isGamePaused = false;
    FuelAmount = 100;

    SelectGoodsItem(0);

    const int32_t level = SelectlevelPage::CurrentLevel;
    if (level == 1) {
        whenPresent(UIManager::Obj, "ShowInstructions", [](UIManager& ui) { ui.ShowInstructions(); });
        // Level 1 opens its instructions first, so the brief waits longer there.
        invoke("ShowTarget", 5.0f);
    } else {
        invoke("ShowTarget", 0.15f);
    }
    whenPresent(AdManager::instance, "RunActions", [&](AdManager& hub) { hub.RunActions(PageType::InGame, 1, 0); });
    MoveCrane::TotalGoodsCount = goodsCountForLevel(level);
    SetTimer();
}

int32_t IngameManager::goodsCountForLevel(int32_t level) {
    switch (level) {
        case 8: return 2;
        case 10: return 3;
        case 11: return 8;
        default: return 1;
    }
}

std::string IngameManager::formatClock(int32_t minutes, int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    return text;
}

void IngameManager::update() {
    // Once the timer has reached zero this returns, so the time-up branch below runs once until
    // the timer is set again.
    if (!(GamePlayTimer > 0)) return;
    if (IsLevelFail || IsLevelComplete || IngameManager::isGamePaused) return;
    GamePlayTimer -= eng::Time::deltaTime();
    // Never below zero: a frame longer than the time left must still read 00:00.
    const int32_t whole = std::max(0, static_cast<int32_t>(std::ceil(GamePlayTimer)));
    // With 125.3 s left, whole is 126, which gives 2 and 6 and reads 02:06.
    min = whole / 60;
    sec = whole % 60;
    if (GameplayTimer) GameplayTimer->text = formatClock(min, sec);
    if (min == 0 && sec == 0) {
        IngameManager::isTimeUP = true;
        ShowContinuePage();
    }
}

void IngameManager::SelectGoodsItem(int32_t index) {
    for (auto& item : SlectGoods)
        if (item) item->setActive(false);
    if (index >= 0 && static_cast<size_t>(index) < SlectGoods.size() && SlectGoods[static_cast<size_t>(index)]) {
        SlectGoods[static_cast<size_t>(index)]->setActive(true);
    } else {
        eng::Log::error(where() + ": SlectGoods has no goods item " + std::to_string(index));
    }
    MoveCrane::goodsIndex = index;
    whenPresent(MoveCrane::Obj, "ChangeGoods", [](MoveCrane& crane) { crane.ChangeGoods(); });
    // Item 1 on level 3 gives 3 * (500 + 500) = 3000.
    LevelTargetAmount = static_cast<float>(SelectlevelPage::CurrentLevel * (index * 500 + 500));
}

void IngameManager::SetTimer() {
    // Level 9 takes LevelTimer[8], 240 s. The range is checked before the subtraction and the
    // index.
    const int32_t level = SelectlevelPage::CurrentLevel;
    if (level < 1 || static_cast<size_t>(level) > LevelTimer.size()) {
        eng::Log::error(where() + ": no level time for level " + std::to_string(level) + "; the timer keeps " +
                        std::to_string(static_cast<int>(GamePlayTimer)) + " s");
        return;
    }
    GamePlayTimer = LevelTimer[static_cast<size_t>(level - 1)];
}

void IngameManager::ResetTimer() { GamePlayTimer = 120; }

void IngameManager::setFuelFill(float fill) {
    // std::clamp would let a NaN through, so a fraction that is not finite counts as empty. A tank
    // slightly over 100 is capped at a full gauge.
    fuelFill_ = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
    if (FuelBar) FuelBar->fillAmount = fuelFill_;
}

// Judges the gauge as the previous call left it: the call that brings it to 0 just stores that,
// and the next one reports the empty tank. The flag keeps the continue page from opening again on
// later calls.
void IngameManager::CheckFuel(float fraction) {
    if (fuelGaugeFill() > 0) {
        setFuelFill(fraction);
        return;
    }
    if (!IngameManager::isoutofFuel) {
        IngameManager::isoutofFuel = true;
        ShowContinuePage();
    }
}

// Lifts an empty gauge, which CheckFuel cannot do. It changes neither FuelAmount nor isoutofFuel;
// the caller has to set both, or the gauge drops back to the old tank level or no fuel burns.
void IngameManager::AddFuel(float fraction) {
    if (fuelGaugeFill() <= 0) setFuelFill(fraction);
}

void IngameManager::ShowTarget() { whenPresent(UIManager::Obj, "ShowTask", [](UIManager& ui) { ui.ShowTask(); }); }

void IngameManager::CloseTarget() { whenPresent(StartCam::Obj, "MoveCam", [](StartCam& cam) { cam.MoveCam(); }); }

// The label is tested again after each wait, since the scene may have lost it in between.
eng::Routine IngameManager::ShowDeductAmount() {
    co_await eng::WaitSeconds{0.2f};
    if (DeductAmount) {
        DeductAmount->text = " CRASH FINE\n-100 $";
        FineAmount += 100;
    }
    co_await eng::WaitSeconds{1.5f};
    if (DeductAmount) DeductAmount->text.clear();
}

void IngameManager::ShowContinuePage() {
    whenPresent(UIManager::Obj, "ShowResume", [](UIManager& ui) { ui.ShowResume(); });
}

void IngameManager::ShowPausePage() { whenPresent(UIManager::Obj, "ShowPause", [](UIManager& ui) { ui.ShowPause(); }); }

void IngameManager::ShowLevelComplete() {
    if (IsLevelComplete) return;
    if (levelEnding) levelEnding();
    IsLevelComplete = true;
    whenPresent(UIManager::Obj, "ShowLevelComplete", [](UIManager& ui) { ui.ShowLevelComplete(); });
}

void IngameManager::ShowLevelFail() {
    // TimeBasedgameplay can call this several times in one pass when several objectives expire
    // together; the repeats stop here.
    if (IsLevelFail) return;
    if (levelEnding) levelEnding();
    IsLevelFail = true;
    whenPresent(UIManager::Obj, "ShowLevelFail", [](UIManager& ui) { ui.ShowLevelFail(); });
}

// start calls ShowTarget through its name, so that string and the one registered here must stay
// the same.
ENG_COMPONENT(IngameManager) {
    r.field("GameplayTimer", &IngameManager::GameplayTimer)
        .field("Gametask", &IngameManager::Gametask)
        .field("DeductAmount", &IngameManager::DeductAmount)
        .field("FuelBar", &IngameManager::FuelBar)
        .field("min", &IngameManager::min)
        .field("sec", &IngameManager::sec)
        .field("SlectGoods", &IngameManager::SlectGoods)
        .field("GamePlayTimer", &IngameManager::GamePlayTimer)
        .field("LevelTargetAmount", &IngameManager::LevelTargetAmount)
        .method("SelectGoodsItem", &IngameManager::SelectGoodsItem)
        .method("SetTimer", &IngameManager::SetTimer)
        .method("ResetTimer", &IngameManager::ResetTimer)
        .method("CheckFuel", &IngameManager::CheckFuel)
        .method("AddFuel", &IngameManager::AddFuel)
        .method("ShowTarget", &IngameManager::ShowTarget)
        .method("CloseTarget", &IngameManager::CloseTarget)
        .method("ShowDeductAmount", &IngameManager::ShowDeductAmount)
        .method("ShowContinuePage", &IngameManager::ShowContinuePage)
        .method("ShowPausePage", &IngameManager::ShowPausePage)
        .method("ShowLevelComplete", &IngameManager::ShowLevelComplete)
        .method("ShowLevelFail", &IngameManager::ShowLevelFail)
        .method("SetTaskMission", &IngameManager::SetTaskMission);
}
