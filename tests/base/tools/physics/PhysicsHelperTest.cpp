#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tools/physics/PhysicsHelper.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace BaseModule::Tools::Physics {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr float Step = 1.0f / 60.0f;

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PlaneCase {
    std::string name;
    std::vector<Vector3> points;
    Vector3 normal;
};

class PhysicsHelperNormalTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PhysicsHelperNormalTest, FitsThePlaneThroughThePoints) {
    ExpectVector(PhysicsHelper::GetNormal(GetParam().points), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(
    Clouds, PhysicsHelperNormalTest,
    ::testing::Values(
        // Through the second case: the y determinant is the largest.
        PlaneCase{"FloorTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 0}},
        PlaneCase{"TwoPointsGiveUp", {{0, 0, 0}, {1, 2, 3}}, {0, 1, 0}},
        PlaneCase{"WallFacingX", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, {1, 0, 0}},
        PlaneCase{"WallFacingZ", {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}}, {0, 0, 1}},
        // The plane y = x: the x and y determinants tie, so the y case takes it.
        PlaneCase{"TiltedPlaneTie",
                  {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 1, 1}},
                  {-0.70710677f, 0.70710677f, 0}}),
    [](const ::testing::TestParamInfo<PlaneCase>& row) { return row.param.name; });

TEST(PhysicsHelperTest, TheCentreIsTheAverage) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 4, 6}};
    ExpectVector(PhysicsHelper::GetCenter(points), {1, 2, 3});
    ExpectVector(PhysicsHelper::GetCenter(std::vector<Vector3>{}), {0, 0, 0});
}

TEST(PhysicsHelperTest, RotationsAndAngularVelocitiesConvertBothWays) {
    const Quaternion quarterTurn = Quaternion::AngleAxis(90, {0, 1, 0});
    const Vector3 angular = PhysicsHelper::QuaternionToAngularVelocity(quarterTurn);
    ExpectVector(angular, {0, 1.5707964f, 0});
    const Quaternion back = PhysicsHelper::AngularVelocityToQuaternion(angular);
    EXPECT_NEAR(back.y, quarterTurn.y, 1e-5f);
    EXPECT_NEAR(back.w, quarterTurn.w, 1e-5f);
    ExpectVector(PhysicsHelper::QuaternionToAngularVelocity(Quaternion::Identity()), {0, 0, 0});
}

// A weightless body of 2 kg in a world stepped at 1/60 s.
class PhysicsHelperBodyTest : public ::testing::Test {
protected:
    PhysicsHelperBodyTest() {
        body = &world.CreateObject("Body").AddComponent<Engine::Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        world.Step(Step);
    }

    Engine::World world;
    Engine::Rigidbody* body = nullptr;
};

TEST_F(PhysicsHelperBodyTest, PushesTowardsTheTargetVelocityAgainstWhatTheBodyAlreadyHas) {
    // At rest: the whole target times the force, here as an instant change of velocity.
    PhysicsHelper::ApplyForceToReachVelocity(*body, {1, 0, 0}, 10,
                                             Engine::ForceMode::VelocityChange);
    world.Step(Step);
    ExpectVector(body->Velocity(), {10, 0, 0});

    // Moving at 10 along the target: (target - 10 along it) * force = -90.
    PhysicsHelper::ApplyForceToReachVelocity(*body, {1, 0, 0}, 10,
                                             Engine::ForceMode::VelocityChange);
    world.Step(Step);
    ExpectVector(body->Velocity(), {-80, 0, 0}, 1e-3f);
}

TEST_F(PhysicsHelperBodyTest, TheForceIsClampedToWhatTheMassTakesInOneStepAndDragIsAimedPast) {
    body->SetDrag(5.0f);
    // 1000 is clamped to mass / step = 120; the target grows by 0.2 * drag along itself: 2 -> 3.
    PhysicsHelper::ApplyForceToReachVelocity(*body, {0, 2, 0}, 1000, Engine::ForceMode::Impulse);
    const Vector3 before = body->Velocity();
    EXPECT_EQ(before, (Vector3{}));
    world.Step(Step);
    // Impulse 360 on 2 kg is 180, then one step of drag 5 scales it by 1 / (1 + 5 / 60).
    ExpectVector(body->Velocity(), {0, 180.0f / (1.0f + 5.0f / 60.0f), 0}, 1e-2f);
}

TEST_F(PhysicsHelperBodyTest, NoForceOrNoTargetLeavesTheBodyUntouched) {
    PhysicsHelper::ApplyForceToReachVelocity(*body, {1, 0, 0}, 0,
                                             Engine::ForceMode::VelocityChange);
    PhysicsHelper::ApplyForceToReachVelocity(*body, {0, 0, 0}, 5,
                                             Engine::ForceMode::VelocityChange);
    PhysicsHelper::ApplyTorqueToReachRPS(*body, Quaternion::AngleAxis(90, {0, 1, 0}), 1, 0);
    PhysicsHelper::ApplyTorqueToReachRPS(*body, Quaternion::Identity(), 1, 1);
    world.Step(Step);
    EXPECT_EQ(body->Velocity(), (Vector3{}));
    EXPECT_EQ(body->AngularVelocity(), (Vector3{}));
    EXPECT_EQ(body->MaxAngularVelocity(), 7.0f);
}

TEST_F(PhysicsHelperBodyTest, SpinsAboutTheRotationsAxisAndRaisesTheSpeedLimit) {
    PhysicsHelper::ApplyTorqueToReachRPS(*body, Quaternion::AngleAxis(30, {0, 0, 1}), 1.5f);
    // 1.5 turns a second plus 20 times the angular drag of 0.05.
    const float target = 1.5f * 2.0f * PhysicsHelper::Pi + 1.0f;
    EXPECT_FLOAT_EQ(body->MaxAngularVelocity(), target);
    world.Step(Step);
    const Vector3 spin = body->AngularVelocity();
    EXPECT_GT(spin.z, 0.0f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace BaseModule::Tools::Physics
