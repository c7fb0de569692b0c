#pragma once
// The level run: per-level flags, mission brief, cargo choice, the level timer
// and its display, the fuel gauge, the crash-fine notice and the result calls.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class IngameManager : public eng::Component {
public:
    static inline eng::Handle<IngameManager> Instance;
    eng::Handle<eng::Text> GameplayTimer;
    eng::Handle<eng::Text> Gametask;
    eng::Handle<eng::Text> DeductAmount;  // optional
    eng::Handle<eng::UiImage> FuelBar;    // its fill is the tank level
    int32_t min = 0;
    int32_t sec = 0;
    std::vector<eng::Handle<eng::GameObject>> SlectGoods;
    // 0..100; may pass 100 by less than one refuel step.
    static inline float FuelAmount = 100;
    float GamePlayTimer = 380;
    float LevelTargetAmount = 0;
    static inline bool IsLevelComplete = false;
    static inline bool IsLevelFail = false;
    // Level time in seconds by level number - 1.
    const std::array<float, 15> LevelTimer{180, 180, 180, 180, 180, 160, 160, 180, 240, 270, 200, 270, 270, 270, 270};
    static inline int32_t FineAmount = 0;
    // Raised as the level ends, either way, before its result page opens. The
    // level manager answers by removing the player's truck.
    static inline std::function<void()> levelEnding;
    // Why the level is being lost, for the fail page; cleared at level start and after a continue.
    static inline bool isoutofFuel = false;
    static inline bool isGoodsFallDown = false;
    static inline bool isTimeUP = false;
    // Holds the level timer while the pause or the continue page is open.
    static inline bool isGamePaused = false;

    void awake() override;
    void start() override;
    void update() override;

    void SelectGoodsItem(int32_t index);
    void SetTimer();
    void ResetTimer();
    void CheckFuel(float fraction);
    void AddFuel(float fraction);
    void ShowTarget();
    void CloseTarget();
    eng::Routine ShowDeductAmount();
    void ShowContinuePage();
    void ShowPausePage();
    void ShowLevelComplete();
    void ShowLevelFail();
    void SetTaskMission() {}

    // What the fuel gauge shows, 0..1.
    float fuelGaugeFill() const { return FuelBar ? FuelBar->fillAmount : fuelFill_; }
    // Goods the crane loads on a level.
    static int32_t goodsCountForLevel(int32_t level);
    // Minutes and seconds, two digits at least each: "02:05", "100:00".
    static std::string formatClock(int32_t minutes, int32_t seconds);

private:
    void setFuelFill(float fill);
    std::string where() const;

    // The gauge's level when the scene gives no FuelBar, so the fuel rules still hold.
    float fuelFill_ = 1;
};
