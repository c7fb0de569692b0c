#pragma once
// Thanks the player for a reward and offers one more video for more coins.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "services/ServiceTypes.h"

class CoinsAddedPopUp : public eng::Component {
public:
    static inline eng::Handle<CoinsAddedPopUp> instance;
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrow = 0.5f;

    eng::Handle<eng::GameObject> PopUp;
    eng::Handle<eng::GameObject> CloseBtn;
    eng::Handle<eng::Text> Desc;
    eng::Handle<eng::Text> RewardDesc;

    void awake() override;

    void Open(int32_t coins, RewardDescType type);
    void Close();
    void WatchVideoClick();
};
