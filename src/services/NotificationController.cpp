/*
 * Schedules reminder messages to this device through the push service and pays the coins an opened
 * message carries. InitPushLocally picks an application id, InitPushWithAppID starts the client,
 * and GetTimeNSetNotification works out how many messages to add. postChain then posts them one at
 * a time, moving lasttime forward with each success. The end of the chain and the next text's
 * index are kept in preferences, so a later start can carry on from them. lasttime and currentTime
 * are static, and must be set before SetNotification starts the routine.
 */
#include "services/NotificationController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/app/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Preferences.h"
#include "platform/push/PushClient.h"
#include "services/CallbacksController.h"
#include "state/PrefKeys.h"
#include "state/StoreManager.h"

namespace {

using Hours = std::chrono::duration<double, std::ratio<3600>>;

// Application ids of this game's push projects, one per category (Action,
// Tapping and Other share one). They are sent with each post, never logged.
struct CategoryAppId {
    std::string_view category;
    std::string_view appId;
};
constexpr CategoryAppId kBuiltInAppIds[] = {
    {"Driving", "3f6c2a0e-8b1d-4c57-9e2a-71d4b08c5e13"},    {"Simulation", "a92e5d14-07c3-4b8f-b6d1-2c9e4f7a8b05"},
    {"Racing", "5d0b7e38-c4a2-41f9-8e63-9a1f2b7c4d60"},     {"Casual", "c18f4a97-3e5b-4d20-a7c6-58b0e9d1f234"},
    {"Match3", "7e2d9c51-a6f0-4b38-9d47-e3c15a8b6f92"},     {"Action", "0b4a6e2c-9d17-4f85-b3e0-6c8d2a5f1e47"},
    {"Tapping", "0b4a6e2c-9d17-4f85-b3e0-6c8d2a5f1e47"},    {"Other", "0b4a6e2c-9d17-4f85-b3e0-6c8d2a5f1e47"},
};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

std::string fixed(double v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << v;
    return out.str();
}

}  // namespace

void NotificationController::awake() { instance = this; }

void NotificationController::start() { eng::Log::error("-------------- DateNow=" + formatLocal(now())); }

// Compares the exact name, case included. The returned view points into the constant table, so it
// stays valid; an unknown category gives an empty view.
std::string_view NotificationController::builtInAppId(std::string_view category) {
    for (const CategoryAppId& c : kBuiltInAppIds)
        if (c.category == category) return c.appId;
    return {};
}

void NotificationController::InitPushLocally(std::string_view category) {
    // An id set on the component wins over the category table.
    if (!PushAppID.empty()) {
        InitPushWithAppID(PushAppID);
        return;
    }
    const std::string_view id = builtInAppId(category);
    if (id.empty()) {
        eng::Log::warning("NotificationController: no push application for game category '" + std::string(category) +
                          "'; no reminders in this run");
        return;
    }
    InitPushWithAppID(std::string(id));
}

void NotificationController::InitPushWithAppID(const std::string& appId) {
    eng::Log::info("--------------- InitPushWithAppID");
    eng::PushClient& push = eng::PushClient::instance();
    // The push client keeps these callbacks, so they hold a handle and do nothing once the
    // component has gone.
    eng::Handle<NotificationController> self = this;
    push.start(appId, {[self](const eng::PushMessage& m) {
                           if (self) self->HandleNotificationReceived(m);
                       },
                       [self](const eng::PushMessage& m) {
                           if (self) self->HandleNotificationOpened(m);
                       }});
    const eng::PushClient::DeviceIds ids = push.deviceIds();
    const bool subscribed = !ids.pushToken.empty();
    eng::Log::info(std::string("pushState.subscriptionStatus.subscribed : ") + (subscribed ? "True" : "False"));
    eng::Log::info("pushState.subscriptionStatus.userId : " + ids.userId);
    // Runs whether or not the device is subscribed; postChain checks the push token itself before
    // each post.
    GetTimeNSetNotification();
}

