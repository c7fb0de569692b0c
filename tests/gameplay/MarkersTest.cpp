/*
 * Checks two scene helpers by what they leave in the world: an arrow that blinks, and an aligner
 * that hangs a copy of a collider template under each object it covers. Each test builds its
 * objects, fills the component's public fields before the first frame, advances a fixed number of
 * frames and then reads the scene.
 */
#include <gtest/gtest.h>

#include "gameplay/ArrowMArk.h"
#include "gameplay/collideraligner.h"
#include "platform/app/Log.h"
#include "platform/core/CoreFixture.h"

using namespace eng;

namespace {

// Frame-rate independent: 0.05 s frames put every phase edge between two frames.
constexpr float kFrame = 0.05f;

TEST_F(CoreTest, ArrowBlinksInPhasesOfDelayStartingFromItsAuthoredState) {
    GameObject* arrow = world.createObject("arrow");
    GameObject* holder = world.createObject("holder");
    auto* blink = holder->addComponent<ArrowMArk>();
    blink->go_arrow = arrow;
    blink->Delay = 0.5f;

    // Sampled in the middle of each phase: authored on, off, on, off.
    std::vector<bool> seen;
    for (int phase = 0; phase < 4; ++phase) {
        // Five frames are 0.25 s, the middle of the first phase, and ten more are one whole phase,
        // so the samples fall at 0.25, 0.75, 1.25 and 1.75 s.
        frames(phase == 0 ? 5 : 10, kFrame);
        seen.push_back(arrow->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CoreTest, ArrowWithoutTargetLogsTheFieldAndKeepsRunning) {
    Log::Capture log;
    GameObject* holder = world.createObject("holder");
    holder->addComponent<ArrowMArk>()->Delay = 0.1f;
    // Half a second is five delays long, so the blinker has to live with the missing arrow through
    // several phases.
    frames(10, kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "go_arrow")) << log.dump();
}

TEST_F(CoreTest, AlignerGivesEachChildOneCopyWithTheSameWorldRotation) {
    GameObject* colliderTemplate = world.createObject("ColliderTemplate");
    world.createObject("part", colliderTemplate);  // copies are deep
    GameObject* group = world.createObject("group");
    group->transform().setEulerAngles({0, 30, 0});
    const Vec3 spots[] = {{1, 0, 0}, {0, 2, 5}, {-3, 0, 1}};
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject* k = world.createObject("kid" + std::to_string(i), group);
        k->transform().setPosition(spots[i]);
        k->transform().setEulerAngles({0, 40.0f * float(i), 10.0f * float(i)});
        kids.push_back(k);
    }
    GameObject* authored = world.createObject("authored");
    // Stands outside the group, so it can get its copy only through the list.
    authored->transform().setPosition({7, 0, 7});

    auto* aligner = world.createObject("aligner")->addComponent<collideraligner>();
    aligner->Colliderobj = colliderTemplate;
    aligner->Parentobj = group;
    aligner->_Allobjs.emplace_back(authored);
    aligner->Rotationvalue = {0, 90, 0};
    frames(1);

    const Quat wanted = Quat::euler({0, 90, 0});
    kids.push_back(authored);
    for (GameObject* k : kids) {
        ASSERT_EQ(k->childCount(), 1u) << k->name();
        GameObject* copy = k->child(0);
        EXPECT_EQ(copy->name(), "Dummycollider");
        EXPECT_EQ(copy->childCount(), 1u);
        EXPECT_LT(distance(copy->transform().position(), k->transform().position()), 1e-4f) << k->name();
        // The wanted rotation holds in world space: kid2 has angles of 80 and 20 degrees under a
        // group turned by 30, yet its copy still reads 90 around y.
        EXPECT_LT(angleBetween(copy->transform().rotation(), wanted), 0.01f) << k->name();
    }
    // One entry was authored and the three kids of the group joined it.
    EXPECT_EQ(aligner->_Allobjs.size(), 4u);

    // Only the first frame hands out copies.
    GameObject* late = world.createObject("late", group);
    frames(3);
    EXPECT_EQ(late->childCount(), 0u);
}

}  // namespace
