#pragma once
// The one way a services reward reaches the wallet: adds the coins, refreshes
// the coin display of the current scene and, for most kinds, thanks the
// player with the reward pop-up.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/ServiceTypes.h"

class CallbacksController : public eng::Component {
public:
    static inline eng::Handle<CallbacksController> instance;

    // The shared coin display of the current scene registers here; it lives
    // with the pages, which already depend on this layer.
    struct CoinDisplay {
        eng::Handle<eng::Component> owner;
        std::function<void()> refresh;
    };
    static inline CoinDisplay coinDisplay;
    // The reward pop-up registers here when it is created.
    struct RewardPopUp {
        eng::Handle<eng::Component> owner;
        std::function<void(int32_t coins, RewardDescType type)> open;
    };
    static inline RewardPopUp rewardPopUp;

    void awake() override;

    void AddCoins(int32_t coins, RewardDescType rewardDescType, RewardType rewardType);
    // The hub's pending reward (`type`, `coins`) for a finished video.
    void VideoRewardCallback(bool isRewarded, RewardType type, int32_t coins);
};
