/*
 * Follows the goods from the crane to the truck: the rope's move, the release, the landing, and
 * the switch from intro camera to main camera. StartCam's MoveCam starts the sequence, MoveCrane
 * lowers and releases the item chosen by the static goodsIndex, and a piece landing on the trailer
 * leads to the hand-over. Other tests call ChangeGoods, DropContainer and ResetGoods directly to
 * check counting, bad indices and respawning. The last one covers PickObject, a hook that catches
 * goods and later stops its joint's animator. Components find each other through static instances
 * set at start-up, so each test steps the world once before relying on them.
 */
#include <gtest/gtest.h>

#include "cameras/StartCam.h"
#include "crane/PickObject.h"
#include "gameplay/RulesFixture.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/render/MeshRenderer.h"

using namespace eng;

namespace {

// Searching backwards from position 0 can match only at the start of the line, which makes this a
// prefix test.
bool anyLineStartsWith(const Log::Capture& log, const std::string& prefix) {
    for (const auto& line : log.lines())
        if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
}

class CraneTest : public RulesTest {
protected:
    // The body starts kinematic, so a piece hangs with its parent until the crane releases it.
    // Without a body, a piece is not counted at the release.
    GameObject* goods(const std::string& name, Vec3 localAt, GameObject* parent, bool withBody = true) {
        GameObject* g = world.createObject(name, parent);
        g->setTag("goods");
        g->transform().setLocalPosition(localAt);
        g->addComponent<BoxCollider>();
        if (withBody) body(g, true, 2);
        g->addComponent<CheckTrigger>();
        return g;
    }
    // Crane with its rope 20 units behind the truck and the end point above the bed.
    void makeCrane() {
        GameObject* craneObject = world.createObject("Crane");
        craneObject->setTag("crane");
        crane = craneObject->addComponent<MoveCrane>();
        rope = world.createObject("Rope", craneObject);
        rope->transform().setPosition({0, 10, -20});
        end = world.createObject("EndPoint", craneObject);
        end->transform().setPosition({0, 6, 0});
        end->addComponent<MeshRenderer>();
        crane->EndPoint = end;
        crane->Rope = rope;
        // The items are children of the rope and travel with it. They carry no body of their own,
        // so each test decides what hangs below them.
        for (int i = 0; i < 3; ++i) {
            GameObject* item = world.createObject("Goods" + std::to_string(i), rope);
            crane->Goods.emplace_back(item);
        }
    }

