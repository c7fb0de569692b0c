/*
 * Plays the game services controller against the local file backend and checks sign-in,
 * achievements, the leaderboard and recovery from a damaged file. restart() stands for a new
 * process: it replaces the world, reopens the backend from the same path and returns a new
 * controller. What still holds afterwards must therefore have been kept in the services file or in
 * the preferences. A controller pointer taken before a restart is dangling after it.
 */
#include "services/PlayServicesController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"
#include "support/TempDir.h"

namespace {

using eng::LocalGameServices;

class PlayServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("gs");
        eng::Preferences::instance().open(dir / "prefs.json");
        restart();
    }
    void TearDown() override {
        local().open({});
        std::filesystem::remove_all(dir);
    }
    static LocalGameServices& local() { return LocalGameServices::instance(); }

    // A new start of the game: the backend reads its file again, a new boot
    // scene makes a new controller.
    PlayServicesController* restart() {
        // The assignment destroys the old world and its controller before the new controller is
        // added, so the two do not exist side by side.
        world = std::make_unique<eng::World>();
        local().open(dir / "game-services.json");
        auto* c = world->createObject("PlayServices")->addComponent<PlayServicesController>();
        // The position in this list picks the achievement: level 3 stands at index 2 and unlocks
        // the third one. A level that is not listed, such as 4, unlocks none.
        c->UnlockAchievementsInLvls = {1, 2, 3, 5, 7, 9, 11, 13, 14, 15};
        world->step(1.0f / 60.0f);
        return c;
    }
    std::vector<bool> unlocked() const {
        std::vector<bool> out;
        for (const auto& a : local().achievements()) out.push_back(a.unlocked());
        return out;
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::World> world;
};

}  // namespace

TEST_F(PlayServicesTest, FirstStartSignsInOnceAndLaterStartsSignInSilently) {
    PlayServicesController* c = PlayServicesController::instance.get();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(local().isSignedIn());
    // The preferences hold no sign-in yet, so this is the first-start path; its success is
    // recorded as the string "true", which later starts go by.
    c->CheckAutoSignIn();
    EXPECT_TRUE(local().isSignedIn());
    EXPECT_EQ(eng::Preferences::instance().getString(PrefKeys::IsGoogleAuthenticate.name), "true");
    EXPECT_FALSE(local().playerName().empty());

    c = restart();
    EXPECT_FALSE(local().isSignedIn());
    c->CheckAutoSignIn();
    EXPECT_TRUE(local().isSignedIn());

    // A silent sign-in finds no player when the services file went: signed out
    // for the run, and the menu's second report tries nothing more.
    std::filesystem::remove(dir / "game-services.json");
    c = restart();
    c->CheckAutoSignIn();
    EXPECT_FALSE(local().isSignedIn());
    c->CheckAutoSignIn();
    EXPECT_FALSE(local().isSignedIn());
}

TEST_F(PlayServicesTest, CompletedLevelsUnlockTheirAchievementAndFeedTheLeaderboard) {
    PlayServicesController* c = PlayServicesController::instance.get();
    // Signed out: nothing is remembered for later.
    c->Check_UnlockAchievement(1);
    c->SubmitScoreToLB(500);
    EXPECT_EQ(local().leaderboardEntry(), nullptr);

    c->SignIn();
    struct Level {
        int32_t number;
        int32_t reward;
    };
    // The order is mixed on purpose: the best score must be the highest, 800, and not the last,
    // 600. The count of 4 reports also shows that the 500 submitted while signed out was dropped.
    for (Level l : {Level{1, 500}, Level{4, 800}, Level{3, 700}, Level{2, 600}}) {
        c->Check_UnlockAchievement(l.number);
        c->SubmitScoreToLB(l.reward);
    }
    const std::vector<bool> expected = {true, true, true, false, false, false, false, false, false, false};
    EXPECT_EQ(unlocked(), expected);
    ASSERT_NE(local().leaderboardEntry(), nullptr);
    EXPECT_EQ(local().leaderboardEntry()->best, 800);
    EXPECT_EQ(local().leaderboardEntry()->reports, 4);

    // Kept across starts, and the screens only open signed in.
    c = restart();
    // Achievements and scores can be read before anyone signs in, since the restart loaded them
    // from the file.
    EXPECT_EQ(unlocked(), expected);
    EXPECT_EQ(local().leaderboardEntry()->best, 800);
    eng::Log::Capture log;
    // While signed out this opens no screen but starts a sign-in, which is why ShowAchievements()
    // below succeeds without a call to SignIn().
    c->ShowLeaderBoards();
    EXPECT_EQ(local().screen(), eng::GameServices::Screen::None);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Cannot show leaderboard: not authenticated"));
    EXPECT_TRUE(local().isSignedIn());  // the interactive sign-in it started
    c->ShowAchievements();
    EXPECT_EQ(local().screen(), eng::GameServices::Screen::Achievements);
}

TEST_F(PlayServicesTest, ADamagedServicesFileIsSetAsideAndPlayGoesOn) {
    {
        std::ofstream(dir / "game-services.json") << "{ not json";
    }
    eng::Log::Capture log;
    // The reopened backend moves the unreadable file to a .damaged name and carries on empty, so
    // the old content is kept for inspection.
    PlayServicesController* c = restart();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "set aside"));
    EXPECT_TRUE(std::filesystem::exists(dir / "game-services.json.damaged"));
    c->SignIn();
    c->Check_UnlockAchievement(2);
    restart();
    // Level 2 stands at index 1. Finding it unlocked after another restart shows that a readable
    // file was written in place of the damaged one.
    EXPECT_TRUE(unlocked()[1]);
}
