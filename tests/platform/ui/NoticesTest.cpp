/*
 * Drives the single Notices instance through frames and checks its queue, timing and drawing. A
 * post shows at once when nothing else does and otherwise waits its turn, while frames use up the
 * real time of the one showing. UiTest's frame and buildOverlay advance and draw the notices along
 * with the canvases.
 */
#include "UiFixture.h"
#include "platform/ui/Notices.h"

using namespace eng;

namespace {

// The instance outlives a test, so it is emptied on both sides; a message left over would still be
// current in the next test.
class NoticesTest : public UiTest {
protected:
    NoticesTest() { Notices::instance().clear(); }
    ~NoticesTest() override { Notices::instance().clear(); }
    Notices& notices = Notices::instance();
};

}  // namespace

TEST_F(NoticesTest, ShowsQueuedMessagesOneAfterAnotherForTheirTime) {
    notices.post("first", 1.0f);
    notices.post("second", 0.5f);
    EXPECT_EQ(notices.current(), "first");
    EXPECT_EQ(notices.waiting(), std::vector<std::string>{"second"});
    // At 1/60 s a frame, 58 frames are 0.967 s and 61 are 1.017 s, which keeps the checks clear of
    // the 1 s boundary, where rounding could decide.
    for (int i = 0; i < 58; ++i) frame();
    EXPECT_EQ(notices.current(), "first");
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(notices.current(), "second");
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(notices.current(), "");
}

TEST_F(NoticesTest, RunsOnRealTimeWhileTheGameIsPaused) {
    notices.post("saved", 0.5f);
    Time::setTimeScale(0);
    for (int i = 0; i < 31; ++i) frame();
    Time::setTimeScale(1);
    EXPECT_EQ(notices.current(), "");
}

TEST_F(NoticesTest, ARepeatedMessageExtendsTheOneShowingInsteadOfQueueingAgain) {
    notices.post("cannot save", 1.0f);
    notices.post("other", 1.0f);
    for (int i = 0; i < 45; ++i) frame();
    notices.post("cannot save", 1.0f);
    notices.post("other", 1.0f);
    EXPECT_EQ(notices.waiting(), std::vector<std::string>{"other"});
    // 0.25 s was left after 45 frames; the repeat sets the time back to 1 s and does not add to
    // it, which would give 1.25.
    EXPECT_NEAR(notices.remaining(), 1.0f, 1e-3f);
    // Fully visible throughout: the refresh does not fade it in again.
    std::vector<OverlayItem> items;
    notices.appendOverlay(items, 1280, 720);
    ASSERT_FALSE(items.empty());
    EXPECT_FLOAT_EQ(items.back().color.a, 1.0f);
}

TEST_F(NoticesTest, AFloodKeepsTheNewestMessages) {
    for (int i = 0; i < 30; ++i) notices.post("message " + std::to_string(i));
    auto waiting = notices.waiting();
    EXPECT_EQ(notices.current(), "message 0");
    // Message 0 is showing and not counted, so 29 messages compete for the kMaxWaiting places.
    ASSERT_EQ(waiting.size(), Notices::kMaxWaiting);
    EXPECT_EQ(waiting.back(), "message 29");
}

TEST_F(NoticesTest, DrawsAboveTheTopCanvasInsideTheScreen) {
    Canvas* top = canvas("top", 100);
    box("cover", &top->gameObject(), {0, 0}, {1280, 720})->addComponent<UiImage>();
    notices.post("Progress could not be saved: the disk is full. Trying again at the next change.");
    for (int i = 0; i < 30; ++i) frame();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{320, 240}}) {
        std::vector<OverlayItem> items = ui->buildOverlay(w, h);
        // The cover comes first, then three items for the notice, with its box first and its text
        // last.
        ASSERT_EQ(items.size(), 4u);
        EXPECT_NE(items[0].text, notices.current());
        EXPECT_EQ(items[1].kind, OverlayItem::Kind::Rect);
        EXPECT_EQ(items.back().kind, OverlayItem::Kind::Text);
        EXPECT_EQ(items.back().text, notices.current());
        const OverlayRect& r = items[1].rect;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, float(w)) << w;
        EXPECT_LE(r.y + r.h, float(h)) << h;
        EXPECT_GT(items[1].color.a, 0.5f);
    }
}