void NotificationController::GetTimeNSetNotification() {
    const int32_t T = TotalNotivationsCount;
    const int32_t d = duration;
    // duration is a divisor below, so zero has to be stopped here.
    if (d <= 0 || T <= 0) {
        eng::Log::error("NotificationController: field \"duration\" and \"TotalNotivationsCount\" must be above 0; no reminders");
        return;
    }
    if (!prefs().hasKey(PrefKeys::firstTime.name)) {
        eng::Log::info("--------------- GetTimeNSetNotifications for firstTime");
        prefs().setString(PrefKeys::firstTime.name, "false");
        NoOfNotificationsToSet = T;
        // An end equal to now makes the first message fall one duration from now, the second two
        // durations, and so on.
        lasttime = currentTime = now();
        SetNotification(T);
        // Gives the next start a readable end even if the routine stops before storing one. As
        // that end is then in the past, the full chain is tried again.
        storeLastTime();
        return;
    }
    currentTime = now();
    const std::string stored = prefs().getString(PrefKeys::NotificationTime.name, std::string(PrefKeys::NotificationTime.absent));
    const std::optional<TimePoint> end = parseLocal(stored);
    if (!end) {
        // A chain whose end cannot be read is treated as run out: scheduling
        // anew costs a message at worst, guessing could stop reminders for good.
        eng::Log::error("NotificationController: preference \"" + std::string(keyy) + "\" holds '" + stored +
                        "', not a date and time; the chain is scheduled anew");
    }
    // Hours until the last scheduled message. An unreadable end counts as 0, which leads to the
    // branch that schedules a full chain.
    const double h = end ? Hours(*end - currentTime).count() : 0.0;
    eng::Log::info("hours=" + std::to_string(static_cast<long long>(h) % 24));
    eng::Log::error("--------GetNSetNotifications diff=" + fixed(h) + "::hours=" + fixed(h));
    lasttime = end.value_or(currentTime);

    // More than one duration is left, so only the difference is added. An end between 0 and one
    // duration ahead matches neither branch: nothing is posted and the stored end stays.
    if (h / d > 1) {
        const long long r = std::llrint(h);  // halves to the even neighbour
        const long long m = r % d;
        const long long extra = m != 0 ? d - m : 0;
        eng::Log::error("extraTime=" + std::to_string(extra));
        // With T = 3, d = 48 and h = 50, extra is 46 and n = (144 - 50) / 48 = 1. lasttime becomes
        // now + 48 * 2 - 46 = 50 hours, and the one new message goes out at 98 hours.
        const long long n = (static_cast<long long>(T) * d - static_cast<long long>(h)) / d;
        // An end further ahead than the whole chain gives a negative n: with T = 3, d = 48 and h =
        // 200 it is -1, which becomes 0 and posts nothing.
        NoOfNotificationsToSet = static_cast<int32_t>(std::clamp<long long>(n, 0, T));
        eng::Log::error("Notification setCount 22222=" + std::to_string(NoOfNotificationsToSet));
        lasttime = currentTime + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::hours(static_cast<long long>(d) * (T - NoOfNotificationsToSet) - extra));
        SetNotification(NoOfNotificationsToSet);
    } else if (h <= 0) {
        // The chain has run out, so all T messages are counted from now, as on the first start.
        NoOfNotificationsToSet = T;
        lasttime = currentTime = now();
        SetNotification(T);
    }
}

bool NotificationController::listsUsable() const {
    if (LocalNotifications.empty()) {
        eng::Log::error("NotificationController: field \"LocalNotifications\" is empty; no reminders are posted");
        return false;
    }
    return true;
}

void NotificationController::SetNotification(int32_t count) {
    // The count is tested first, so a chain that needs no messages does not log an error about an
    // empty list.
    if (count <= 0 || !listsUsable()) return;
    // posting() reads chain_, so the routine's reference has to be stored here.
    chain_ = startRoutine(postChain(count), "SetNotification");
}

// The text, reward type and coin amount are matched by the same index in three lists. An index
// past the texts sends an empty text, and one past the reward types sends no coins. The only
// recipient is this device's own user id.
std::string NotificationController::requestFor(int32_t index, TimePoint sendAt) const {
    const size_t i = static_cast<size_t>(index);
    nlohmann::json record = {
        {"contents", {{"en", i < LocalNotifications.size() ? LocalNotifications[i] : std::string()}}},
        {"include_player_ids", {eng::PushClient::instance().deviceIds().userId}},
        {"send_after", formatSendAfter(sendAt)},
    };
    if (i < RewardTypeList.size() && RewardTypeList[i] == RewardType::Coins) {
        // A coin text without its amount would pay nothing; say so rather than post 0.
        if (i < RewardCoins.size())
            record["data"] = {{"coins", std::to_string(RewardCoins[i])}};
        else
            eng::Log::error("NotificationController: field \"RewardCoins\" has no entry " + std::to_string(i) +
                            "; the message goes without coins");
    }
    return record.dump();
}

