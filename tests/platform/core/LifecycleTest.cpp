/*
 * Pins down the order in which a World calls its components, and when handles, placement and
 * lookups change. Recorder adds a line to the shared journal from its callbacks, and the tests
 * compare that list with the order they expect. The journal and the clock outlive a test: the
 * fixture resets the clock, while a test that reads the journal has to clear it first.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace eng;

namespace {

std::string gNextTag = "r";  // names the next recorder before its awake runs

class Recorder : public Component {
public:
    // Read while the component is constructed, so gNextTag has to be set before addComponent; a
    // later change renames nobody.
    std::string tagName = gNextTag;
    void awake() override { journal().push_back(tagName + ".awake"); }
    void onEnable() override { journal().push_back(tagName + ".enable"); }
    void start() override { journal().push_back(tagName + ".start"); }
    void update() override { journal().push_back(tagName + ".update"); }
    void fixedUpdate() override { journal().push_back(tagName + ".fixed"); }
    void lateUpdate() override { journal().push_back(tagName + ".late"); }
    void onDisable() override { journal().push_back(tagName + ".disable"); }
    void onDestroy() override { journal().push_back(tagName + ".destroy"); }
};

// Spawns a child recorder during its first update and destroys itself in its second.
class Spawner : public Component {
public:
    int frames = 0;
    void update() override {
        ++frames;
        if (frames == 1) {
            GameObject* o = world().createObject("spawned");
            gNextTag = "s";
            // awake and onEnable run inside this call, so s.awake and s.enable come before the
            // "spawned" entry.
            o->addComponent<Recorder>();
            journal().push_back("spawned");
        } else if (frames == 2) {
            // Only a request: the object lives on through this frame, so the entry below comes
            // before spawner.destroy.
            world().destroy(&gameObject());
            journal().push_back("destroy requested");
        }
    }
    void onDestroy() override { journal().push_back("spawner.destroy"); }
};

}  // namespace

ENG_COMPONENT(Recorder) { r.field("tagName", &Recorder::tagName); }
ENG_COMPONENT(Spawner) {}

TEST_F(CoreTest, LifecycleOrderAcrossFramesWithMidFrameCreationAndDestruction) {
    journal().clear();
    GameObject* a = world.createObject("a");
    gNextTag = "a";
    a->addComponent<Recorder>();
    world.createObject("spawner")->addComponent<Spawner>();
    // awake and onEnable at once; nothing else before the first frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a.enable"}));

    journal().clear();
    frames(1, 0.02f);  // exactly one fixed step
    // The child born during update gets no start, update or late call in this frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "s.awake", "s.enable",
                                                   "spawned", "a.late"}));

    journal().clear();
    frames(1, 0.02f);
    // The spawned recorder starts before its first fixed step and update; the spawner's
    // destruction waits for the destruction point after the late calls.
    EXPECT_EQ(journal(), (std::vector<std::string>{"s.start", "a.fixed", "s.fixed", "a.update", "destroy requested",
                                                   "s.update", "a.late", "s.late", "spawner.destroy"}));

    journal().clear();
    // Switching off and on gives a.disable and a.enable, with no second awake or start.
    a->setActive(false);
    a->setActive(true);
    world.destroy(a);
    // No time passes, so no fixed step runs in this frame.
    frames(1, 0.0f);
    // Destroyed objects still get this frame's calls; the destruction point comes after them.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.disable", "a.enable", "a.update", "s.update", "a.late",
                                                   "s.late", "a.disable", "a.destroy"}));
}

TEST_F(CoreTest, InactiveObjectsAwakeWhenFirstActivated) {
    journal().clear();
    GameObject* parent = world.createObject("parent");
    parent->setActive(false);
    // The child's own flag stays on; its parent alone keeps it asleep.
    GameObject* child = world.createObject("child", parent);
    gNextTag = "c";
    child->addComponent<Recorder>();
    frames(3);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.awake", "c.enable"}));
    frames(1, 0.0f);
    EXPECT_EQ(journal().back(), "c.late");
    // Entries 0 and 1 are the awake and enable of the activation, so start is the first thing the
    // frame adds.
    EXPECT_EQ(journal()[2], "c.start");
}

TEST_F(CoreTest, FixedStepsFollowScaledTime) {
    journal().clear();
    gNextTag = "a";
    world.createObject("a")->addComponent<Recorder>();
    auto fixedCount = [] { return std::count(journal().begin(), journal().end(), "a.fixed"); };
    // At 0.02 s a frame, each frame holds one fixed step.
    frames(50, 0.02f);
    EXPECT_EQ(fixedCount(), 50);
    journal().clear();
    Time::setTimeScale(0.0f);
    frames(30, 0.02f);
    EXPECT_EQ(fixedCount(), 0);
    // 0.02 s now counts as 0.04 s, two fixed steps a frame, so 10 frames give 20. The count was
    // still 0, so the journal needs no clearing in between.
    Time::setTimeScale(2.0f);
    frames(10, 0.02f);
    EXPECT_EQ(fixedCount(), 20);
}

TEST_F(CoreTest, HandlesReadAbsentAfterDestruction) {
    static Handle<Recorder> instance;  // like a published static instance
    GameObject* o = world.createObject("o");
    instance = o->addComponent<Recorder>();
    Handle<GameObject> objectHandle(o);
    world.destroy(o);
    EXPECT_TRUE(instance);  // still there until the destruction point
    frames(1);
    EXPECT_FALSE(instance);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(instance.get(), nullptr);
    // A new object in the recycled slot does not revive the old handle.
    GameObject* fresh = world.createObject("fresh");
    fresh->addComponent<Recorder>();
    EXPECT_FALSE(instance);
    EXPECT_FALSE(objectHandle);
}

TEST_F(CoreTest, ReparentingKeepsWorldPlacementOrLocal) {
    GameObject* p = world.createObject("p");
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    GameObject* c = world.createObject("c");
    c->transform().setPosition({10, 0, 5});
    c->setParent(p, true);
    EXPECT_NEAR(c->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform().position().z, 5, 1e-4);
    EXPECT_NEAR(c->transform().localPosition().x, -5, 1e-4);  // +z in world is -x under a 90° yaw

    GameObject* d = world.createObject("d");
    d->transform().setLocalPosition({1, 2, 3});
    // Keeps the local numbers, so d moves in the world: under the parent's 90° yaw, (1, 2, 3)
    // lands at (13, 2, -1).
    d->setParent(p, false);
    EXPECT_EQ(d->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(p->find("d"), d);
    EXPECT_EQ(world.find("p/c"), c);
    // d has no turn of its own, so its world yaw is the parent's.
    Vec3 e = d->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);
}

TEST_F(CoreTest, FindSeesActiveObjectsOnlyButPathLookupSeesInactiveChildren) {
    GameObject* root = world.createObject("Root");
    GameObject* hidden = world.createObject("Hidden", root);
    hidden->setTag("Player");
    hidden->setActive(false);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(root->find("Hidden"), hidden);
    hidden->setActive(true);
    // A bare name also finds an object that is not a root.
    EXPECT_EQ(world.find("Hidden"), hidden);
    EXPECT_EQ(world.findAllWithTag("Player").size(), 1u);
}
