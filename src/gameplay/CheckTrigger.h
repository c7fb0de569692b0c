#pragma once
// One component for many scene objects; its object's tag or name decides the
// rules: goods on the load bed and goods lost, AI cars hit or set moving,
// finish triggers, land mines, the fuel-help zone, fail colliders, and
// refuelling at fuel stations.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CheckTrigger : public eng::Component {
public:
    eng::Handle<eng::GameObject> AI_Car;
    eng::Handle<eng::GameObject> FuelBar;
    // Set by the first refuel on level 1 for the rest of the run of the game.
    static inline bool FuelHelpOnce = false;
    float dis = 0;
    float fillamount = 0;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& collision) override;
    void fixedUpdate() override;

    void RemoveObject();

private:
    void goodsLost();
    static void startCrashFine();
    static bool isGoodsLossAgainst(const eng::GameObject& self, const eng::GameObject& other);
};
