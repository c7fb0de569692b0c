#pragma once
// The level-start crane: shows the chosen goods item, carries it on the rope to
// a point above the truck's load bed and lets it fall there under physics.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class MoveCrane : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> Goods;
    eng::Handle<eng::GameObject> StartPoint;
    eng::Handle<eng::GameObject> EndPoint;
    eng::Handle<eng::GameObject> Rope;
    static inline int32_t goodsIndex = 0;
    static inline eng::Handle<MoveCrane> Obj;
    // Goods pieces on the truck that may still be lost.
    static inline int32_t TotalGoodsCount = 0;
    // Raised once ResetGoods has put the goods on the respawn point; the intro
    // camera answers by handing over to driving.
    static inline std::function<void()> goodsReset;
    eng::Handle<eng::GameObject> SpawnGoods;

    void start() override;

    void ChangeGoods();
    void ResetGoods();
    void MoveRope();
    // The picking move; the target is always EndPoint, whatever posi says.
    void MoveCraneObj(eng::Vec3 posi);
    void MoveCraneObj();

    // Completion calls of the two rope tweens, reached by name.
    void MoveCraneJoint();
    void DropContainer();

private:
    // The chosen goods item, or null with the reason logged.
    eng::GameObject* chosenItem(const char* step) const;
    void moveRopeToEnd(const char* onComplete);
    std::string where() const;
};
