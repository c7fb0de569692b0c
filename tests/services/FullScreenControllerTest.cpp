/*
 * Runs the full-screen controller in a simulated world and checks which window changes it asks
 * for. A listener on the process-wide app services appends each request to one vector, which the
 * tests compare after stepping the world in frames of 0.01 s. Preferences in a temporary directory
 * carry the key from one simulated start to the next.
 */
#include "services/FullScreenController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"
#include "support/TempDir.h"

namespace {

// A fresh save and a window that records what the game asks of it.
class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("fs");
        prefs.open(dir / "prefs.json");
        listener = app.addFullScreenListener([this](bool on) { asked.push_back(on); });
    }
    // The listener captures this fixture while the app services outlive it, so it has to be
    // removed before the fixture is destroyed.
    void TearDown() override {
        app.setUnattended(false);
        app.removeFullScreenListener(listener);
        app.reportFullScreen(false);
        eng::Time::reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    eng::Preferences& prefs = eng::Preferences::instance();
    eng::AppServices& app = eng::AppServices::instance();
    std::vector<bool> asked;
    int listener = 0;
};

}  // namespace

TEST_F(FullScreenTest, SwitchesOnlyOnTheFirstStartAndAgainOnceTheKeyIsGone) {
    struct Start {
        bool deleteKeyFirst;
        std::vector<bool> expected;
    };
    // The starts share one preferences file: the first finds no key and switches, the second finds
    // the key and asks for nothing, the third deletes it and switches again.
    for (const Start& s : {Start{false, {false, true}}, Start{false, {}}, Start{true, {false, true}}}) {
        if (s.deleteKeyFirst) prefs.deleteKey(PrefKeys::EnableFullScreen.name);
        app.reportFullScreen(true);  // whatever the last run left
        asked.clear();
        eng::Time::reset();
        eng::World world;
        world.createObject("FullScreen")->addComponent<FullScreenController>();
        for (int i = 0; i < 50; ++i) world.step(0.01f);
        // Half a second in: windowed, not yet full screen.
        EXPECT_EQ(asked, s.expected.empty() ? std::vector<bool>{} : std::vector<bool>{false});
        // These 60 frames bring the total to 110, or 1.1 s, by which time the full-screen request
        // must have followed.
        for (int i = 0; i < 60; ++i) world.step(0.01f);
        EXPECT_EQ(asked, s.expected);
        EXPECT_EQ(prefs.getInt(PrefKeys::EnableFullScreen.name), 1);
    }
}

TEST_F(FullScreenTest, ARunNobodyWatchesLeavesTheWindowAndTheKeyAlone) {
    app.setUnattended(true);
    eng::Time::reset();
    eng::World world;
    world.createObject("FullScreen")->addComponent<FullScreenController>();
    // 200 frames are 2 s, well past the 1.1 s an attended start is given for both requests.
    for (int i = 0; i < 200; ++i) world.step(0.01f);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(prefs.hasKey(PrefKeys::EnableFullScreen.name));
}
