#pragma once
// The "more games" tile of the level-complete page: one of the maker's other
// games per opening, in turn across openings and starts of the game.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class LCMoreGames : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> MGList;
    static inline eng::Handle<LCMoreGames> instance;
    bool IsCreatedMGList = false;
    int32_t MgListCount = 0;

    void awake() override;

    void CreateMGList(int32_t count);
    void Open();
    void SetMGList();
    void Close();
    void MGBtnClick(int32_t index);
};
