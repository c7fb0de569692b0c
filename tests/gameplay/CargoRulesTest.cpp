/*
 * Checks what happens to goods pieces and the shared goods counter when a piece touches the road,
 * lands on the load bed, or the truck meets the fail collider. Each test builds a small scene of
 * boxes, steps once so that the objects are running, sets the static counter by hand and then lets
 * physics bring about the contact. Results are read from the static level state and, in places,
 * from captured log lines, so a capture has to begin before the contact it is to see.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "platform/app/Log.h"

using namespace eng;

namespace {

// A goods piece resting on the bed is a dynamic box with the cargo rules.
GameObject* goodsPiece(World& world, const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
    GameObject* g = world.createObject(name);
    g->setTag("goods");
    g->transform().setPosition(at);
    g->addComponent<BoxCollider>()->size = size;
    g->addComponent<Rigidbody>()->mass = 2;
    g->addComponent<CheckTrigger>();
    return g;
}

class CargoTest : public RulesTest {
protected:
    // Solid, not a trigger. At y = -0.5 with height 1 its top is at 0, the level the drop heights
    // in the tests are reckoned from.
    GameObject* road(Vec3 at, Vec3 size = {40, 1, 40}) {
        GameObject* r = box("road", at, size, false);
        r->setTag("Road");
        return r;
    }
};

TEST_F(CargoTest, PieceLostWithGoodsLeftCostsTwoHundredAndIsCountedOnce) {
    levelRun();
    road({0, -0.5f, 0});
    // Bouncy enough to leave the road and land again.
    GameObject* piece = goodsPiece(world, "crate", {0, 3, 0});
    piece->getComponent<BoxCollider>()->bounciness = 0.8f;
    steps(1);
    // Set after the first step, so nothing done while the objects start can replace it, and while
    // the crate is still in the air.
    MoveCrane::TotalGoodsCount = 2;

    Log::Capture log;
    seconds(3);
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 1);
    EXPECT_EQ(IngameManager::FineAmount, 200) << "100 at once, 100 from the crash-fine notice";
    int counted = 0;
    for (const auto& line : log.lines())
        if (line.text.rfind("TotalGoodsCount:", 0) == 0) {
            // The bouncing crate lands more than once, so a second line here would mean that a
            // later landing was counted too.
            ++counted;
            EXPECT_EQ(line.text, "TotalGoodsCount:1");
        }
    EXPECT_EQ(counted, 1) << log.dump();
    // With its rules gone the piece can no longer report a contact, which is what keeps the count
    // at one.
    EXPECT_EQ(piece->getComponent<CheckTrigger>(), nullptr);
    EXPECT_FALSE(IngameManager::IsLevelFail);
    EXPECT_FALSE(IngameManager::isGoodsFallDown);
}

TEST_F(CargoTest, LastPieceLostFailsTheLevelTwoSecondsLaterWithOneHundredFine) {
    levelRun();
    road({0, -0.5f, 0});
    // The crate's underside starts 0.5 above the road, so it lands well within the 60 steps
    // allowed below.
    goodsPiece(world, "crate", {0, 1.0f, 0});
    steps(1);
    MoveCrane::TotalGoodsCount = 1;

    Log::Capture log;
    int lostAt = -1;
    for (int i = 0; i < 60 && lostAt < 0; ++i) {
        steps(1);
        if (MoveCrane::TotalGoodsCount == 0) lostAt = i;
    }
    ASSERT_GE(lostAt, 0) << "the crate never touched the road";
    EXPECT_TRUE(log.containsAny("TotalGoodsCount:0"));
    EXPECT_TRUE(IngameManager::isGoodsFallDown);
    // The two waits bracket the delay: at 1.9 s the level still runs, at 2.1 s it has failed.
    seconds(1.9f);
    EXPECT_FALSE(IngameManager::IsLevelFail);
    seconds(0.2f);
    EXPECT_TRUE(IngameManager::IsLevelFail);
    EXPECT_EQ(IngameManager::FineAmount, 100) << "the last piece starts no crash fine";
}

// Two road slabs under one wide crate: both contacts begin in the same physics
// step, before the piece's rules are removed at the frame's end.
TEST_F(CargoTest, ContactsWithTwoRoadPiecesInOneStepCountOnce) {
    // The slabs meet at x = 0 and the crate spans -2 to 2, so it comes down flat on both.
    road({-1.5f, -0.5f, 0}, {3, 1, 4});
    road({1.5f, -0.5f, 0}, {3, 1, 4});
    goodsPiece(world, "wide", {0, 0.6f, 0}, {4, 1, 1});
    steps(1);
    // One loss leaves 2; counting both contacts would leave 1.
    MoveCrane::TotalGoodsCount = 3;
    seconds(1);
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 2);
    EXPECT_EQ(IngameManager::FineAmount, 100) << "no level run, so no crash fine";
}

TEST_F(CargoTest, FirstPieceOnTheLoadBedRidesWithTheTruckAndSwitchesTheBedOff) {
    road({0, -0.5f, 0});
    GameObject* truck = box("truck", {0, 0.5f, 0}, {3, 1, 6}, false);
    truck->setTag("Player");
    // Kinematic, so the truck stays put under the falling pieces.
    body(truck, true);
    GameObject* bed = box("bed", {0, 1.5f, 0}, {3, 1, 6}, true, truck);
    bed->setTag("Trailer");
    GameObject* first = goodsPiece(world, "first", {0, 3, -1});
    steps(1);
    MoveCrane::TotalGoodsCount = 2;
    seconds(1);
    EXPECT_EQ(first->parent(), bed);
    // The bed is a trigger that catches by touch; once its collider is off, no later piece can be
    // caught.
    EXPECT_FALSE(bed->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 2);
    // A second piece falls through the switched-off bed and is not caught.
    GameObject* second = goodsPiece(world, "second", {0, 3, 1.5f});
    seconds(1);
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(CargoTest, FailColliderOpensTheContinuePageWithTheCargoReasonEvenWithGoodsOnBoard) {
    levelRun();
    GameObject* fail = box("Levelfailcoliider", {0, 0, 0}, {4, 4, 4}, true);
    fail->addComponent<CheckTrigger>();
    // Starts at x = 10, clear of the fail box that ends at x = 2, so that moving it to the origin
    // is a true entry.
    GameObject* truck = box("truck", {10, 0, 0}, {2, 1, 4}, false);
    truck->setTag("Player");
    body(truck, true);
    steps(1);
    MoveCrane::TotalGoodsCount = 2;
    Log::Capture log;
    truck->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_TRUE(IngameManager::isGoodsFallDown);
    EXPECT_TRUE(log.containsAny("ShowResume")) << log.dump();
    // This way of failing leaves the counter alone, unlike a piece lost on the road.
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 2);
}

}  // namespace
