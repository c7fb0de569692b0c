/*
 * Tests the coin balance stored under STORECOINS in preferences: its creation, purchases, pay, a
 * value of the wrong type and reopening. StoreManager's functions are static and work on the
 * shared Preferences instance, so each test opens a file of its own in a new directory. Balances
 * are set through StoreManager or written straight to the key, then read back with GET_COINS.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>

#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "state/StoreManager.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using eng::Preferences;

namespace {

class StoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("wallet");
        Preferences::instance().open(dir / "prefs.json");
    }
    void TearDown() override {
        // Empties the shared instance before its directory goes, so no balance reaches the next
        // test.
        Preferences::instance().deleteAll();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(StoreManagerTest, FirstReadCreatesAnEmptyWallet) {
    Preferences& prefs = Preferences::instance();
    ASSERT_FALSE(prefs.hasKey("STORECOINS"));
    // The fallback of the read is 1; creating the key first must make it unreachable.
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_TRUE(prefs.hasKey("STORECOINS"));
    // The fallback of -7 would show if no number were stored, so 0 proves that the first read
    // wrote one.
    EXPECT_EQ(prefs.getInt("STORECOINS", -7), 0);
}

TEST_F(StoreManagerTest, DeductAcceptsExactBalanceAndRefusesShortBalance) {
    struct Case {
        int32_t balance, price;
        bool accepted;
        int32_t after;
    };
    // A price equal to the balance is accepted and leaves 0; one coin short is refused and leaves
    // the balance untouched. A price of 0 passes even with an empty wallet.
    const Case cases[] = {
        {5000, 5000, true, 0},
        {4999, 5000, false, 4999},
        {150000, 35000, true, 115000},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        StoreManager::SET_COINS(c.balance);
        EXPECT_EQ(StoreManager::CHECK_AND_DEDUCTCOINS(c.price), c.accepted) << c.balance << " - " << c.price;
        EXPECT_EQ(StoreManager::GET_COINS(), c.after) << c.balance << " - " << c.price;
    }
}

TEST_F(StoreManagerTest, AddTakesNegativePayAndSaturatesInsteadOfWrapping) {
    StoreManager::SET_COINS(1000);
    // The balance may go below zero, and later pay is set against the debt: -500 + 2500 = 2000.
    StoreManager::ADDCOINS(-1500);  // a level whose fines exceed its pay
    EXPECT_EQ(StoreManager::GET_COINS(), -500);
    StoreManager::ADDCOINS(2500);
    EXPECT_EQ(StoreManager::GET_COINS(), 2000);

    // Adding 100 would pass the upper limit by 90, so the balance stops there; the lower limit is
    // tested the same way.
    StoreManager::SET_COINS(std::numeric_limits<int32_t>::max() - 10);
    StoreManager::ADDCOINS(100);
    EXPECT_EQ(StoreManager::GET_COINS(), std::numeric_limits<int32_t>::max());
    StoreManager::SET_COINS(std::numeric_limits<int32_t>::min() + 10);
    StoreManager::ADDCOINS(-100);
    EXPECT_EQ(StoreManager::GET_COINS(), std::numeric_limits<int32_t>::min());
}

TEST_F(StoreManagerTest, BalanceStoredWithTheWrongTypeStartsOverWithAWarning) {
    Preferences::instance().setString("STORECOINS", "lots");
    // Capturing has to begin before the read that logs the warning.
    eng::Log::Capture log;
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "STORECOINS")) << log.dump();
    StoreManager::ADDCOINS(300);
    EXPECT_EQ(StoreManager::GET_COINS(), 300);
}

TEST_F(StoreManagerTest, WalletSurvivesReopeningTheStore) {
    StoreManager::ADDCOINS(2800);
    ASSERT_TRUE(Preferences::instance().save());
    // Opening the same file again makes the balance come from what save() wrote.
    Preferences::instance().open(dir / "prefs.json");
    EXPECT_EQ(StoreManager::GET_COINS(), 2800);
}

}  // namespace
