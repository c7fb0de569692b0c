/*
 * Drives the notification controller against a local HTTP server and checks what it posts, what it
 * stores and what it pays out. A simulated start makes a new world and controller, calls
 * InitPushLocally and steps frames until posting() turns false. Progress passes between starts
 * through the preferences: NotificationTime holds the end of the chain and LastUsedNotificationID
 * the index of the next text. The controller's static clock is replaced by start + offset, so a
 * test lets days go by just by changing offset.
 */
#include "services/NotificationController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/push/PushClient.h"
#include "services/CallbacksController.h"
#include "state/PrefKeys.h"
#include "state/StoreManager.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using json = nlohmann::json;
using Clock = std::chrono::system_clock;
using std::chrono::hours;

namespace {

constexpr const char* kAppId = "d3b07384-d9a0-4c3b-9f6e-0123456789ab";

// How the host answers one post.
enum class Answer { Accept, Refuse, Garbage, Hang };

// Records the body of each post in order of arrival and answers post n with script[n]. With the
// script {Accept, Refuse}, post 0 is accepted, post 1 is refused and post 2 onwards are accepted
// again.
struct PushHost {
    testsupport::LocalServer server;
    std::mutex mutex;
    std::vector<json> posts;
    std::vector<Answer> script;  // per post, Accept once it runs out

    PushHost() {
        server.routes().Post(std::string(eng::PushClient::kNotificationsPath),
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 Answer a = Answer::Accept;
                                 std::size_t n;
                                 {
                                     // The handler runs on a server thread while the test reads
                                     // from its own. The lock covers recording the post and
                                     // choosing the answer but is released before the switch, so a
                                     // handler asleep in Hang does not block taken().
                                     std::lock_guard lock(mutex);
                                     n = posts.size();
                                     // With exceptions turned off, a malformed body is stored as a
                                     // discarded JSON value instead of throwing inside the
                                     // server's handler.
                                     posts.push_back(json::parse(req.body, nullptr, false));
                                     if (n < script.size()) a = script[n];
                                     // A wrong content type overrides the script, so a client that
                                     // drops the header fails the tests even where the script says
                                     // Accept.
                                     if (req.get_header_value("Content-Type") != "application/json") a = Answer::Refuse;
                                 }
                                 switch (a) {
                                     case Answer::Accept:
                                         res.set_content(json{{"id", "n" + std::to_string(n)}}.dump(), "application/json");
                                         break;
                                     case Answer::Refuse:
                                         res.status = 400;
                                         res.set_content(R"({"errors":["bad request"]})", "application/json");
                                         break;
                                     case Answer::Garbage: res.set_content("<html>hello</html>", "text/html"); break;
                                     // Three times the 500 ms transfer limit set in SetUp, so the
                                     // client gives up well before this handler returns.
                                     case Answer::Hang: std::this_thread::sleep_for(std::chrono::milliseconds(1500)); break;
                                 }
                             });
    }
    // Returns a copy made under the lock, so the caller can go through it while the server threads
    // keep running.
    std::vector<json> taken() {
        std::lock_guard lock(mutex);
        return posts;
    }
};

