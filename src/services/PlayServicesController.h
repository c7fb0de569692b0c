#pragma once
// The game-services side of the boot scene: sign-in (interactive the first
// time, silent after one success), one leaderboard fed with each completed
// level's reward and ten achievements unlocked by designer-chosen levels.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PlayServicesController : public eng::Component {
public:
    static constexpr size_t kAchievementCount = 10;
    // This game's identifiers on its game-services project: a shared prefix,
    // then two digits, 00-09 for the achievements and 10 for the leaderboard.
    static constexpr std::string_view kIdPrefix = "trkgame-services";

    std::vector<int32_t> UnlockAchievementsInLvls;
    std::array<std::string, kAchievementCount> AchievementIds;
    bool IsCheckedSignIn = false;

    static inline eng::Handle<PlayServicesController> instance;

    static std::string achievementId(size_t k);
    static std::string leaderboardId();

    void awake() override;
    void start() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int32_t LvlNo);
    void SubmitScoreToLB(int32_t score);
};
