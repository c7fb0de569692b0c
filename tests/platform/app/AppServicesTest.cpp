/*
 * Checks the services that the app and its window share: the full screen state, the quit request,
 * the package identifier and the opening of links. Requests and reports differ: setFullScreen
 * tells listeners about a change, while reportFullScreen records the state without telling them.
 */
#include <gtest/gtest.h>

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"

using eng::AppServices;
using eng::Log;
using eng::LogLevel;

TEST(AppServices, FullScreenRequestsReachListenersOnlyOnChange) {
    AppServices app;
    std::vector<bool> heard;
    int id = app.addFullScreenListener([&](bool on) { heard.push_back(on); });

    app.setFullScreen(true);
    app.setFullScreen(true);
    EXPECT_TRUE(app.fullScreen());
    // The window confirming the state it applied must not echo back to it.
    app.reportFullScreen(false);
    EXPECT_FALSE(app.fullScreen());
    app.setFullScreen(true);
    app.removeFullScreenListener(id);
    app.setFullScreen(false);

    // Two calls are heard: the first request, and the one after the report had set the state back
    // to false. The repeat changes nothing, and the last request comes after the listener was
    // removed.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_FALSE(app.fullScreen());
}

TEST(AppServices, ListenerMayCallBackIntoServices) {
    AppServices app;
    // The report stays silent, so making it inside the notification does not start another one.
    app.addFullScreenListener([&](bool on) {
        app.reportFullScreen(on);
        app.reportScreenSize(1920, 1080);
    });
    app.setFullScreen(true);
    EXPECT_EQ(app.screenSize(), (AppServices::ScreenSize{1920, 1080}));
}

TEST(AppServices, QuitAndPackageIdentifier) {
    AppServices app;
    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());

    EXPECT_EQ(app.packageIdentifier(), "com.truckgame.driving");
    app.setPackageIdentifier("com.example.other");
    EXPECT_EQ(app.packageIdentifier(), "com.example.other");
    Log::Capture capture;
    app.setPackageIdentifier("");
    EXPECT_EQ(app.packageIdentifier(), "com.example.other");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "empty package identifier"));
}

TEST(AppServices, OpenUrlGoesThroughTheAllowList) {
    AppServices app;
    std::vector<std::string> urls;
    // Takes the place of the real launcher; the link is the second entry of the argument list.
    app.setUrlLauncher([&](const std::vector<std::string>& argv) {
        urls.push_back(argv.at(1));
        return true;
    });
    std::string store = "market://details?id=" + app.packageIdentifier();
    EXPECT_TRUE(app.openUrl(store));
    EXPECT_FALSE(app.openUrl("file:///home"));
    EXPECT_EQ(urls, (std::vector<std::string>{store}));
}
