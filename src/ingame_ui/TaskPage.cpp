/*
 * Fills in the mission brief and hands the chosen goods to the level. OpenPage calls AssignTask,
 * which writes the three pays, marks the current choice and picks names and sprites by the level's
 * goods group. Clicks change only the stored choice and its marks; OnContinueClick passes it to
 * IngameManager and closes the page. The continued_ flag set there is also read by the HUD.
 */
#include "ingame_ui/TaskPage.h"

#include "ingame_ui/LevelCompletePage.h"
#include "levels/IngameManager.h"
#include "menu/SelectlevelPage.h"
#include "menu/UIManager.h"
#include "platform/app/Log.h"
#include "state/WhenPresent.h"

std::string TaskPage::where() const { return "TaskPage on " + gameObject().path(); }


// Picks which name and sprite lists the brief shows; level 10, for example, gives group 2. The
// groups do not run in order of level, so a new level needs its own case.
int32_t TaskPage::goodsGroup(int32_t level) {
    switch (level) {
        case 1: case 2: case 3: return 1;
        case 4: case 5: case 6: case 10: case 11: case 12: case 14: return 2;
        case 7: case 8: case 9: case 13: case 15: return 3;
        default: return 0;
    }
}

std::string TaskPage::amountText(int32_t level, int32_t index) {
    return "$ " + std::to_string(LevelCompletePage::basePay(level, index));
}

// Read once a level: once continued it stays closed.
void TaskPage::OpenPage() {
    // Nothing in this class sets continued_ back to false, so the brief opens again only on a new
    // page object.
    if (continued_) return;
    gameObject().setActive(true);
    AssignTask(SelectlevelPage::CurrentLevel);
}


// lvlno is not read: the brief always shows the level being played.
void TaskPage::AssignTask(int32_t) {
    const int32_t level = SelectlevelPage::CurrentLevel;
    if (Amount1) Amount1->text = amountText(level, 0);
    if (Amount2) Amount2->text = amountText(level, 1);
    if (Amount3) Amount3->text = amountText(level, 2);

    // Applies the stored choice again, so that the marks agree with it whatever the layout had
    // switched on.
    OnSelectGoodsClick(goodsselectednumber);

    const std::vector<std::string>* sprites = nullptr;
    const std::array<std::string, 3>* names = nullptr;
    const char* field = "";
    switch (goodsGroup(level)) {
        case 1: sprites = &Goods_1_sprite, names = &GoodsArr1, field = "Goods_1_sprite"; break;
        case 2: sprites = &Goods_2_sprite, names = &GoodsArr2, field = "Goods_2_sprite"; break;
        case 3: sprites = &Goods_3_sprite, names = &GoodsArr3, field = "Goods_3_sprite"; break;
        // For a level in no group the names and images stay as the layout has them; the pays and
        // the mark are already set by now.
        default: return;
    }
    // One page serves a theme's levels of every group: a fixed name would call a car a trunk.
    eng::Text* labels[3] = {goods1.get(), goods2.get(), goods3.get()};
    for (size_t i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->text = (*names)[i];
    for (size_t i = 0; i < 3; ++i) {
        eng::UiImage* image = i < GoodsImg.size() ? GoodsImg[i].get() : nullptr;
        if (!image) {
            // A missing image or sprite is logged and skipped on its own, so the other choices are
            // still drawn.
            eng::Log::error(where() + ": GoodsImg has no image " + std::to_string(i));
            continue;
        }
        if (i >= sprites->size()) {
            eng::Log::error(where() + ": " + field + " has no sprite " + std::to_string(i));
            continue;
        }
        image->sprite = (*sprites)[i];
    }
}

void TaskPage::OnSelectGoodsClick(int32_t indx) {
    goodsselectednumber = indx;
    if (indx < 0 || indx > 2) return;
    eng::GameObject* marks[3] = {SelectMark1.get(), SelectMark2.get(), SelectMark3.get()};
    // Switches all three marks, not just the new one, so that the former choice loses its mark.
    for (int32_t i = 0; i < 3; ++i)
        if (marks[i]) marks[i]->setActive(i == indx);
}

void TaskPage::OnContinueClick() {
    // Set even when there is no IngameManager, because OpenPage and the HUD's update() both depend
    // on it.
    continued_ = true;
    whenPresent(IngameManager::Instance, "SelectGoodsItem and CloseTarget", [this](IngameManager& run) {
        // The choice is handed over before CloseTarget is called, while the level is still showing
        // its brief.
        run.SelectGoodsItem(goodsselectednumber);
        run.CloseTarget();
    });
    ClosePage();
}

void TaskPage::OnHomeClick() {
    whenPresent(UIManager::Obj, "ShowMenu", [](UIManager& ui) { ui.ShowMenu(); });
}

ENG_COMPONENT(TaskPage) {
    r.base<Page>()
        .field("goods1", &TaskPage::goods1)
        .field("goods2", &TaskPage::goods2)
        .field("goods3", &TaskPage::goods3)
        .field("Amount1", &TaskPage::Amount1)
        .field("Amount2", &TaskPage::Amount2)
        .field("Amount3", &TaskPage::Amount3)
        .field("SelectMark1", &TaskPage::SelectMark1)
        .field("SelectMark2", &TaskPage::SelectMark2)
        .field("SelectMark3", &TaskPage::SelectMark3)
        .field("GoodsImg", &TaskPage::GoodsImg)
        .field("Goods_1_sprite", &TaskPage::Goods_1_sprite)
        .field("Goods_2_sprite", &TaskPage::Goods_2_sprite)
        .field("Goods_3_sprite", &TaskPage::Goods_3_sprite)
        .method("OpenPage", &TaskPage::OpenPage)
        .method("AssignTask", &TaskPage::AssignTask)
        .method("OnSelectGoodsClick", &TaskPage::OnSelectGoodsClick)
        .method("OnContinueClick", &TaskPage::OnContinueClick)
        .method("OnHomeClick", &TaskPage::OnHomeClick);
}
