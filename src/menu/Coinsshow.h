#pragma once
// A small wallet display. With DispCoins it follows the wallet every frame;
// a display on its own text refreshes only when asked.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class Coinsshow : public eng::Component {
public:
    eng::Handle<eng::Text> DispCoins;  // optional
    static inline eng::Handle<Coinsshow> Obj;

    void start() override;
    void update() override;

    void UpdateMyCoins();
};
