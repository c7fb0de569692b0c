/*
 * Moves objects and checks what each TransformChanges reader collects. A reader gathers changes
 * until take() hands them over in the order the objects first moved and empties its own list,
 * without touching another reader's. Destroying readers or objects in between must not spoil later
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "platform/core/TransformChanges.h"

using namespace eng;

namespace {

bool has(const std::vector<GameObject*>& list, const GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

TEST_F(CoreTest, TransformChangesListEachMovedObjectOncePerReader) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    GameObject* child = world.createObject("child", a);
    TransformChanges first;
    std::vector<GameObject*> got;
    {
        TransformChanges second;
        a->transform().setPosition({1, 0, 0});
        a->transform().setLocalScale({2, 2, 2});
        b->transform().setPosition({0, 1, 0});
        first.take(got);
        EXPECT_EQ(got, (std::vector<GameObject*>{a, b}));
        first.take(got);
        EXPECT_TRUE(got.empty()) << "taken already";
        second.take(got);
        EXPECT_EQ(got, (std::vector<GameObject*>{a, b})) << "each reader has its own list";

        // The parent's move stands for its subtree; a reader's own write can be taken off.
        a->transform().setPosition({2, 0, 0});
        b->transform().setPosition({0, 2, 0});
        // Takes b off this reader's list only, after its move was recorded, so just a is left.
        first.unlist(b->transform());
        first.take(got);
        EXPECT_EQ(got, std::vector<GameObject*>{a});
        EXPECT_FALSE(has(got, child));
    }
    // A reader gone leaves no mark that would hide changes from a new one.
    TransformChanges third;
    // The child moves before its parent and on its own account, so it is listed too, and first.
    // Earlier only the parent moved, and the child was absent.
    child->transform().setPosition({0, 0, 3});
    a->transform().setPosition({3, 0, 0});
    world.destroyImmediate(b);
    b = world.createObject("b2");
    b->transform().setPosition({5, 0, 0});
    GameObject* doomed = world.createObject("doomed");
    doomed->transform().setPosition({1, 1, 1});
    world.destroyImmediate(doomed);
    third.take(got);
    EXPECT_EQ(got, (std::vector<GameObject*>{child, a, b}));
    first.take(got);
    EXPECT_EQ(got, (std::vector<GameObject*>{child, a, b})) << "destroyed objects are left out";
}

}  // namespace
