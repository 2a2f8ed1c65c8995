/*
 * Checks a follower that keeps a fixed offset to its target and is moved once per world step. The
 * offset is taken when the follower comes to life, and again when a new target is set while it
 * runs, so tests move the target, step, and compare positions. Freezing an axis, switching
 * following off or losing the target leaves the affected coordinates alone.
 */
#include <gtest/gtest.h>

#include "base/tools/camera/CameraFollower.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace BaseModule::Tools::Camera {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Compares each axis with a small tolerance, as the position is the result of float arithmetic,
// and names the object on failure.
void ExpectAt(const Engine::SceneObject& object, Engine::Vector3 expected) {
    const Engine::Vector3 position = object.GetTransform().Position();
    EXPECT_NEAR(position.x, expected.x, 1e-5f) << object.Name();
    EXPECT_NEAR(position.y, expected.y, 1e-5f) << object.Name();
    EXPECT_NEAR(position.z, expected.z, 1e-5f) << object.Name();
}

// A follower at the origin whose target stands 5 units above it, set up as a scene would be:
// the target is named first and both are placed afterwards, before the scene comes to life.
class CameraFollowerTest : public ::testing::Test {
protected:
    void Load(bool freezeX = false) {
        world.RegisterScene(0, [this, freezeX](Engine::World& w) {
            target = &w.CreateObject("Fighter");
            follower = &w.CreateObject("Camera");
            CameraFollower& component = follower->AddComponent<CameraFollower>();
            // Both objects still stand at their initial positions here, so an offset taken at this
            // call would be wrong. Taken once the scene is alive, it is (1, 0, 0) - (1, 5, 0) =
            // (0, -5, 0).
            component.SetFollowTarget(target->Self());
            component.SetFreezeX(freezeX);
            target->GetTransform().SetPosition({1, 5, 0});
            follower->GetTransform().SetPosition({1, 0, 0});
            followerComponent = &component;
        });
        world.LoadScene(0);
    }

    void MoveTargetTo(Engine::Vector3 position) {
        target->GetTransform().SetPosition(position);
        world.Step(Frame);
    }

    Engine::World world;
    Engine::SceneObject* target = nullptr;
    Engine::SceneObject* follower = nullptr;
    CameraFollower* followerComponent = nullptr;
};

TEST_F(CameraFollowerTest, KeepsTheOffsetTakenWhenItWasCreated) {
    Load();
    world.Step(Frame);
    ExpectAt(*follower, {1, 0, 0});
    // The follower ends at target plus offset: (4, 7, -2) + (0, -5, 0) = (4, 2, -2).
    MoveTargetTo({4, 7, -2});
    ExpectAt(*follower, {4, 2, -2});
    MoveTargetTo({-3, 5, 1});
    ExpectAt(*follower, {-3, 0, 1});
}

TEST_F(CameraFollowerTest, AFrozenAxisKeepsTheFollowersOwnCoordinate) {
    Load(/*freezeX=*/true);
    MoveTargetTo({4, 7, -2});
    // Only x keeps the follower's own 1; y and z still follow the target.
    ExpectAt(*follower, {1, 2, -2});
}

TEST_F(CameraFollowerTest, StopsWhileFollowIsOffAndSnapsBackWhenOn) {
    Load();
    MoveTargetTo({2, 5, 0});
    ExpectAt(*follower, {2, 0, 0});

    followerComponent->follow = false;
    MoveTargetTo({6, 9, 0});
    ExpectAt(*follower, {2, 0, 0});

    followerComponent->follow = true;
    world.Step(Frame);
    // The old offset, not one taken while it stood still.
    ExpectAt(*follower, {6, 4, 0});
}

TEST_F(CameraFollowerTest, ANewTargetIsFollowedFromWhereTheFollowerStands) {
    Load();
    MoveTargetTo({2, 5, 0});
    Engine::SceneObject& other = world.CreateObject("Opponent");
    other.GetTransform().SetPosition({10, 1, 3});
    // The offset is taken anew as (2, 0, 0) - (10, 1, 3) = (-8, -1, -3), so the follower does not
    // jump. When the new target later moves to x = 11, the follower goes to 11 - 8 = 3.
    followerComponent->SetFollowTarget(other.Self());
    EXPECT_EQ(followerComponent->FollowTarget(), other.Self());
    world.Step(Frame);
    ExpectAt(*follower, {2, 0, 0});

    MoveTargetTo({0, 0, 0});  // the old target no longer pulls
    ExpectAt(*follower, {2, 0, 0});
    other.GetTransform().SetPosition({11, 1, 3});
    world.Step(Frame);
    ExpectAt(*follower, {3, 0, 0});
}

TEST_F(CameraFollowerTest, WithoutATargetItStaysWhereItIs) {
    Load();
    followerComponent->SetFollowTarget(nullptr);
    EXPECT_FALSE(followerComponent->FollowTarget());
    MoveTargetTo({4, 7, 0});
    ExpectAt(*follower, {1, 0, 0});

    followerComponent->SetFollowTarget(target->Self());
    // The follower must notice that its target is gone and stay put. The fixture's target pointer
    // is dangling from here on, so MoveTargetTo can't be used and the world is stepped directly.
    world.DestroyImmediate(*target);
    world.Step(Frame);
    ExpectAt(*follower, {1, 0, 0});
}

}  // namespace
}  // namespace BaseModule::Tools::Camera