// Posts one message per round and waits for its answer before the next, so the text index and
// lasttime move only past messages that were accepted.
eng::Routine NotificationController::postChain(int32_t count) {
    eng::PushClient& push = eng::PushClient::instance();
    while (count > 0) {
        // Checked in each round. Stopping here writes nothing, so the stored end stays as it was.
        if (push.deviceIds().pushToken.empty()) {
            eng::Log::error("Error Device not recognised");
            co_return;
        }
        nextTime = lasttime + std::chrono::duration_cast<Clock::duration>(std::chrono::hours(duration));
        // The offset is measured from currentTime, the moment the chain was worked out. With
        // lasttime 50 hours after it and a duration of 48, t is 98.
        const double t = Hours(nextTime - currentTime).count();
        eng::Log::error("SetNotification nextTime=" + fixed(t) + ":::tm=" + fixed(t));
        NotificationIndex = prefs().getInt(PrefKeys::LastUsedNotificationID.name, PrefKeys::LastUsedNotificationID.absent);
        // A stored index can lie outside the list, for instance after the list got shorter; it
        // starts over at the first text.
        if (NotificationIndex < 0 || static_cast<size_t>(NotificationIndex) >= LocalNotifications.size())
            NotificationIndex = 0;
        const TimePoint sendAt = now() + std::chrono::duration_cast<Clock::duration>(Hours(t));
        std::shared_ptr<eng::WebRequest> post = push.postNotification(requestFor(NotificationIndex, sendAt));
        eng::WaitFor sent{post};
        // post is a shared pointer held across the wait, so the request can still be read for its
        // error afterwards.
        co_await sent;
        if (std::string why = eng::PushClient::postError(*post); !why.empty()) {
            eng::Log::info("Notification Falied to post: " + why);
            // lasttime still marks the last accepted message, so the next start reckons from there
            // and the failed text comes up again.
            storeLastTime();
            co_return;
        }
        // Has to come after the error check, as it saves the next text's index for good.
        GoToNextNotification();
        lasttime = nextTime;
        --count;
        eng::Log::info("Notification Posted Successful NotificationCount=" + std::to_string(count));
    }
    storeLastTime();
}

void NotificationController::storeLastTime() { prefs().setString(keyy, formatLocal(lasttime)); }

void NotificationController::GoToNextNotification() {
    ++NotificationIndex;
    // With 3 texts, index 2 goes to 3 and wraps to 0.
    if (NotificationIndex < 0 || static_cast<size_t>(NotificationIndex) >= LocalNotifications.size()) NotificationIndex = 0;
    prefs().setInt(PrefKeys::LastUsedNotificationID.name, NotificationIndex);
}

void NotificationController::sendTestNotification(int32_t seconds) {
    if (!listsUsable()) return;
    chain_ = startRoutine(postTest(seconds), "sendTestNotification");
}

// Posts a single message the given number of seconds ahead. It moves on to the next text like the
// chain does, but leaves lasttime and the stored end alone.
eng::Routine NotificationController::postTest(int32_t seconds) {
    NotificationIndex = prefs().getInt(PrefKeys::LastUsedNotificationID.name, PrefKeys::LastUsedNotificationID.absent);
    if (NotificationIndex < 0 || static_cast<size_t>(NotificationIndex) >= LocalNotifications.size()) NotificationIndex = 0;
    std::shared_ptr<eng::WebRequest> post = eng::PushClient::instance().postNotification(
        requestFor(NotificationIndex, now() + std::chrono::seconds(seconds)));
    eng::WaitFor sent{post};
    co_await sent;
    if (std::string why = eng::PushClient::postError(*post); !why.empty()) {
        eng::Log::info("Notification Falied to post: " + why);
        co_return;
    }
    eng::Log::info("Notification Posted Successful");
    GoToNextNotification();
}

