#pragma once
// The push service over REST: this device gets an id of its own (made once,
// kept in a small file beside the preferences), notifications are posted to
// the push host as JSON, and notifications the player opened (handed to the
// game on its command line, or to the running game) reach the handler the
// game registered when it started the service. The application id is held
// but never written to the log.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/WebRequest.h"

namespace eng {

struct PushMessage {
    std::string id;
    std::string body;
    // Absent when the notification carried no data.
    std::optional<std::map<std::string, std::string>> additionalData;
};

class PushClient {
public:
    static constexpr std::string_view kHostEnvironment = "TRUCKGAME_PUSH_HOST";
    static constexpr std::string_view kNotificationsPath = "/api/v1/notifications";

    struct Handlers {
        std::function<void(const PushMessage&)> received;
        std::function<void(const PushMessage&)> opened;
    };
    struct DeviceIds {
        std::string userId;
        std::string pushToken;  // empty until the device is known to the service
    };

    static PushClient& instance();

    // The build default, then the environment, then the command line; later
    // wins. A refused address (same rules as the configuration host) leaves
    // the push service off.
    void configureHost(const std::string& commandLineHost);
    void setHost(std::string host);
    const std::string& host() const { return host_; }

    // Where this device's id and the opened notifications are kept.
    void setDeviceFile(std::filesystem::path path);
    static std::filesystem::path defaultDeviceFile(const std::filesystem::path& preferencesFile);

    // Starts the service for `appId`; notifications opened before the start
    // are delivered now, in the order they were opened.
    void start(std::string appId, Handlers handlers);
    bool started() const { return started_; }
    // Forgets the start, the handlers and the device (tests, and a new device file).
    void reset();

    DeviceIds deviceIds();

    // Posts one notification record (its "app_id" is added here). With no
    // host the request fails at once without touching the network.
    std::shared_ptr<WebRequest> postNotification(const std::string& recordJson);
    // Empty when a finished post was accepted, else why not.
    static std::string postError(const WebRequest& request);
    WebRequestOptions& postOptions() { return options_; }

    // A notification the player opened, as JSON {"id", "body", "data"}. Each id
    // is delivered once, across starts. Returns an empty string or why the
    // payload was refused.
    std::string openNotification(std::string_view payloadJson);
    // A notification that arrived while the game runs.
    std::string receiveNotification(std::string_view payloadJson);
    // Drops opened notifications not yet delivered.
    void clearNotifications();

private:
    PushClient();
    bool loadDevice();
    bool saveDevice();
    void deliverOpened(const PushMessage& message);

    std::string host_;
    std::filesystem::path deviceFile_;
    bool deviceLoaded_ = false;
    std::string deviceId_;
    bool deviceSaved_ = false;
    std::set<std::string> openedIds_;
    std::vector<PushMessage> pendingOpened_;
    std::string appId_;
    Handlers handlers_;
    bool started_ = false;
    WebRequestOptions options_;
};

}  // namespace eng
