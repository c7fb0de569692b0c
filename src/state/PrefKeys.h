#pragma once
// Every key the game keeps in the preferences store, with the value a read
// gives when the key is absent. Nothing is ever deleted or migrated.
// Boolean texts are exactly "true" and "false".
#include <string>
#include <string_view>

struct IntPrefKey {
    std::string_view name;
    int absent;
};

struct TextPrefKey {
    std::string_view name;
    std::string_view absent;
};

struct PrefKeys {
    // ---- progress and settings ----

    // Coin balance; created as 0 by the first wallet operation. Only StoreManager touches it.
    static constexpr IntPrefKey STORECOINS{"STORECOINS", 0};
    // Highest level that may be played (1..15). The level selection page creates it as 1;
    // other reads before that give 0. Raised by the level-complete page.
    static constexpr IntPrefKey LEVELSUNLOCK{"LEVELSUNLOCK", 0};
    // Running total of the completion scores of every level ever completed.
    static constexpr IntPrefKey TotalMoney{"TotalMoney", 0};
    // Present (as 1) once the driving tutorial was closed; only presence is tested.
    static constexpr IntPrefKey Tutorial{"Tutorial", 0};
    // Sound switch; the pause and settings pages create it as "true".
    static constexpr TextPrefKey IsPlayingSound{"IsPlayingSound", "true"};
    // On-screen steering: 0 wheel, 1 left/right buttons, 2 tilt. Written by the STEERING button.
    static constexpr IntPrefKey SteeringMode{"SteeringMode", 1};

    // Lock state of truck i (0..9) under "Bike<i+1>": "Unlock" (owned) or "Lock".
    // The showroom creates them: truck 0 unlocked, the rest locked.
    static constexpr std::string_view BikePrefix = "Bike";
    static constexpr std::string_view BikeUnlocked = "Unlock";
    static constexpr std::string_view BikeLocked = "Lock";
    static constexpr int BikeCount = 10;
    static std::string bikeKey(int truck) { return std::string(BikePrefix) + std::to_string(truck + 1); }

    // ---- services ----

    // Earlier starts of the game; read at start, then stored plus 1.
    static constexpr IntPrefKey SessionCount{"SessionCount", 0};
    // "true" once the welcome gift was offered; its presence picks the start-up path.
    static constexpr TextPrefKey IsGotWelcomeGift{"IsGotWelcomeGift", ""};
    // "true" once the rate pop-up was answered (either button).
    static constexpr TextPrefKey IsRated{"IsRated", "false"};
    // "true" once the player shared the game.
    static constexpr TextPrefKey IsFBShared{"IsFBShared", "false"};
    // "true" once the follow reward of that social page was taken.
    static constexpr TextPrefKey FacebookUsed{"FacebookUsed", "false"};
    static constexpr TextPrefKey TwitterUsed{"TwitterUsed", "false"};
    static constexpr TextPrefKey InstagramUsed{"InstagramUsed", "false"};
    static constexpr TextPrefKey YoutubeUsed{"YoutubeUsed", "false"};
    // Next social button: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram; a stored 4 wraps to 0.
    static constexpr IntPrefKey ScocialBtnType{"ScocialBtnType", 0};
    // More-games tile shown last.
    static constexpr IntPrefKey LastShownMGIndex{"LastShownMGIndex", -1};
    // "true" once a game-services sign-in succeeded; later starts sign in silently.
    static constexpr TextPrefKey IsGoogleAuthenticate{"IsGoogleAuthenticate", "false"};
    // Written "false" when the first notification chain is scheduled; only presence is tested.
    static constexpr TextPrefKey firstTime{"firstTime", ""};
    // Local date and time of the last scheduled notification.
    static constexpr TextPrefKey NotificationTime{"NotificationTime", ""};
    // Index of the next notification text.
    static constexpr IntPrefKey LastUsedNotificationID{"LastUsedNotificationID", 0};
    // 1 once the first-start full-screen switch has run.
    static constexpr IntPrefKey EnableFullScreen{"EnableFullScreen", 0};
};
