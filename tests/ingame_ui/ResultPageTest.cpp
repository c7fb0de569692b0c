/*
 * Shows the level-complete and level-fail pages and checks what that writes: the coin balance,
 * scores, stored preferences and page texts. Tests set static inputs such as the current level,
 * goods index, fines or failure flags before the call, because the pages read them when they are
 * shown. The reward table installed by the fixture supplies the score, while the coin pay is
 * worked out without it. Once a level has failed, the complete page is refused and pays nothing.
 */
#include "menu/PageSceneFixture.h"

#include <optional>

#include "levels/LevelManagerScript.h"
#include "state/StoreManager.h"

namespace {

// The level manager's reward table, as a gameplay scene carries it.
LevelManagerScript* addRewardTable(eng::World& world, std::vector<int32_t> rewards) {
    eng::GameObject* holder = world.createObject("LevelManager");
    // The holder is never switched on, so Instance is assigned by hand below.
    holder->setActive(false);
    auto* levels = holder->addComponent<LevelManagerScript>();
    levels->LevelReward = std::move(rewards);
    LevelManagerScript::Instance = levels;
    return levels;
}

}  // namespace

class ResultPageTest : public PageTest {
public:
    ResultPageTest() {
        addScene("theme_03");
        open("theme_03");
        // Entry n - 1 belongs to level n and holds n * 100, so level 15 reads the last entry,
        // 1500.
        addRewardTable(world, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500});
    }
};

// Pay is level * 500 * (goods + 1) - fines: level 15 with goods 2 earns 15 * 500 * 3 = 22500, and
// 100 in fines leaves 22400. Fines are not capped at the pay, so level 2 takes the balance from
// 1000 down to 700.
TEST_F(ResultPageTest, CompletedLevelPaysByGoodsChoiceLessTheFines) {
    struct Case {
        int32_t level, goods, fines, pay;
    };
    const Case cases[] = {
        {3, 1, 200, 2800},    // level 3, 1000 a level number, 200 in fines
        {1, 0, 0, 500},
        {15, 2, 100, 22400},
        {2, 0, 1300, -300},  // fines beyond the pay take coins away
    };
    for (const Case& c : cases) {
        StoreManager::SET_COINS(1000);
        SelectlevelPage::CurrentLevel = c.level;
        MoveCrane::goodsIndex = c.goods;
        IngameManager::FineAmount = c.fines;

        ui().ShowLevelComplete();

        const std::string label = "level " + std::to_string(c.level);
        EXPECT_EQ(StoreManager::GET_COINS(), 1000 + c.pay) << label;
        EXPECT_EQ(text("LevelComplete/Earned"), std::to_string(c.pay)) << label;
        EXPECT_EQ(text("LevelComplete/Coins"), std::to_string(1000 + c.pay)) << label;
        EXPECT_EQ(text("LevelComplete/Score"), std::to_string(c.level * 100)) << label;
    }
    // Scores add up over the run of the game, not per level.
    EXPECT_EQ(LevelCompletePage::TotScore, 300 + 100 + 1500 + 200);
    EXPECT_EQ(text("LevelComplete/TotalScore"), "2100");
}

TEST_F(ResultPageTest, TotalMoneyGainsTheLevelsScoreOnTopOfWhatItHeld) {
    eng::Preferences::instance().setInt("TotalMoney", 7000);
    // Level 4 tells the two apart: its own entry is 400, so a gain of 100 has to be the first
    // entry.
    SelectlevelPage::CurrentLevel = 4;
    ui().ShowLevelComplete();
    EXPECT_EQ(eng::Preferences::instance().getInt("TotalMoney"), 7000 + 100);  // the first reward, whatever the level
}

