#pragma once
// Puts a freshly loaded gameplay scene into play.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameManagerScript : public eng::Component {
public:
    static inline eng::Handle<GameManagerScript> Instance;

    void awake() override;
    void start() override;
    void StartGame() {}
};