// Reads the fields as UTC through timegm, so the result does not depend on the time zone of the
// machine. Parsing stops after the seconds, and whatever follows them in the text is ignored. Text
// that does not fit the format fails the test but still yields a time.
Clock::time_point parseSendAfter(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%A, %d %B %Y %H:%M:%S");
    EXPECT_FALSE(in.fail()) << text;
    return Clock::from_time_t(timegm(&tm));
}

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("push");
        eng::Preferences::instance().open(dir / "prefs.json");
        push().reset();
        push().setDeviceFile(dir / "push-device.json");
        // Short enough that a hanging host costs a test half a second and not the 10 s that
        // TearDown puts back.
        push().postOptions().transferTimeoutMs = 500;
        start = Clock::from_time_t(1783000000);  // a July morning, clear of clock changes
        NotificationController::now = [this] { return start + offset; };
    }
    void TearDown() override {
        // The clock is static and its replacement captured this fixture. Left in place, it would
        // read start and offset of a destroyed object.
        NotificationController::now = [] { return Clock::now(); };
        push().reset();
        push().setHost("");
        push().setDeviceFile({});
        push().postOptions().transferTimeoutMs = 10000;
        std::filesystem::remove_all(dir);
    }
    static eng::PushClient& push() { return eng::PushClient::instance(); }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }

    // A new process: the client knows nothing but its device file.
    static void restart() { push().reset(); }

    // One start of the game: a fresh boot scene whose controller is started
    // the way the configuration reader starts it; runs until its posts are done.
    NotificationController* startGame(int32_t total, eng::World& world) {
        auto* c = world.createObject("PushController")->addComponent<NotificationController>();
        // The three lists run in parallel by index: text 1 is the one that carries a reward, 100
        // coins.
        c->LocalNotifications = {"Your truck misses you", "100 coins are waiting", "New roads to drive"};
        c->RewardTypeList = {NotificationRewardType::None, NotificationRewardType::Coins, NotificationRewardType::None};
        c->RewardCoins = {0, 100, 0};
        c->TotalNotivationsCount = total;
        c->PushAppID = kAppId;
        world.step(1.0f / 60.0f);
        c->InitPushLocally("Driving");
        // The sleep gives the transfer real time, since simulated frames alone would be over long
        // before the host answered. The bound of 3000 rounds is at least 3 s, room for several
        // transfers at their 500 ms limit, and keeps a controller that never finishes from
        // blocking the run.
        for (int i = 0; i < 3000 && c->posting(); ++i) {
            world.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(c->posting());
        return c;
    }
    Clock::time_point storedEnd() {
        auto t = NotificationController::parseLocal(prefs().getString(PrefKeys::NotificationTime.name));
        EXPECT_TRUE(t.has_value());
        // A missing or unreadable time has failed the test by now; the epoch stands in so that the
        // empty optional is not dereferenced.
        return t.value_or(Clock::time_point{});
    }

    std::filesystem::path dir;
    Clock::time_point start;
    Clock::duration offset{};
};

}  // namespace

TEST_F(NotificationTest, TheChainIsPostedOnceAndToppedUpAtLaterStarts) {
    struct Case {
        int32_t total;
        int laterStartHours;
        std::vector<int> sendAfterHours;  // of the later start's posts, from its own now
    };
    // A message is added 48 hours after the chain's end, or after now if that end has passed, as
    // long as it lies at most 48 * total hours ahead. For total 3 the chain ends at hour 144. At
    // hour 50 that is 94 hours away, so one more fits at 94 + 48 = 142, while the next, at 190,
    // exceeds 144. At hour 1 the next would be at 143 + 48 = 191, so nothing is posted.
    const Case cases[] = {
        {1, 10, {}},          // 38 hours still pending: within one period
        {1, 50, {48}},        // run out: a fresh message
        {3, 50, {142}},       // 94 pending: one more at the chain's end + 48
        {3, 1, {}},           // 143 pending: the chain is full
        {3, 200, {48, 96, 144}},
    };
    PushHost host;
    push().setHost(host.server.start());
    for (const Case& c : cases) {
        const std::string label = "T=" + std::to_string(c.total) + " later=" + std::to_string(c.laterStartHours) + "h";
        // Each case begins without a stored chain end; the later start of the same case must still
        // find the one the first start wrote.
        prefs().deleteAll();
        offset = {};
        host.posts.clear();
        {
            restart();
            eng::World world;
            startGame(c.total, world);
        }
        std::vector<json> first = host.taken();
        ASSERT_EQ(first.size(), static_cast<size_t>(c.total)) << label;
        for (int k = 0; k < c.total; ++k) {
            EXPECT_EQ(parseSendAfter(first[k]["send_after"]), start + hours(48 * (k + 1))) << label;
            EXPECT_EQ(first[k]["app_id"], kAppId) << label;
        }
        EXPECT_EQ(storedEnd(), start + hours(48 * c.total)) << label;

        host.posts.clear();
        offset = hours(c.laterStartHours);
        {
            // The client's memory is cleared but the preferences stay, so the later start can know
            // of the pending messages just from what was stored.
            restart();
            eng::World world;
            startGame(c.total, world);
        }
        std::vector<json> later = host.taken();
        ASSERT_EQ(later.size(), c.sendAfterHours.size()) << label;
        for (size_t k = 0; k < later.size(); ++k)
            EXPECT_EQ(parseSendAfter(later[k]["send_after"]), start + offset + hours(c.sendAfterHours[k])) << label;
        if (!later.empty()) EXPECT_EQ(storedEnd(), start + offset + hours(c.sendAfterHours.back())) << label;
    }
}

