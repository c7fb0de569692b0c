#pragma once
// The mission brief: three goods to carry with the pay of each. The choice
// decides what the crane loads and what the level pays.
#include "menu/Page.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class TaskPage : public PageOf<TaskPage> {
public:
    eng::Handle<eng::Text> goods1;
    eng::Handle<eng::Text> goods2;
    eng::Handle<eng::Text> goods3;
    eng::Handle<eng::Text> Amount1;
    eng::Handle<eng::Text> Amount2;
    eng::Handle<eng::Text> Amount3;
    eng::Handle<eng::GameObject> SelectMark1;
    eng::Handle<eng::GameObject> SelectMark2;
    eng::Handle<eng::GameObject> SelectMark3;

private:
    // Kept with the page's layout data; the brief's operations read neither.
    std::vector<int32_t> amountArr1, amountArr2, amountArr3;
    std::array<std::string, 3> GoodsArr1{"Trunk", "Sintex", "Trunk"};
    std::array<std::string, 3> GoodsArr2{"Container", "Oil Drum", "Sintex"};
    std::array<std::string, 3> GoodsArr3{"Car", "Cylinders", "Boxes"};

public:
    std::vector<eng::Handle<eng::UiImage>> GoodsImg;  // 3
    std::vector<std::string> Goods_1_sprite;          // 3 sprite paths each
    std::vector<std::string> Goods_2_sprite;
    std::vector<std::string> Goods_3_sprite;

    void OpenPage() override;
    void AssignTask(int32_t lvlno);
    void OnSelectGoodsClick(int32_t indx);
    void OnContinueClick();
    void OnHomeClick();

    int32_t selectedGoods() const { return goodsselectednumber; }
    bool continued() const { return continued_; }
    // Goods group (1..3) of a level number; 0 for a number outside the game.
    static int32_t goodsGroup(int32_t level);
    // "$ " and the pay of choice `index` on `level`, before fines.
    static std::string amountText(int32_t level, int32_t index);

private:
    std::string where() const;

    int32_t goodsselectednumber = 0;
    bool continued_ = false;
};
