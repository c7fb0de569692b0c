#pragma once
// The level-complete page: pays the level, advances the unlock counter and
// shows score, pay, the running score total and the wallet.
#include "menu/Page.h"
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class LevelCompletePage : public PageOf<LevelCompletePage> {
public:
    eng::Handle<eng::Text> LevelScore;
    eng::Handle<eng::Text> CoinsEarned;
    eng::Handle<eng::Text> TotalCoins;
    eng::Handle<eng::Text> TotalScoreTxt;
    // Reward scores of every level completed since the game started; not saved.
    static inline int32_t TotScore = 0;

    void OpenPage() override;
    // Not over a failed level.
    bool refusesToOpen() const override;
    void OnHomeClick();
    void OnNextClick();
    void OnMoreGamesClick();
    void OnStoreClick();

    // Pay of a level before fines: 500, 1000 or 1500 per level number by goods choice.
    static int32_t basePay(int32_t level, int32_t goodsIndex);
    // Everything a completed level earns, paid here and nowhere else: the next
    // level opens when this one was the newest, the pay less this run's fines goes
    // to the wallet (negative pay takes coins away) and the level's score is added
    // to "TotalMoney". Returns the coins paid.
    static int32_t PayLevel(int32_t level, int32_t goodsIndex, int32_t fines, int32_t score);

private:
    static void unlockAfter(int32_t level);
    int32_t levelReward(int32_t level) const;

    int32_t _totalamount = 0;
};
