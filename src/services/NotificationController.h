#pragma once
// Reminder notifications: a chain of messages this device sends itself
// through the push service, `duration` hours apart, topped up at every start
// to `TotalNotivationsCount` pending messages. A message may carry coins,
// paid when the player opens the game from it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
struct PushMessage;
}

enum class NotificationRewardType : int32_t { None = 0, Coins = 1 };

class NotificationController : public eng::Component {
public:
    using RewardType = NotificationRewardType;
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    std::vector<std::string> LocalNotifications;
    std::vector<RewardType> RewardTypeList;
    std::vector<int32_t> RewardCoins;
    int32_t duration = 48;
    std::string PushAppID;
    std::string PushProjectID;  // kept for the record; the service is started without it
    int32_t NotificationIndex = 0;
    TimePoint nextTime{};
    int32_t NoOfNotificationsToSet = 0;
    int32_t TotalNotivationsCount = 1;

    static inline eng::Handle<NotificationController> instance;
    static constexpr std::string_view keyy = "NotificationTime";
    static inline TimePoint lasttime{};
    static inline TimePoint currentTime{};
    // The wall clock; tests move it.
    static inline std::function<TimePoint()> now = [] { return Clock::now(); };

    void awake() override;
    void start() override;

    // `category` is the game category's name ("Driving", "Simulation", ...).
    void InitPushLocally(std::string_view category);
    void InitPushWithAppID(const std::string& appId);
    void GetTimeNSetNotification();
    void SetNotification(int32_t count);
    void GoToNextNotification();
    void HandleNotificationReceived(const eng::PushMessage& message);
    void HandleNotificationOpened(const eng::PushMessage& message);
    void sendTestNotification(int32_t seconds);
    // A top-up or test post is under way.
    bool posting() const { return chain_.running(); }

    // The built-in application id of a category; empty outside the table.
    static std::string_view builtInAppId(std::string_view category);
    // "NotificationTime" is local time as "YYYY-MM-DD HH:MM:SS".
    static std::string formatLocal(TimePoint t);
    static std::optional<TimePoint> parseLocal(std::string_view text);
    // "send_after": universal time, weekday, day, month name, year and time.
    static std::string formatSendAfter(TimePoint t);
    // The request record for text `index` sent at `sendAt`, as JSON.
    std::string requestFor(int32_t index, TimePoint sendAt) const;

private:
    eng::Routine postChain(int32_t count);
    eng::Routine postTest(int32_t seconds);
    void storeLastTime();
    bool listsUsable() const;

    eng::RoutineRef chain_;
};
