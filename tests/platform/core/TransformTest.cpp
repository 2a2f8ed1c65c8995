#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/World.h"

namespace Engine {
namespace {

// The pose folded afresh from the local values up to the root, kept apart from the transform's own
// computation so that a pose the transform kept past a change shows.
Transform::Pose FoldedPose(const SceneObject& object) {
    const Transform& own = object.GetTransform();
    Transform::Pose pose{own.LocalPosition(), own.LocalRotation(), own.LocalScale()};
    for (const SceneObject* at = object.ParentObject(); at != nullptr; at = at->ParentObject()) {
        const Transform& above = at->GetTransform();
        pose.position = above.LocalPosition() +
                        above.LocalRotation() * Vector3::Scale(above.LocalScale(), pose.position);
        pose.rotation = above.LocalRotation() * pose.rotation;
        pose.scale = Vector3::Scale(above.LocalScale(), pose.scale);
    }
    return pose;
}

void ExpectSamePose(const Transform::Pose& actual, const Transform::Pose& expected) {
    constexpr float Tolerance = 1e-4f;
    EXPECT_NEAR(actual.position.x, expected.position.x, Tolerance);
    EXPECT_NEAR(actual.position.y, expected.position.y, Tolerance);
    EXPECT_NEAR(actual.position.z, expected.position.z, Tolerance);
    const Quaternion a = actual.rotation;
    const Quaternion b = expected.rotation;
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, Tolerance);
    EXPECT_NEAR(actual.scale.x, expected.scale.x, Tolerance);
    EXPECT_NEAR(actual.scale.y, expected.scale.y, Tolerance);
    EXPECT_NEAR(actual.scale.z, expected.scale.z, Tolerance);
}

// root -> arm -> hand, and a second root `other` to move things under.
struct Hierarchy {
    SceneObject& root;
    SceneObject& arm;
    SceneObject& hand;
    SceneObject& other;
};

struct PoseChange {
    std::string name;
    std::function<void(Hierarchy&)> change;
};

class TransformPoseTest : public ::testing::TestWithParam<PoseChange> {
protected:
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& arm = world.CreateObject("arm", &root);
    SceneObject& hand = world.CreateObject("hand", &arm);
    SceneObject& other = world.CreateObject("other");
    Hierarchy hierarchy{root, arm, hand, other};

    void SetUp() override {
        root.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        root.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        arm.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        arm.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        hand.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        other.GetTransform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        other.GetTransform().SetLocalRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));
    }
};

TEST_P(TransformPoseTest, AChangeAnywhereAboveReachesTheKeptPoseBelow) {
    // Every pose read once, so that each is kept.
    for (const SceneObject* object : {&root, &arm, &hand, &other}) {
        ExpectSamePose(object->GetTransform().WorldPose(), FoldedPose(*object));
    }
    GetParam().change(hierarchy);
    for (const SceneObject* object : {&root, &arm, &hand, &other}) {
        SCOPED_TRACE(object->Name());
        ExpectSamePose(object->GetTransform().WorldPose(), FoldedPose(*object));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformPoseTest,
    ::testing::Values(
        PoseChange{"RootMoved",
                   [](Hierarchy& h) {
                       h.root.GetTransform().SetLocalPosition({0, 0, 9});
                   }},
        PoseChange{"RootTurned",
                   [](Hierarchy& h) {
                       h.root.GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
                   }},
        PoseChange{"MiddleScaled",
                   [](Hierarchy& h) {
                       h.arm.GetTransform().SetLocalScale({1, 3, 1});
                   }},
        PoseChange{"RootChangedTwiceThenMiddle",
                   [](Hierarchy& h) {
                       h.root.GetTransform().SetLocalPosition({5, 0, 0});
                       h.root.GetTransform().SetLocalPosition({6, 0, 0});
                       h.arm.GetTransform().SetLocalPosition({0, 0, 1});
                   }},
        PoseChange{"LeafPlacedInTheWorld",
                   [](Hierarchy& h) {
                       h.hand.GetTransform().SetPosition({7, 8, 9});
                   }},
        PoseChange{"LeafMovedUnderAnotherRoot", [](Hierarchy& h) { h.hand.SetParent(&h.other); }},
        PoseChange{"MiddleMovedUnderAnotherRoot", [](Hierarchy& h) { h.arm.SetParent(&h.other); }},
        PoseChange{"MiddleMadeARoot", [](Hierarchy& h) { h.arm.SetParent(nullptr); }},
        PoseChange{"LeafReadThenRootMoved",
                   [](Hierarchy& h) {
                       h.arm.GetTransform().SetLocalPosition({0, 4, 0});
                       (void)h.hand.GetTransform().WorldPose();
                       h.root.GetTransform().SetLocalPosition({0, 0, -2});
                   }}),
    [](const ::testing::TestParamInfo<PoseChange>& change) { return change.param.name; });

TEST(TransformTest, APlacedObjectIsWhereItWasPutAndACopyWhereItsOriginalIs) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    parent.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    SceneObject& child = world.CreateObject("child", &parent);
    child.GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    const Vector3 placed = child.GetTransform().Position();
    EXPECT_NEAR(placed.x, 3.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 1.0f, 1e-4f);
    EXPECT_NEAR(placed.z, -2.0f, 1e-4f);

    SceneObject& copy = world.Instantiate(parent, nullptr);
    ExpectSamePose(copy.ChildAt(0).GetTransform().WorldPose(), child.GetTransform().WorldPose());
}

TEST(TransformTest, ReparentingThatKeepsTheWorldPlacementLeavesTheObjectWhereItWas) {
    World world;
    SceneObject& from = world.CreateObject("from");
    from.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    SceneObject& to = world.CreateObject("to");
    to.GetTransform().SetLocalPosition({-4.0f, 0.0f, 1.0f});
    to.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    to.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SceneObject& moved = world.CreateObject("moved", &from);
    moved.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    const Transform::Pose before = moved.GetTransform().WorldPose();

    moved.SetParent(&to, true);
    EXPECT_EQ(moved.ParentObject(), &to);
    ExpectSamePose(moved.GetTransform().WorldPose(), before);
    moved.SetParent(nullptr, true);
    ExpectSamePose(moved.GetTransform().WorldPose(), before);

    // Without it the local values are kept and the object moves with its new parent.
    moved.SetParent(&to, false);
    EXPECT_NEAR(moved.GetTransform().Position().x, -4.0f - 2.0f * 2.0f, 1e-4f);
}

TEST(TransformTest, ARotationGivesItsAngleAndUnitAxis) {
    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(270.0f, {0.0f, 0.0f, 3.0f}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 270.0f, 1e-3f);
    EXPECT_NEAR(axis.z, 1.0f, 1e-6f);
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::Zero());
}

}  // namespace
}  // namespace Engine
