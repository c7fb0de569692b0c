#pragma once
// What the game asks of a game-services platform: a signed-in player, one or
// more leaderboards and a set of achievements, with their screens. Results
// come back through callbacks on the main thread. The active backend is
// reached through active(); the local one below is the default.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameServices {
public:
    using Done = std::function<void(bool success)>;
    enum class Screen { None, Leaderboard, Achievements };

    virtual ~GameServices() = default;

    static GameServices& active();
    // Null puts the local backend back.
    static void setActive(GameServices* backend);

    virtual bool isSignedIn() const = 0;
    // Silent: only a player known from an earlier sign-in, no questions.
    virtual void authenticate(bool silent, Done done) = 0;
    virtual void setDefaultLeaderboard(const std::string& leaderboardId) = 0;
    virtual void reportProgress(const std::string& achievementId, double percent, Done done) = 0;
    virtual void reportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
    virtual void showScreen(Screen screen) = 0;
};

}  // namespace eng