    MoveCrane* crane = nullptr;
    GameObject* rope = nullptr;
    GameObject* end = nullptr;
};

TEST_F(CraneTest, RopeMovesInFourSecondsReleasesAndTheFirstPieceOnTheBedHandsOverOneSecondLater) {
    // The boxes are stacked: the road's top is at y = 0, the truck fills 0 to 1 and the bed 1 to
    // 2. The rope's end point at y = 6 leaves the crate room to fall.
    GameObject* groundRoad = box("road", {0, -0.5f, 0}, {80, 1, 80}, false);
    groundRoad->setTag("Road");
    GameObject* truck = box("truck", {0, 0.5f, 0}, {3, 1, 6}, false);
    truck->setTag("Player");
    body(truck, true);
    GameObject* bed = box("bed", {0, 1.5f, 0}, {3, 1, 6}, true, truck);
    bed->setTag("Trailer");

    makeCrane();
    GameObject* crate = goods("crate", {0, -1, 0}, crane->Goods[0].get());
    GameObject* camObject = world.createObject("IntroCam");
    auto* cam = camObject->addComponent<StartCam>();
    GameObject* mainCam = world.createObject("MainCam");
    cam->MainCam = mainCam;
    IngameManager* run = levelRun();
    steps(1);
    ASSERT_EQ(StartCam::Obj.get(), cam);
    ASSERT_EQ(MoveCrane::Obj.get(), crane);
    EXPECT_EQ(cam->Crane.get(), &crane->gameObject()) << "found by its tag";
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_FALSE(end->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(crane->Goods[0]->activeSelf());
    EXPECT_FALSE(crane->Goods[1]->activeSelf());

    Log::Capture log;
    cam->MoveCam();
    // The end point is moved away mid-flight to prove that the rope still arrives at (0, 6, 0).
    seconds(1.5f);
    // The target was read when the move began.
    end->transform().setPosition({50, 50, 50});
    // This makes 4.9 s since MoveCam with nothing released yet; the next 0.2 s reach 5.1 s, by
    // when the drop must have happened. The two waits bracket the moment of release.
    seconds(3.4f);
    EXPECT_FALSE(anyLineStartsWith(log, "DropContainer"));
    EXPECT_TRUE(crate->getComponent<Rigidbody>()->isKinematic);
    seconds(0.2f);
    EXPECT_TRUE(log.containsAny("DropContainer TotalGoodsCount....1")) << log.dump();
    EXPECT_LT(distance(rope->transform().position(), {0, 6, 0}), 1e-3f);
    EXPECT_FALSE(crate->getComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(crate->getComponent<Rigidbody>()->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 1);

    int landedStep = -1;
    // Landing shows as a change of parent from the crane's item to the bed. The loop stops at that
    // step, so the waits that follow are measured from the landing; the limit of 150 steps keeps a
    // miss from looping forever.
    for (int i = 0; i < 150 && landedStep < 0; ++i) {
        steps(1);
        if (crate->parent() == bed) landedStep = i;
    }
    ASSERT_GE(landedStep, 0) << "the crate never reached the load bed";
    EXPECT_LT(run->GamePlayTimer, 175) << "the level timer ran during the intro";
    // At 0.9 s after landing the intro camera still runs, and at 1.1 s the main camera has taken
    // over, which brackets the one-second delay.
    seconds(0.9f);
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(camObject->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_FALSE(camObject->activeSelf());
    EXPECT_GT(run->GamePlayTimer, 179.5f) << "set again from the level's time at the hand-over";
    EXPECT_EQ(MoveCrane::TotalGoodsCount, 1);
}

TEST_F(CraneTest, ReleaseCountsTheRootBodyOrElseTheDirectChildBodies) {
    makeCrane();
    // Item 0: a body on the root and on its children: one piece.
    GameObject* single = crane->Goods[0].get();
    // A body on the item itself makes it one piece, so the two child bodies below add nothing.
    body(single, true);
    goods("a", {}, single);
    goods("b", {}, single);
    // Item 1: four child pieces, one of them with a piece of its own below.
    GameObject* pallet = crane->Goods[1].get();
    for (int i = 0; i < 4; ++i) goods("p" + std::to_string(i), {float(i), 0, 0}, pallet);
    // Only direct children count, so the release gives 4 and not 5.
    goods("grandchild", {}, pallet->child(0));
    // Item 2: nothing with a body.
    goods("loose", {}, crane->Goods[2].get(), false);
    steps(1);

    // Each release sets the total anew instead of adding to it: 1, then 4 rather than 5, then 0.
    // ChangeGoods must follow a new index, since it switches the shown item and SpawnGoods, which
    // the release works on.
    for (auto [index, expected] : {std::pair{0, 1}, std::pair{1, 4}, std::pair{2, 0}}) {
        MoveCrane::goodsIndex = index;
        crane->ChangeGoods();
        int active = 0;
        for (auto& item : crane->Goods) active += item->activeSelf();
        EXPECT_EQ(active, 1);
        EXPECT_EQ(crane->SpawnGoods.get(), crane->Goods[size_t(index)].get());
        crane->DropContainer();
        EXPECT_EQ(MoveCrane::TotalGoodsCount, expected) << "goods item " << index;
    }
    EXPECT_TRUE(pallet->child(0)->child(0)->getComponent<Rigidbody>()->isKinematic) << "grandchildren stay put";
}

TEST_F(CraneTest, BadGoodsIndexIsReportedAndLeavesTheShownItem) {
    makeCrane();
    steps(1);
    // A valid choice comes first, so there is a shown item that a bad index could wrongly hide.
    MoveCrane::goodsIndex = 1;
    crane->ChangeGoods();
    // One past the end is the off-by-one a bounds check gets wrong.
    for (const int32_t bad : {static_cast<int32_t>(crane->Goods.size()), 7, -1}) {
        // A fresh capture for every index means an error logged for an earlier one cannot satisfy
        // the check.
        Log::Capture log;
        MoveCrane::goodsIndex = bad;
        crane->ChangeGoods();
        crane->DropContainer();
        EXPECT_TRUE(log.contains(LogLevel::Error, "goodsIndex " + std::to_string(bad))) << log.dump();
        EXPECT_TRUE(crane->Goods[1]->activeSelf()) << bad;
        EXPECT_EQ(MoveCrane::TotalGoodsCount, 0) << bad;
    }
}

TEST_F(CraneTest, ResetGoodsNeedsTheRespawnPointForTheHandOver) {
    makeCrane();
    auto* cam = world.createObject("IntroCam")->addComponent<StartCam>();
    GameObject* mainCam = world.createObject("MainCam");
    cam->MainCam = mainCam;
    steps(1);
    // Picking the last item shows that the reset moves the chosen goods and not simply the first.
    MoveCrane::goodsIndex = 2;
    crane->ChangeGoods();

    Log::Capture log;
    // With no RespawnGoods object in the world, the call logs an error and leaves the main camera
    // off. Once the object exists, the same call moves the item and hands over.
    crane->ResetGoods();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Add Respawn Object...."));
    EXPECT_FALSE(mainCam->activeSelf());

    world.createObject("RespawnGoods")->transform().setPosition({4, 2, 9});
    crane->ResetGoods();
    EXPECT_LT(distance(crane->Goods[2]->transform().position(), {4, 2, 9}), 1e-4f);
    EXPECT_TRUE(mainCam->activeSelf());
}

TEST_F(CraneTest, HookCatchesOnlyGoodsAndFreezesTheJointAfterOneAndAHalfSeconds) {
    auto* joint = world.createObject("Joint")->addComponent<Animator>();
    GameObject* hook = box("Hook", {0, 0, 0}, {4, 2, 4}, true);
    hook->setActive(false);  // fields are set before creation, as a scene file does
    auto* pick = hook->addComponent<PickObject>();
    pick->CraneJoint = joint;
    hook->setActive(true);
    // Activating the hook is enough to switch the joint's animator off; no step has run yet.
    EXPECT_FALSE(joint->enabled());
    steps(1);
    ASSERT_EQ(PickObject::Instance.get(), pick);

    pick->RotateCrane();
    EXPECT_TRUE(joint->enabled());

    GameObject* rock = box("rock", {0, 3, 0}, {1, 1, 1}, false);
    body(rock, false);
    // At x = 2 the crate still overlaps the hook, whose edge is at 2, and stays clear of the rock.
    // Both fall 1.5 units, from 2.5 to the hook's top at 1, which takes about 0.55 s at a gravity
    // of 9.81.
    GameObject* crate = box("crate", {2, 3, 0}, {1, 1, 1}, false);
    crate->setTag("goods");
    body(crate, false);
    seconds(0.6f);
    EXPECT_EQ(crate->parent(), hook);
    EXPECT_TRUE(crate->getComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(rock->parent(), nullptr);
    // 1.9 s after RotateCrane the joint still moves, and at 2.3 s it has stopped. The 1.5 s thus
    // run from the catch at about 0.55 s, not from RotateCrane.
    seconds(1.3f);
    EXPECT_TRUE(joint->enabled());
    seconds(0.4f);
    EXPECT_FALSE(joint->enabled());
}

}  // namespace