TEST_F(NotificationTest, RecordsCarryTheTextsInTurnThisDeviceAndTheCoins) {
    PushHost host;
    push().setHost(host.server.start());
    // Four one-message starts, each after the last message was due: texts go round.
    for (int run = 0; run < 4; ++run) {
        // The starts lie at hours 0, 50, 100 and 150, and each message is due 48 hours after its
        // own start. The chain has therefore run out each time, and every start posts exactly one
        // message.
        offset = hours(50 * run);
        restart();
        eng::World world;
        startGame(1, world);
    }
    const std::vector<json> posts = host.taken();
    ASSERT_EQ(posts.size(), 4u);
    const std::string device = push().deviceIds().userId;
    EXPECT_EQ(device.size(), 36u);
    const char* texts[] = {"Your truck misses you", "100 coins are waiting", "New roads to drive", "Your truck misses you"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const json& p = posts[k];
        EXPECT_EQ(p["contents"], json({{"en", texts[k]}}));
        EXPECT_EQ(p["include_player_ids"], json::array({device}));
        EXPECT_TRUE(p["send_after"].is_string());
        // Text 1 is the coin message. Its amount travels as the string "100", not as a number, and
        // the other texts carry no data key at all.
        if (k == 1)
            EXPECT_EQ(p["data"], json({{"coins", "100"}}));
        else
            EXPECT_FALSE(p.contains("data"));
    }
    // The four posts used the indexes 0, 1, 2 and 0, so the next one due is 1.
    EXPECT_EQ(prefs().getInt(PrefKeys::LastUsedNotificationID.name), 1);

    // The id is made once: a new start of the client reads the same one back.
    push().reset();
    EXPECT_EQ(push().deviceIds().userId, device);
    EXPECT_EQ(push().deviceIds().pushToken, device);
}

TEST_F(NotificationTest, AFailedPostKeepsTheChainEndAtTheLastMessageThatWentOut) {
    for (Answer failure : {Answer::Refuse, Answer::Garbage, Answer::Hang}) {
        SCOPED_TRACE(static_cast<int>(failure));
        PushHost host;
        // The first post succeeds and the second fails in one of three ways. Garbage comes with a
        // success status but a body that is not JSON, so the status alone must not count as sent.
        host.script = {Answer::Accept, failure};
        push().setHost(host.server.start());
        prefs().deleteAll();
        eng::Log::Capture log;
        {
            restart();
            eng::World world;
            startGame(3, world);
        }
        EXPECT_EQ(host.taken().size(), 2u);  // the rest of the top-up waits for the next start
        // Just the first message went out, so the chain ends at its 48 hours and the index stays
        // at 1, the text that failed. The next start picks up from there without a gap.
        EXPECT_EQ(storedEnd(), start + hours(48));
        EXPECT_EQ(prefs().getInt(PrefKeys::LastUsedNotificationID.name), 1);
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Notification Falied to post")) << log.dump();
        EXPECT_FALSE(log.containsAny(kAppId));
    }
}