// The counter goes up by one when the finished level is at or above it: level 5 at 5 gives 6,
// level 2 at 6 changes nothing, level 7 at 3 gives 4.
TEST_F(ResultPageTest, UnlockCounterRisesOnlyFromTheFrontier) {
    struct Case {
        std::optional<int> stored;
        int32_t level;
        int expected;
    };
    const Case cases[] = {
        {5, 5, 6},             // the newest level opens the next one
        {6, 2, 6},             // a replay of an earlier level leaves it
        {3, 7, 4},             // past the frontier it still rises by one only
        {std::nullopt, 1, 1},  // never opened the level selection: absent reads 0
    };
    for (const Case& c : cases) {
        eng::Preferences& prefs = eng::Preferences::instance();
        // Without the delete, the row with no stored value would see the counter left by the row
        // before it.
        prefs.deleteKey(StoreManager::LEVELS_UNLOCK);
        if (c.stored) prefs.setInt(StoreManager::LEVELS_UNLOCK, *c.stored);
        SelectlevelPage::CurrentLevel = c.level;
        ui().ShowLevelComplete();
        EXPECT_EQ(prefs.getInt(StoreManager::LEVELS_UNLOCK, -1), c.expected) << "level " << c.level;
    }
}

TEST_F(ResultPageTest, ShortRewardTableIsReportedAndPaysTheCoinsAnyway) {
    // Level 3 needs a third entry and the table now has two. The score falls back to 0, while the
    // pay of 3 * 500 = 1500 does not depend on the table.
    LevelManagerScript::Instance->LevelReward = {100, 200};
    SelectlevelPage::CurrentLevel = 3;
    StoreManager::SET_COINS(0);
    eng::Log::Capture log;
    ui().ShowLevelComplete();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "LevelReward")) << log.dump();
    EXPECT_EQ(text("LevelComplete/Score"), "0");
    EXPECT_EQ(StoreManager::GET_COINS(), 1500);
}

TEST_F(ResultPageTest, WalletDisplayIsRefreshedAfterThePayment) {
    eng::GameObject* display = world.createObject("Wallet");
    display->addComponent<eng::Text>();
    display->addComponent<Coinsshow>();
    StoreManager::SET_COINS(10);
    frames(1);
    EXPECT_EQ(display->getComponent<eng::Text>()->text, "10");
    StoreManager::SET_COINS(20);
    frames(1);
    EXPECT_EQ(display->getComponent<eng::Text>()->text, "10") << "a display on its own text waits to be asked";

    // The balance is already 20 while the display still says 10. Level 2 adds 1000, and no frame
    // runs before the check, so the refresh has to happen inside the page call.
    SelectlevelPage::CurrentLevel = 2;
    ui().ShowLevelComplete();
    EXPECT_EQ(display->getComponent<eng::Text>()->text, "1020");
}

TEST_F(ResultPageTest, FailPageNamesTheFirstReasonThatHolds) {
    struct Case {
        bool fuel, goods, time;
        const char* shown;
    };
    // The first two rows show fuel and dropped goods each winning over time. The last row relies
    // on the one before it: with no flag set, the page leaves its text alone.
    const Case cases[] = {
        {true, false, true, "FUEL TANK EMPTY !"},
        {false, true, true, "CARGO DROPPED !"},
        {false, false, true, "TIME'S UP !"},
        {false, false, false, "TIME'S UP !"},  // no reason: the last one stays
    };
    StoreManager::SET_COINS(77);
    EXPECT_EQ(text("LevelFail/Reason"), "LEVEL FAILED");
    for (const Case& c : cases) {
        IngameManager::isoutofFuel = c.fuel;
        IngameManager::isGoodsFallDown = c.goods;
        IngameManager::isTimeUP = c.time;
        ui().ShowLevelFail();
        EXPECT_EQ(text("LevelFail/Reason"), c.shown);
        EXPECT_EQ(text("LevelFail/Coins"), "77");
    }
}

TEST_F(ResultPageTest, GivingUpFromPauseFailsTheLevelForGood) {
    ui().ShowPause();
    EXPECT_TRUE(IngameManager::isGamePaused);
    page<PausePage>()->Retry();
    EXPECT_FALSE(IngameManager::isGamePaused);
    EXPECT_TRUE(IngameManager::IsLevelFail);
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
    EXPECT_EQ(text("LevelFail/Reason"), "LEVEL FAILED") << "no reason flag: the layout's text stays";

    // The balance is zeroed after the failure, so any payment by the refused page would show.
    StoreManager::SET_COINS(0);
    ui().ShowLevelComplete();
    EXPECT_EQ(visiblePages(), (Pages{"LevelFail"}));
    EXPECT_EQ(StoreManager::GET_COINS(), 0) << "a refused complete page pays nothing";
}
