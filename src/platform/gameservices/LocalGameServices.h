#pragma once
// Game services kept on this machine: the player, the best score of each
// leaderboard and the unlocked achievements live in one JSON file beside the
// preferences, replaced atomically at every change. Interactive sign-in makes
// the local player (named after the user account); a silent one finds the
// player an earlier sign-in made.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/gameservices/GameServices.h"

namespace eng {

class LocalGameServices : public GameServices {
public:
    struct Achievement {
        std::string id;
        std::string title;
        double percent = 0;
        bool unlocked() const { return percent >= 100.0; }
    };
    struct Score {
        std::string player;
        int64_t best = 0;
        int reports = 0;
    };

    static LocalGameServices& instance();
    static std::filesystem::path defaultFile(const std::filesystem::path& preferencesFile);

    // Loads the file (a missing one starts empty, a damaged one is set aside
    // with a warning) and signs nobody in.
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    // The achievements this game has, in their order, with the titles the
    // screen shows. Progress already saved for an id is kept.
    void defineAchievements(std::vector<Achievement> achievements);

    bool isSignedIn() const override { return signedIn_; }
    void authenticate(bool silent, Done done) override;
    void setDefaultLeaderboard(const std::string& leaderboardId) override { defaultLeaderboard_ = leaderboardId; }
    void reportProgress(const std::string& achievementId, double percent, Done done) override;
    void reportScore(int64_t score, const std::string& leaderboardId, Done done) override;
    void showScreen(Screen screen) override { screen_ = screen; }

    // ---- what the screens draw ----
    Screen screen() const { return screen_; }
    void closeScreen() { screen_ = Screen::None; }
    const std::string& playerName() const { return player_; }
    // The defined achievements with their saved progress.
    std::vector<Achievement> achievements() const;
    // The default leaderboard's entry of the local player, if it has one.
    const Score* leaderboardEntry() const;
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }

private:
    bool save();

    std::filesystem::path file_;
    bool signedIn_ = false;
    std::string player_;  // empty: nobody has signed in on this machine
    std::string defaultLeaderboard_;
    std::vector<Achievement> defined_;
    std::map<std::string, double> progress_;  // by id; ids not defined (yet) are kept too
    std::map<std::string, Score> leaderboards_;
    Screen screen_ = Screen::None;
};

}  // namespace eng
