#pragma once
// What the game asks of the application around it: quitting, its package
// name, opening links, network state and the full-screen switch.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/UrlOpener.h"

namespace eng {

class AppServices {
public:
    struct ScreenSize {
        int width = 0;
        int height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    using FullScreenListener = std::function<void(bool fullScreen)>;

    static AppServices& instance();
    static constexpr std::string_view kDefaultPackageIdentifier = "com.truckgame.driving";

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void cancelQuit() { quit_ = false; }

    std::string packageIdentifier() const;
    void setPackageIdentifier(std::string identifier);

    // Only http, https and the store schemes; see UrlOpener.
    bool openUrl(std::string_view url);
    // Tests see what would be run instead of starting the desktop opener.
    void setUrlLauncher(UrlOpener::Launcher launcher);

    // Asks the operating system only; no network traffic.
    bool internetReachable() const;

    // A request from the game: listeners (the window) hear of changes.
    void setFullScreen(bool fullScreen);
    bool fullScreen() const;
    // The window reports its actual state, without echoing it back.
    void reportFullScreen(bool fullScreen);
    int addFullScreenListener(FullScreenListener listener);
    void removeFullScreenListener(int id);

    // Set from the command line at start (CommandLine::unattended): the game then
    // leaves the window mode alone, so test and tool runs never go full screen.
    void setUnattended(bool unattended) { unattended_ = unattended; }
    bool unattended() const { return unattended_; }

    ScreenSize screenSize() const;
    void reportScreenSize(int width, int height);

private:
    std::atomic<bool> quit_{false};
    bool unattended_ = false;
    mutable std::mutex mutex_;
    std::string packageIdentifier_{kDefaultPackageIdentifier};
    UrlOpener urlOpener_;
    bool fullScreen_ = false;
    ScreenSize screenSize_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, FullScreenListener>> listeners_;
};

}  // namespace eng
