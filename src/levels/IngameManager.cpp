#include "levels/IngameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/LevelManagerScript.h"
#include "levels/LevelRunLinks.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

std::string IngameManager::where() const { return "IngameManager on " + gameObject().path(); }

void IngameManager::awake() {
    Instance = this;
    if (DeductAmount) DeductAmount->text.clear();
    if (!GameplayTimer) eng::Log::error(where() + ": GameplayTimer is not set; the level timer runs unseen");
    if (!FuelBar) eng::Log::error(where() + ": FuelBar is not set; the fuel gauge runs unseen");
}

void IngameManager::start() {
    FineAmount = 0;
    IsLevelComplete = false;
    IsLevelFail = false;
    LevelRunLinks::setTimeUP(false);
    LevelRunLinks::setOutOfFuel(false);
    LevelRunLinks::setGoodsFallDown(false);
    LevelRunLinks::setGamePaused(false);
    FuelAmount = 100;

    SelectGoodsItem(0);

    const int32_t level = LevelRunLinks::currentLevel();
    if (level == 1) {
        LevelRunLinks::showInstructions();
        invoke("ShowTarget", 5.0f);
    } else {
        invoke("ShowTarget", 0.15f);
    }
    LevelRunLinks::reportInGamePage();
    LevelRunLinks::setTotalGoodsCount(goodsCountForLevel(level));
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
    if (!(GamePlayTimer > 0)) return;
    if (IsLevelFail || IsLevelComplete || LevelRunLinks::isGamePaused()) return;
    GamePlayTimer -= eng::Time::deltaTime();
    // Never below zero: a frame longer than the time left must still read 00:00.
    const int32_t whole = std::max(0, static_cast<int32_t>(std::ceil(GamePlayTimer)));
    min = whole / 60;
    sec = whole % 60;
    if (GameplayTimer) GameplayTimer->text = formatClock(min, sec);
    if (min == 0 && sec == 0) {
        LevelRunLinks::setTimeUP(true);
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
    LevelRunLinks::setGoodsIndex(index);
    LevelRunLinks::craneChangeGoods();
    LevelTargetAmount = static_cast<float>(LevelRunLinks::currentLevel() * (index * 500 + 500));
}

void IngameManager::SetTimer() {
    const int32_t level = LevelRunLinks::currentLevel();
    if (level < 1 || static_cast<size_t>(level) > LevelTimer.size()) {
        eng::Log::error(where() + ": no level time for level " + std::to_string(level) + "; the timer keeps " +
                        std::to_string(static_cast<int>(GamePlayTimer)) + " s");
        return;
    }
    GamePlayTimer = LevelTimer[static_cast<size_t>(level - 1)];
}

void IngameManager::ResetTimer() { GamePlayTimer = 120; }

void IngameManager::setFuelFill(float fill) {
    fuelFill_ = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
    if (FuelBar) FuelBar->fillAmount = fuelFill_;
}

void IngameManager::CheckFuel(float fraction) {
    if (fuelGaugeFill() > 0) {
        setFuelFill(fraction);
        return;
    }
    if (!LevelRunLinks::isOutOfFuel()) {
        LevelRunLinks::setOutOfFuel(true);
        ShowContinuePage();
    }
}

void IngameManager::AddFuel(float fraction) {
    if (fuelGaugeFill() <= 0) setFuelFill(fraction);
}

void IngameManager::ShowTarget() { LevelRunLinks::showTask(); }

void IngameManager::CloseTarget() { LevelRunLinks::startIntroCamera(); }

eng::Routine IngameManager::ShowDeductAmount() {
    co_await eng::WaitSeconds{0.2f};
    if (DeductAmount) {
        DeductAmount->text = " CRASH FINE\n-100 $";
        FineAmount += 100;
    }
    co_await eng::WaitSeconds{1.5f};
    if (DeductAmount) DeductAmount->text.clear();
}

void IngameManager::ShowContinuePage() { LevelRunLinks::showResume(); }

void IngameManager::ShowPausePage() { LevelRunLinks::showPause(); }

void IngameManager::destroyPlayerTruck() {
    LevelManagerScript* levels = LevelManagerScript::Instance.get();
    if (!levels) {
        eng::Log::info("---- LevelManagerScript not present: player truck not removed");
        return;
    }
    if (eng::GameObject* truck = levels->_goPlayerCar.get()) world().destroy(truck);
}

void IngameManager::ShowLevelComplete() {
    if (IsLevelComplete) return;
    destroyPlayerTruck();
    IsLevelComplete = true;
    LevelRunLinks::showLevelComplete();
}

void IngameManager::ShowLevelFail() {
    if (IsLevelFail) return;
    destroyPlayerTruck();
    IsLevelFail = true;
    LevelRunLinks::showLevelFail();
}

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