TEST_F(NotificationTest, APushHostThatHangsHoldsNoFrameAndAHostThatIsDownLosesNothing) {
    PushHost host;
    host.script = {Answer::Hang};
    push().setHost(host.server.start());
    eng::World world;
    // Built by hand because startGame() waits until posting is over, while this part has to look
    // at the controller in the middle of a transfer.
    auto* c = world.createObject("PushController")->addComponent<NotificationController>();
    c->LocalNotifications = {"Come back"};
    c->PushAppID = kAppId;
    world.step(1.0f / 60.0f);
    const auto before = std::chrono::steady_clock::now();
    c->InitPushLocally("Driving");
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
    // The host sleeps for 1500 ms and the transfer limit is 500 ms, so a frame that waited for the
    // transfer would take the loop past 400 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400));
    EXPECT_TRUE(c->posting());

    // Nothing listens at the address any more: the post fails, the progress stays.
    push().reset();
    host.server.stop();
    prefs().deleteAll();
    StoreManager::SET_COINS(250);
    eng::World world2;
    auto* d = world2.createObject("PushController")->addComponent<NotificationController>();
    d->LocalNotifications = {"Come back"};
    d->PushAppID = kAppId;
    world2.step(1.0f / 60.0f);
    d->InitPushLocally("Driving");
    for (int i = 0; i < 3000 && d->posting(); ++i) {
        world2.step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(d->posting());
    EXPECT_EQ(StoreManager::GET_COINS(), 250);
    // With nothing sent, the stored end is the time of this start, which leaves zero hours
    // pending.
    EXPECT_EQ(storedEnd(), start);  // nothing went out; the next start schedules anew
    EXPECT_EQ(prefs().getString(PrefKeys::firstTime.name), "false");
}

TEST_F(NotificationTest, ACoinMessagePaysOnceHoweverOftenItIsOpened) {
    StoreManager::SET_COINS(10);
    eng::World boot;  // the reward dispatcher the coins go through
    boot.createObject("Callbacks")->addComponent<CallbacksController>();
    const std::string payload = R"({"id":"n7","body":"100 coins are waiting","data":{"coins":"100"}})";
    // Handed over on the command line: kept until the controller starts the service.
    EXPECT_EQ(push().openNotification(payload), "");
    EXPECT_EQ(StoreManager::GET_COINS(), 10);
    eng::World world;
    startGame(1, world);
    EXPECT_EQ(StoreManager::GET_COINS(), 110);
    // The running game's handler, then a later start of the game.
    EXPECT_EQ(push().openNotification(payload), "");
    // The client forgets what it held in memory, so the fact that n7 has been paid must be
    // remembered elsewhere. This handover waits until the controller in world2 starts, and the
    // balance still stays at 110.
    restart();
    EXPECT_EQ(push().openNotification(payload), "");
    eng::World world2;
    startGame(1, world2);
    EXPECT_EQ(StoreManager::GET_COINS(), 110);

    struct Bad {
        const char* payload;
        const char* error;  // empty: accepted, but pays nothing
    };
    eng::Log::Capture log;
    // The first three are accepted but pay nothing: an amount that is no number, a negative one
    // and none at all. Their ids are new, so it is the amount and not the check for repeats that
    // stops the payment. The last two are turned away with a reason in the returned text.
    for (const Bad& b : {Bad{R"({"id":"n8","data":{"coins":"lots"}})", ""}, Bad{R"({"id":"n9","data":{"coins":"-5"}})", ""},
                         Bad{R"({"id":"n10"})", ""}, Bad{R"({"data":{"coins":"100"}})", "\"id\""},
                         Bad{"not json", "not a JSON object"}}) {
        SCOPED_TRACE(b.payload);
        const std::string why = push().openNotification(b.payload);
        if (*b.error)
            EXPECT_NE(why.find(b.error), std::string::npos) << why;
        else
            EXPECT_EQ(why, "");
        EXPECT_EQ(StoreManager::GET_COINS(), 110);
    }
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "not a whole number of coins")) << log.dump();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "[HandleNotificationOpened] Additional Data == null"));
}

TEST_F(NotificationTest, TheTestPostSendsTheCurrentTextSecondsFromNowAndMovesOnOnlyWhenItWentOut) {
    PushHost host;
    host.script = {Answer::Refuse, Answer::Accept};
    push().setHost(host.server.start());
    // Starts at the last text, "c", so that an accepted post also shows the index wrapping from 2
    // to 0.
    prefs().setInt(PrefKeys::LastUsedNotificationID.name, 2);
    eng::World world;
    auto* c = world.createObject("PushController")->addComponent<NotificationController>();
    c->LocalNotifications = {"a", "b", "c"};
    world.step(1.0f / 60.0f);
    for (int expectedIndex : {2, 0}) {  // refused: the same text again; accepted: on to the next
        c->sendTestNotification(30);
        for (int i = 0; i < 3000 && c->posting(); ++i) {
            world.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(prefs().getInt(PrefKeys::LastUsedNotificationID.name), expectedIndex);
    }
    const std::vector<json> posts = host.taken();
    ASSERT_EQ(posts.size(), 2u);
    // Both posts carry "c": the refusal left the index at 2, and it moved on only after the second
    // post was accepted.
    for (const json& p : posts) {
        EXPECT_EQ(p["contents"], json({{"en", "c"}}));
        EXPECT_EQ(parseSendAfter(p["send_after"]), start + std::chrono::seconds(30));
    }
}
