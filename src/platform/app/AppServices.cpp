/*
 * Holds the state that the game and the surrounding application share through one process-wide
 * object. A single mutex guards the fields used here, and callbacks are copied under it but run
 * after it is released. Full-screen changes travel two ways: setFullScreen() notifies listeners,
 * while reportFullScreen() just records.
 */
#include "platform/app/AppServices.h"

#include "platform/app/Log.h"
#include "platform/app/NetworkReachability.h"

namespace eng {

AppServices& AppServices::instance() {
    static AppServices services;
    return services;
}

std::string AppServices::packageIdentifier() const {
    std::lock_guard lock(mutex_);
    return packageIdentifier_;
}

void AppServices::setPackageIdentifier(std::string identifier) {
    if (identifier.empty()) {
        // This must come before the lock below: packageIdentifier() takes the same non-recursive
        // mutex and would deadlock.
        Log::warning("Ignoring an empty package identifier; keeping '" + packageIdentifier() + "'");
        return;
    }
    std::lock_guard lock(mutex_);
    packageIdentifier_ = std::move(identifier);
}

bool AppServices::openUrl(std::string_view url) {
    UrlOpener opener;
    {
        std::lock_guard lock(mutex_);
        opener = urlOpener_;
    }
    // Run outside the lock: a launcher may take its time or call back into us.
    return opener.open(url);
}

void AppServices::setUrlLauncher(UrlOpener::Launcher launcher) {
    std::lock_guard lock(mutex_);
    urlOpener_.setLauncher(std::move(launcher));
}

bool AppServices::internetReachable() const { return NetworkReachability::reachable(); }

void AppServices::setFullScreen(bool fullScreen) {
    // Calling copies lets a listener add or remove listeners, or read fullScreen(), without
    // deadlock. One removed after the copy was made can still get this last call.
    std::vector<FullScreenListener> toCall;
    {
        std::lock_guard lock(mutex_);
        if (fullScreen_ == fullScreen) return;
        fullScreen_ = fullScreen;
        for (auto& [id, fn] : listeners_) toCall.push_back(fn);
    }
    for (auto& fn : toCall) fn(fullScreen);
}

bool AppServices::fullScreen() const {
    std::lock_guard lock(mutex_);
    return fullScreen_;
}

void AppServices::reportFullScreen(bool fullScreen) {
    std::lock_guard lock(mutex_);
    // A later setFullScreen() with this same value finds no change and calls nobody.
    fullScreen_ = fullScreen;
}

int AppServices::addFullScreenListener(FullScreenListener listener) {
    std::lock_guard lock(mutex_);
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AppServices::removeFullScreenListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

AppServices::ScreenSize AppServices::screenSize() const {
    std::lock_guard lock(mutex_);
    return screenSize_;
}

void AppServices::reportScreenSize(int width, int height) {
    std::lock_guard lock(mutex_);
    screenSize_ = {width, height};
}

}  // namespace eng
