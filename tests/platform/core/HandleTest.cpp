/*
 * Checks what a Handle does once its target is destroyed: it tests false and Get returns null,
 * while following it ends the process with a message. The death tests are built only without
 * NDEBUG.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace Engine {
namespace {

class Target : public ComponentOf<Target> {
public:
    int value = 7;
};

#ifndef NDEBUG
TEST(HandleDeathTest, FollowingAHandleWhoseTargetIsGoneStopsWithItsTypeAndId) {
    World world;
    SceneObject& object = world.CreateObject("o");
    const Handle<Target> handle(object.AddComponent<Target>());
    // Read while the target lives, to be compared with the id and generation in the message.
    const ObjectId id = handle.Id();
    world.DestroyImmediate(object);
    // The text is a regular expression: the brackets are escaped, and ".*" takes in however the
    // anonymous namespace is spelled in the type's name.
    EXPECT_DEATH((void)handle->value,
                 "Followed an empty Handle<Engine::.*Target>: its target \\(id " +
                     std::to_string(id.index) + ", generation " + std::to_string(id.generation) +
                     "\\) is gone");
}

TEST(HandleDeathTest, FollowingAHandleThatWasNeverSetSaysSo) {
    const Handle<SceneObject> handle;
    EXPECT_DEATH((void)(*handle).Name(),
                 "Followed an empty Handle<Engine::SceneObject> that was "
                 "never set");
}
#endif

TEST(HandleTest, ALiveTargetIsReachedAndAGoneOneReadsEmpty) {
    World world;
    SceneObject& object = world.CreateObject("o");
    const Handle<Target> handle(object.AddComponent<Target>());
    EXPECT_EQ(handle->value, 7);
    world.DestroyImmediate(object);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Engine
