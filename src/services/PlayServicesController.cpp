/*
 * Signs the player in to the active game service and sends it achievements, scores and requests to
 * show its screens. start has to run before achievements are reported, because it fills
 * AchievementIds. CheckAutoSignIn and SignIn both end in SignInCallback, which remembers a success
 * in the preferences. Unlocks and scores are dropped while nobody is signed in, whereas a request
 * for a screen starts a sign-in instead.
 */
#include "services/PlayServicesController.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/Log.h"
#include "platform/gameservices/GameServices.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"

namespace {

eng::GameServices& services() { return eng::GameServices::active(); }

// 7 becomes "07". The remainder keeps the result at two digits, so 105 would become "05", and ids
// stay distinct only while kAchievementCount is below 100.
std::string twoDigits(size_t n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02zu", n % 100);
    return buf;
}

}  // namespace

std::string PlayServicesController::achievementId(size_t k) { return std::string(kIdPrefix) + twoDigits(k); }

// Takes the number right after the last achievement, so a change of kAchievementCount also changes
// this id.
std::string PlayServicesController::leaderboardId() { return std::string(kIdPrefix) + twoDigits(kAchievementCount); }

void PlayServicesController::awake() {
    instance = this;
    IsCheckedSignIn = false;
}

void PlayServicesController::start() {
    services().setDefaultLeaderboard(leaderboardId());
    eng::Log::info(std::string("--------------- PlayServices signed in: ") + (services().isSignedIn() ? "True" : "False"));
    for (size_t k = 0; k < kAchievementCount; ++k) AchievementIds[k] = achievementId(k);
    // Surplus entries are only reported here; Check_UnlockAchievement skips them by index.
    if (UnlockAchievementsInLvls.size() > kAchievementCount)
        eng::Log::error("PlayServicesController: field \"UnlockAchievementsInLvls\" has " +
                        std::to_string(UnlockAchievementsInLvls.size()) + " entries; only the first " +
                        std::to_string(kAchievementCount) + " have achievements");
    // The local screens show what each achievement asks for.
    std::vector<eng::LocalGameServices::Achievement> titles;
    for (size_t k = 0; k < kAchievementCount; ++k) {
        const bool known = k < UnlockAchievementsInLvls.size();
        // An achievement with no level in the list still gets an entry, titled "Hidden", so the
        // ids and titles stay complete.
        titles.push_back({AchievementIds[k], known ? "Complete level " + std::to_string(UnlockAchievementsInLvls[k]) : "Hidden", 0});
    }
    eng::LocalGameServices::instance().defineAchievements(std::move(titles));
}

void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // Set before the request goes out, so a second call while it is pending does not start
    // another.
    IsCheckedSignIn = true;
    eng::Preferences& prefs = eng::Preferences::instance();
    if (prefs.getString(PrefKeys::IsGoogleAuthenticate.name, std::string(PrefKeys::IsGoogleAuthenticate.absent)) == "false") {
        SignIn();
        return;
    }
    // The answer can come after this component has gone, so the callback holds a handle and checks
    // it.
    eng::Handle<PlayServicesController> self = this;
    services().authenticate(true, [self](bool ok) {
        if (self) self->SignInCallback(ok);
    });
}

void PlayServicesController::SignIn() {
    if (services().isSignedIn()) return;
    eng::Handle<PlayServicesController> self = this;
    services().authenticate(false, [self](bool ok) {
        if (self) self->SignInCallback(ok);
    });
}

// A failure leaves the stored preference as it was.
void PlayServicesController::SignInCallback(bool success) {
    if (success) {
        eng::Preferences::instance().setString(PrefKeys::IsGoogleAuthenticate.name, "true");
        eng::Log::info("--------------- SignIn success");
    } else {
        eng::Log::info("--------------- SignIn failed");
    }
}

void PlayServicesController::ShowLeaderBoards() {
    if (services().isSignedIn()) {
        services().showScreen(eng::GameServices::Screen::Leaderboard);
        return;
    }
    // The screen does not open by itself after this sign-in; the player has to ask for it again.
    SignIn();
    eng::Log::info("Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
    if (services().isSignedIn()) {
        services().showScreen(eng::GameServices::Screen::Achievements);
        return;
    }
    SignIn();
    eng::Log::info("Cannot show Achievements, not logged in");
}

void PlayServicesController::Check_UnlockAchievement(int32_t LvlNo) {
    eng::Log::info("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
    // The position in the list is the achievement's index: with levels 5, 10 and 20, level 10
    // gives k = 1 and reports AchievementIds[1]. A level listed twice uses its first position.
    auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (it == UnlockAchievementsInLvls.end()) return;
    const size_t k = static_cast<size_t>(it - UnlockAchievementsInLvls.begin());
    eng::Log::info("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(k));
    // The bound protects the AchievementIds lookup, since the level list can be longer than the
    // ids.
    if (k >= kAchievementCount || !services().isSignedIn()) return;
    services().reportProgress(AchievementIds[k], 100.0, [](bool ok) {
        eng::Log::info(std::string("Achievement unlocked") + (ok ? "True" : "False"));
    });
}

void PlayServicesController::SubmitScoreToLB(int32_t score) {
    // The score is not kept for later, so one reached while signed out is not sent after a
    // sign-in.
    if (!services().isSignedIn()) return;
    services().reportScore(score, leaderboardId(), [](bool ok) {
        eng::Log::info(std::string("Score submitted to LB") + (ok ? "True" : "False"));
    });
}

ENG_COMPONENT(PlayServicesController) {
    r.field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)
        .method("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn)
        .method("SignIn", &PlayServicesController::SignIn)
        .method("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards)
        .method("ShowAchievements", &PlayServicesController::ShowAchievements);
}
