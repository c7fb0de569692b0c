/*
 * Posts notifications to a push host and hands opened or received ones to the game's handlers. A
 * device file holds this device's id and the ids of notifications already opened; it is read on
 * first need, and the result is kept until the path changes or the client is reset. An opening
 * that arrives before start() waits in a queue, which start() delivers. Members are shared without
 * a lock, so calls must not overlap between threads.
 */
#include "platform/push/PushClient.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/app/Log.h"
#include "platform/net/ConfigHost.h"
#include "platform/prefs/AtomicFile.h"

#ifndef TRUCKGAME_PUSH_HOST
#define TRUCKGAME_PUSH_HOST ""
#endif

namespace eng {

namespace {

using json = nlohmann::json;

// A device file is a few hundred bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxDeviceFile = 1u << 20;
// Opened ids kept against a second opening; the oldest go first.
constexpr std::size_t kMaxOpenedIds = 500;

std::string newDeviceId() {
    std::random_device seed;
    // Two 32-bit draws are joined into one 64-bit seed.
    std::mt19937_64 gen((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x' || c == 'y') {
            unsigned v = hex(gen);
            // Fits the UUID version 4 layout, where this digit has the top bits 10: a draw of 13
            // (1101) keeps 01 and becomes 9 (1001), so the result is one of 8, 9, a or b.
            if (c == 'y') v = (v & 0x3u) | 0x8u;
            c = "0123456789abcdef"[v];
        }
    }
    return id;
}

// Text comes back without its quotes, anything else as JSON: "abc" gives abc, 5 gives 5, true
// gives true.
std::string textOf(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// {"id", "body", "data"}: the id is what keeps one notification from paying twice.
std::string parseMessage(std::string_view payload, PushMessage& out) {
    // The false turns exceptions off; broken text comes back as a discarded value, tested on the
    // next line.
    json j = json::parse(payload, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
        return "field \"id\": expected a non-empty string";
    out.id = j["id"].get<std::string>();
    if (j.contains("body")) {
        if (!j["body"].is_string()) return "field \"body\": expected a string";
        out.body = j["body"].get<std::string>();
    }
    // A null counts like a missing field and leaves additionalData as it was, while an empty
    // object sets an empty map.
    if (j.contains("data") && !j["data"].is_null()) {
        if (!j["data"].is_object()) return "field \"data\": expected an object";
        std::map<std::string, std::string> data;
        for (auto it = j["data"].begin(); it != j["data"].end(); ++it) data[it.key()] = textOf(it.value());
        out.additionalData = std::move(data);
    }
    return {};
}

}  // namespace

PushClient& PushClient::instance() {
    static PushClient client;
    return client;
}

PushClient::PushClient() {
    // A push host that hangs must not hold a post (and the chain behind it) for long.
    options_.connectTimeoutMs = 5000;
    options_.transferTimeoutMs = 10000;
    options_.maxBytes = 64u << 10;
}

// Later sources win: the built-in host, then the environment variable, then the command line, and
// an empty one does not override. The caFile is copied from the WebRequest defaults now, so those
// must be set before this call.
void PushClient::configureHost(const std::string& commandLineHost) {
    std::string host = TRUCKGAME_PUSH_HOST;
    if (const char* env = std::getenv(std::string(kHostEnvironment).c_str()); env && *env) host = env;
    if (!commandLineHost.empty()) host = commandLineHost;
    setHost(host);
    options_.caFile = WebRequest::defaults().caFile;
}

void PushClient::setHost(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    // An empty host needs no check. A refused one is emptied too, so posts then fail instead of
    // going to the previous host.
    if (!host.empty()) {
        if (std::string why = ConfigHost::check(host); !why.empty()) {
            Log::error("push host '" + host + "' refused: " + why + "; no reminders are posted");
            host.clear();
        }
    }
    host_ = std::move(host);
}

std::filesystem::path PushClient::defaultDeviceFile(const std::filesystem::path& preferencesFile) {
    return preferencesFile.parent_path() / "push-device.json";
}

void PushClient::setDeviceFile(std::filesystem::path path) {
    // Setting the same path again keeps the loaded id; a different one makes the next use read the
    // new file.
    if (path == deviceFile_) return;
    deviceFile_ = std::move(path);
    deviceLoaded_ = false;
}

// The host, the request options and the device file path survive. The device file is read again on
// next use.
void PushClient::reset() {
    started_ = false;
    handlers_ = {};
    appId_.clear();
    pendingOpened_.clear();
    deviceLoaded_ = false;
}

bool PushClient::loadDevice() {
    if (deviceLoaded_) return deviceSaved_;
    // Set before the work, so a failure is remembered too and later calls return it without
    // touching the disk again.
    deviceLoaded_ = true;
    deviceId_.clear();
    deviceSaved_ = false;
    openedIds_.clear();
    if (deviceFile_.empty()) return false;
    std::error_code ec;
    const auto file = AtomicFile::resolve(deviceFile_);
    if (std::filesystem::exists(file, ec)) {
        const bool regular = std::filesystem::is_regular_file(file, ec);
        const auto size = regular ? std::filesystem::file_size(file, ec) : 0;
        json j;
        if (regular && !ec && size <= kMaxDeviceFile) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            j = json::parse(text.str(), nullptr, false);
        }
        // Text that did not parse, and a file skipped for its size or kind, both leave j without
        // an object, so they end up in the branches below.
        if (j.is_object() && j.contains("deviceId") && j["deviceId"].is_string() &&
            !j["deviceId"].get<std::string>().empty()) {
            deviceId_ = j["deviceId"].get<std::string>();
            if (j.contains("opened") && j["opened"].is_array())
                for (const json& id : j["opened"])
                    if (id.is_string()) openedIds_.insert(id.get<std::string>());
            deviceSaved_ = true;
            return true;
        }
        // The id stays empty here and no new one is made, so whatever sits at that path is not
        // replaced.
        if (!regular) {
            Log::error(file.string() + ": not a regular file; this device is not known to the push service");
            return false;
        }
        // Replaced, not repaired: the service knows the new id from the next post on.
        Log::warning(file.string() + ": field \"deviceId\" missing or damaged; this device gets a new id");
    }
    // The new id is kept in memory even if saving fails; deviceSaved_ then tells callers it will
    // not outlast this run.
    deviceId_ = newDeviceId();
    deviceSaved_ = saveDevice();
    return deviceSaved_;
}

bool PushClient::saveDevice() {
    json j = {{"deviceId", deviceId_}, {"opened", json::array()}};
    for (const std::string& id : openedIds_) j["opened"].push_back(id);
    if (std::string err = AtomicFile::write(deviceFile_, j.dump(2) + "\n"); !err.empty()) {
        Log::error("push device file: " + err);
        return false;
    }
    return true;
}

// The first id is the one in use, the second is filled only when it is also on disk. Without a
// device file both are empty.
PushClient::DeviceIds PushClient::deviceIds() {
    const bool known = loadDevice();
    return {deviceId_, known ? deviceId_ : std::string()};
}

void PushClient::start(std::string appId, Handlers handlers) {
    appId_ = std::move(appId);
    handlers_ = std::move(handlers);
    started_ = true;
    // The opened ids have to be in memory before the queue is delivered, or a notification opened
    // in an earlier run would be delivered again.
    loadDevice();
    std::vector<PushMessage> pending;
    // The queue is emptied before any handler runs, so a handler that calls clearNotifications()
    // or reset() does not disturb the loop.
    pending.swap(pendingOpened_);
    for (const PushMessage& m : pending) deliverOpened(m);
}

void PushClient::deliverOpened(const PushMessage& message) {
    if (openedIds_.count(message.id)) {
        Log::info("push: notification " + message.id + " was opened before; not delivered again");
        return;
    }
    if (openedIds_.size() >= kMaxOpenedIds) openedIds_.erase(openedIds_.begin());
    // Remembered before delivery, so a second opening cannot pay again even
    // when the game stops right after the first.
    openedIds_.insert(message.id);
    // Skipped when the id is not on disk; the opened ids then last only until the next load.
    if (deviceSaved_) saveDevice();
    if (handlers_.opened) handlers_.opened(message);
}

std::shared_ptr<WebRequest> PushClient::postNotification(const std::string& recordJson) {
    json record = json::parse(recordJson, nullptr, false);
    if (!record.is_object()) record = json::object();
    // Overwrites any app_id in the record. The value comes from start(), so a post made earlier
    // carries an empty one. A record that did not parse is sent with this field alone.
    record["app_id"] = appId_;
    // An empty address fails inside WebRequest without a connection attempt.
    const std::string url = host_.empty() ? std::string() : host_ + std::string(kNotificationsPath);
    return WebRequest::post(url, record.dump(), "application/json", options_);
}

// An empty result means the host accepted the notification. Errors are looked at before the id, so
// an answer holding both counts as refused.
std::string PushClient::postError(const WebRequest& request) {
    if (!request.ok()) return request.error();
    json answer = json::parse(request.body(), nullptr, false);
    if (!answer.is_object()) return "the push host's answer is not a JSON object";
    if (answer.contains("errors")) return "the push host refused the notification: " + textOf(answer["errors"]);
    if (!answer.contains("id") || !answer["id"].is_string() || answer["id"].get<std::string>().empty())
        return "the push host's answer has no notification id";
    return {};
}

// An empty result also covers a duplicate, whether already waiting in the queue or opened before;
// only a malformed payload gives a reason.
std::string PushClient::openNotification(std::string_view payloadJson) {
    PushMessage message;
    if (std::string why = parseMessage(payloadJson, message); !why.empty()) return "opened notification: " + why;
    loadDevice();
    if (started_) {
        deliverOpened(message);
        return {};
    }
    // Kept until the game starts the service: a run that never does (no
    // network) must not use the notification up.
    for (const PushMessage& m : pendingOpened_)
        if (m.id == message.id) return {};
    pendingOpened_.push_back(std::move(message));
    return {};
}

// Before start(), or without a handler, the message is checked and dropped. Its id is not
// recorded, so receiving a notification does not use up its opening.
std::string PushClient::receiveNotification(std::string_view payloadJson) {
    PushMessage message;
    if (std::string why = parseMessage(payloadJson, message); !why.empty()) return "received notification: " + why;
    if (started_ && handlers_.received) handlers_.received(message);
    return {};
}

// Drops only openings still waiting for start(). Ids already recorded as opened stay recorded.
void PushClient::clearNotifications() { pendingOpened_.clear(); }

}  // namespace eng