// Only logs. Coins are paid on opening, so a message that arrives and is then opened does not pay
// twice.
void NotificationController::HandleNotificationReceived(const eng::PushMessage& message) {
    eng::Log::info("[HandleNotificationReceived] body=" + message.body + " displayType=notification");
    if (!message.additionalData) {
        eng::Log::info("[HandleNotificationReceived] Additional Data == null");
        return;
    }
    for (const auto& [key, value] : *message.additionalData)
        eng::Log::info("[HandleNotificationReceived] " + key + "=" + value);
}

void NotificationController::HandleNotificationOpened(const eng::PushMessage& message) {
    eng::Log::info("[HandleNotificationOpened] body=" + message.body);
    if (!message.additionalData) {
        eng::Log::info("[HandleNotificationOpened] Additional Data == null");
    } else {
        for (const auto& [key, value] : *message.additionalData)
            eng::Log::info("[HandleNotificationOpened] " + key + "=" + value);
        if (auto it = message.additionalData->find("coins"); it != message.additionalData->end()) {
            eng::Log::info("coinsValue=" + it->second);
            int32_t coins = 0;
            std::size_t used = 0;
            try {
                coins = std::stoi(it->second, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character that is not a digit, so the whole length must be
            // used: "25" passes, "25x" uses 2 of 3 characters and is refused. Text without a
            // number or out of range throws and leaves used at 0; "-5" fails the sign test.
            if (used == 0 || used != it->second.size() || coins < 0) {
                eng::Log::error("[HandleNotificationOpened] notification " + message.id + ": data \"coins\" is '" +
                                it->second + "', not a whole number of coins; nothing paid");
                return;
            }
            if (CallbacksController* callbacks = CallbacksController::instance.get()) {
                // The leading :: is needed, because inside this class RewardType means
                // NotificationRewardType.
                callbacks->AddCoins(coins, RewardDescType::WatchVideo, ::RewardType::Coins);
            } else {
                // The notification is used up once opened: its coins must land somewhere.
                eng::Log::warning("---- CallbacksController not present: " + std::to_string(coins) +
                                  " coins of the notification go straight to the wallet");
                StoreManager::ADDCOINS(coins);
            }
            eng::Log::info("coins=" + std::to_string(coins));
        }
    }
    eng::PushClient::instance().clearNotifications();
}

// Must keep the same pattern as parseLocal, which reads this text back at the next start.
// Fractions of a second are dropped.
std::string NotificationController::formatLocal(TimePoint t) {
    const std::time_t tt = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<NotificationController::TimePoint> NotificationController::parseLocal(std::string_view text) {
    std::tm tm{};
    std::istringstream in{std::string(text)};
    in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Anything but white space after the seconds makes the text invalid.
    if (!in.eof()) return std::nullopt;
    // Lets mktime work out daylight saving for that date; the 0 from the initialiser would shift
    // summer times by an hour.
    tm.tm_isdst = -1;
    const std::time_t tt = std::mktime(&tm);
    // mktime reports failure as -1, so that value cannot be taken as a time.
    if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
    return Clock::from_time_t(tt);
}

// Uses universal time, unlike formatLocal. The names come from tables, so the C locale cannot
// change them; their order must follow tm_wday, where 0 is Sunday, and tm_mon, where 0 is January.
std::string NotificationController::formatSendAfter(TimePoint t) {
    static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const std::time_t tt = Clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d", kDays[tm.tm_wday], tm.tm_mday, kMonths[tm.tm_mon],
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// The comma expression runs registerEnum during static initialisation; the bool is only there to
// give the call a place.
static const bool kNotificationRewardTypeRegistered =
    (eng::registerEnum<NotificationRewardType>({{"None", 0}, {"Coins", 1}}), true);

ENG_COMPONENT(NotificationController) {
    r.field("LocalNotifications", &NotificationController::LocalNotifications)
        .field("RewardTypeList", &NotificationController::RewardTypeList)
        .field("RewardCoins", &NotificationController::RewardCoins)
        .field("duration", &NotificationController::duration)
        .field("TotalNotivationsCount", &NotificationController::TotalNotivationsCount)
        .method("GetTimeNSetNotification", &NotificationController::GetTimeNSetNotification)
        .method("GoToNextNotification", &NotificationController::GoToNextNotification);
}
