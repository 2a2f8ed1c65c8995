/*
 * Drops, throws, takes apart and copies a jointed figure in a stepped physics world, and checks
 * that its parts travel together and its joints hold. Most tests build the figure, let a few
 * frames pass while it is kinematic, turn it dynamic and only then push it; a push given before
 * the switch would be lost. GapsOver steps the world while it measures the joints, so its frames
 * are part of the flight. The twist limits are tested on single bodies pinned to the world, where
 * the angle can be read straight from the rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace Engine {
namespace {

using namespace PhysicsScene;

class RagdollTest : public ::testing::Test {
protected:
    World world;
};

// How far the ragdoll's joints drift over `frames` frames: the worst, at hard landings and
// throws, and at the end.
struct Gaps {
    float worst = 0.0f;
    float last = 0.0f;
};

// Both gaps count from the pose at the moment of the call, so call it while the joints are still
// closed: drift already present would be taken as zero. It needs both joints and their connected
// bodies alive.
Gaps GapsOver(World& world, const Ragdoll& doll, int frames) {
    const JointGap shoulder(*doll.shoulder);
    const JointGap elbow(*doll.elbow);
    Gaps gaps;
    for (int frame = 0; frame < frames; ++frame) {
        world.Step(Step);
        // The wider of the two joints counts, so a loose one can't hide behind a tight one.
        gaps.last = std::max(shoulder.Now(), elbow.Now());
        gaps.worst = std::max(gaps.worst, gaps.last);
    }
    return gaps;
}

// A joint gives a little while the solver catches a landing at several metres a second, and
// closes again; one that let go would be off by the length of a limb.
constexpr float GivenAtImpact = 0.06f;
// Meant for a figure that has had time to settle; the tests that stop after 20 frames check only
// the worst gap.
constexpr float GivenAtRest = 0.005f;

TEST_F(RagdollTest, TurningDynamicMakesItFallInOnePiece) {
    Floor(world);
    const Ragdoll doll = MakeRagdoll(world, {0.0f, 1.0f, 0.0f});
    StepFrames(world, 5);
    // Animated: the whole figure goes where its root is taken, untouched by gravity.
    doll.root->GetTransform().SetPosition({0.5f, 1.0f, 0.0f});
    StepFrames(world, 5);
    // The root is at height 1 and the torso 1.2 above it, which gives 2.2. The forearm adds the
    // offsets of both limbs: x = 0.5 + 0.2 + 0.3 = 1.0 and y = 2.2 + 0.25 = 2.45.
    EXPECT_LT(Vector3::Distance(doll.torso->GetTransform().Position(), {0.5f, 2.2f, 0.0f}), 1e-5f);
    EXPECT_LT(Vector3::Distance(doll.forearm->GetTransform().Position(), {1.0f, 2.45f, 0.0f}),
              1e-5f);

    doll.SetKinematic(false);
    const Gaps gaps = GapsOver(world, doll, 120);
    // The torso's box is 0.6 high, so even standing upright its centre would rest at 0.3; lying
    // down it is lower still.
    EXPECT_LT(doll.torso->GetTransform().Position().y, 0.35f) << "on the floor";
    EXPECT_GT(doll.forearm->GetTransform().Position().y, 0.0f) << "not through the floor";
    EXPECT_LT(gaps.worst, GivenAtImpact);
    EXPECT_LT(gaps.last, GivenAtRest);
}

TEST_F(RagdollTest, AnImpulseOnTheMainPartThrowsItThatWay) {
    Floor(world);
    const Ragdoll doll = MakeRagdoll(world, {0.0f, 0.0f, 0.0f});
    StepFrames(world, 5);
    const Vector3 start = doll.torso->GetTransform().Position();

    // As a fighter dies: limp first, then the throw, in the same frame.
    doll.SetKinematic(false);
    doll.torso->AddForce({40.0f, 20.0f, 0.0f}, ForceMode::Impulse);
    world.Step(Step);
    const Vector3 direction = doll.torso->Velocity().Normalized();
    // Only the direction is checked, because the joints pass part of the impulse on to the arm and
    // the speed depends on how much. A cosine of 0.97 allows about 14 degrees, which leaves room
    // for one step of gravity and the pull of the arm.
    EXPECT_GT(Vector3::Dot(direction, Vector3(2.0f, 1.0f, 0.0f).Normalized()), 0.97f);

    const Gaps gaps = GapsOver(world, doll, 20);
    const Vector3 moved = doll.torso->GetTransform().Position() - start;
    // 21 steps have passed since start, 0.35 s. Even if the whole 13.5 of mass shared the throw,
    // 40 / 13.5 = 2.96 per second would carry it about 1.04.
    EXPECT_GT(moved.x, 1.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
    EXPECT_LT(gaps.worst, GivenAtImpact);
}

TEST_F(RagdollTest, PartsMayBeDestroyedInFlight) {
    Floor(world);
    const Ragdoll doll = MakeRagdoll(world, {0.0f, 2.0f, 0.0f});
    StepFrames(world, 5);
    doll.SetKinematic(false);
    StepFrames(world, 10);

    // The shoulder's connected body goes; the torso's box stays behind as scenery, and the arm
    // falls on its own, still whole at the elbow.
    world.DestroyImmediate(*doll.torso);
    // Only the elbow can be measured now: JointGap reads the connected body, and the shoulder's is
    // gone.
    const JointGap elbow(*doll.elbow);
    StepFrames(world, 90);
    EXPECT_LT(doll.upperArm->GetTransform().Position().y, 0.5f);
    EXPECT_LT(elbow.Now(), GivenAtRest);

    // The elbow joint sits on the forearm's object, so both handles have to turn empty with it.
    world.Destroy(doll.forearm->Owner());
    StepFrames(world, 2);
    EXPECT_FALSE(doll.forearm);
    EXPECT_FALSE(doll.elbow);
    world.DestroyImmediate(*doll.root);
    StepFrames(world, 2);
    EXPECT_FALSE(doll.upperArm);

    // Falling 2.5 takes about 0.7 s, so two seconds leave the ball time to settle, on a floor that
    // has outlived the figure.
    Rigidbody& ball = Ball(world, "ball", {0.0f, 3.0f, 0.0f}, 1.0f);
    StepFrames(world, 120);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "the world goes on";
}

TEST_F(RagdollTest, InstantiatedCopiesSimulateOnTheirOwn) {
    Floor(world);
    // MakeRagdoll puts its own object named ragdoll under the template's root, which is why the
    // paths below begin with it.
    SceneObject& original = world.Template("ragdoll", [&](SceneObject& root) {
        MakeRagdoll(world, {0.0f, 0.0f, 0.0f}, &root);
    });
    SceneObject& first = world.Instantiate(original, nullptr);
    SceneObject& second = world.Instantiate(original, nullptr);
    second.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    auto part = [](const SceneObject& copy, const std::string& path) {
        return copy.Find("ragdoll/" + path)->GetComponent<Rigidbody>();
    };
    // Looked up by path, because these handles must point into the copy and not into the template.
    // The order has to follow the fields of Ragdoll: two bodies swapped would still compile.
    const Ragdoll thrown{
        first.Find("ragdoll")->Self(),
        part(first, "torso"),
        part(first, "torso/upperArm"),
        part(first, "torso/upperArm/forearm"),
        first.Find("ragdoll/torso/upperArm")->GetComponent<CharacterJoint>(),
        first.Find("ragdoll/torso/upperArm/forearm")->GetComponent<CharacterJoint>()};
    EXPECT_EQ(thrown.elbow->connectedBody, thrown.upperArm) << "points into its own copy";
    EXPECT_EQ(thrown.torso->Mass(), 10.0f);
    EXPECT_TRUE(thrown.torso->IsKinematic());
    StepFrames(world, 5);
    const Vector3 secondAt = part(second, "torso")->GetTransform().Position();
    const Vector3 templateAt = original.Find("ragdoll/torso")->GetTransform().Position();

    thrown.SetKinematic(false);
    thrown.torso->AddForce({40.0f, 20.0f, 0.0f}, ForceMode::Impulse);
    const Gaps gaps = GapsOver(world, thrown, 20);
    EXPECT_GT(thrown.torso->GetTransform().Position().x, 1.0f);
    EXPECT_LT(gaps.worst, GivenAtImpact);
    // Exact equality is intended: the second copy is still kinematic, so nothing may write to its
    // transform.
    EXPECT_EQ(part(second, "torso")->GetTransform().Position(), secondAt);
    EXPECT_EQ(original.Find("ragdoll/torso")->GetTransform().Position(), templateAt);

    // A copy of a body in flight starts at rest: its motion is not part of its settings.
    const Rigidbody& flying = *thrown.torso;
    SceneObject& third = world.Instantiate(*first.Find("ragdoll/torso"), nullptr);
    third.GetTransform().SetPosition({-10.0f, 3.0f, 0.0f});
    world.Step(Step);
    // Guards the next check: the source is still moving, so a velocity taken over by the copy
    // would show.
    EXPECT_GT(flying.Velocity().x, 2.0f);
    EXPECT_NEAR(third.GetComponent<Rigidbody>()->Velocity().x, 0.0f, 1e-4f);
}

// Builds a world of its own for each call, so the second run can't inherit anything from the
// first. The result holds seven floats for each of the three parts, 21 in all.
std::vector<float> ThrowAndRecord() {
    World world;
    Floor(world);
    const Ragdoll doll = MakeRagdoll(world, {0.0f, 0.5f, 0.0f});
    StepFrames(world, 3);
    doll.SetKinematic(false);
    doll.torso->AddForce({30.0f, 10.0f, 5.0f}, ForceMode::Impulse);
    doll.forearm->AddTorque({0.0f, 0.0f, 0.5f}, ForceMode::Impulse);
    StepFrames(world, 90);
    std::vector<float> poses;
    for (const Handle<Rigidbody>& part : {doll.torso, doll.upperArm, doll.forearm}) {
        const Vector3 p = part->GetTransform().Position();
        const Quaternion q = part->GetTransform().Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(RagdollRepeatTest, TheSameThrowEndsInTheSamePose) {
    const std::vector<float> first = ThrowAndRecord();
    // Compared without a tolerance, so any difference in the order of the solver's work between
    // two runs can fail it.
    EXPECT_EQ(first, ThrowAndRecord());
}

TEST_F(RagdollTest, TwistStaysWithinItsLimits) {
    struct Case {
        std::string name;
        float spin;  // about the twist axis, radians per second
        float furthestDegrees;
    };
    const std::vector<Case> cases = {
        {"turned forward stops at the high limit", 2.0f, 60.0f},
        {"turned back stops at the low limit", -2.0f, 0.0f},
    };
    std::vector<Handle<Rigidbody>> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Pinned to the world at its origin: a forearm whose elbow turns only one way.
        Rigidbody& body =
            Body(world, cases[i].name, {static_cast<float>(i) * 3.0f, 0.0f, 0.0f}, 1.0f);
        // With gravity and drag off, the spin alone drives the body. At 2 radians per second, 60
        // degrees (1.047 radians) are reached after about 32 of the 60 frames.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        CapsuleCollider& capsule = body.Owner().AddComponent<CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(0.05f);
        capsule.SetHeight(0.3f);
        capsule.SetCenter({0.15f, 0.0f, 0.0f});
        CharacterJoint& joint = body.Owner().AddComponent<CharacterJoint>();
        // The low limit is the starting angle itself, so the body spun backwards has to be stopped
        // at once.
        joint.lowTwistLimit = 0.0f;
        joint.highTwistLimit = 60.0f;
        body.SetAngularVelocity({cases[i].spin, 0.0f, 0.0f});
        bodies.emplace_back(body);
    }
    std::vector<float> furthest(cases.size(), 0.0f);
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(Step);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Quaternion q = bodies[i]->GetTransform().Rotation();
            // For a turn by a about x alone, q.x is sin(a/2) and q.w is cos(a/2). At 60 degrees
            // they are 0.5 and 0.866, atan2 gives 30 degrees, and doubling gives 60.
            const float twist = 2.0f * std::atan2(q.x, q.w) * 180.0f / std::numbers::pi_v<float>;
            // Keeps the extreme in the direction of the spin, since a body may swing back after it
            // has hit the limit.
            furthest[i] =
                cases[i].spin > 0.0f ? std::max(furthest[i], twist) : std::min(furthest[i], twist);
        }
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(furthest[i], cases[i].furthestDegrees, 3.0f);
        EXPECT_LT(Vector3::Distance(bodies[i]->GetTransform().Position(),
                                    {static_cast<float>(i) * 3.0f, 0.0f, 0.0f}),
                  0.01f)
            << "held at its anchor";
    }
}

}  // namespace
}  // namespace Engine
