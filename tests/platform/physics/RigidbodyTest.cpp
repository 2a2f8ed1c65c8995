/*
 * Compares the motion of single rigid bodies with numbers worked out by hand: falling and resting,
 * forces, drag, gravity, switching between kinematic and dynamic, leaving the simulation, and
 * refused settings. A test places bodies, changes settings or pushes them, steps the world by 1/60
 * s and reads velocity and pose back. Pushes take effect in a step, so the order of setter, step
 * and check is part of what is tested. Where a table of cases shares one world, the bodies stand
 * apart along x so that they don't touch, and SCOPED_TRACE names the case that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

using namespace PhysicsScene;

// gtest makes a new fixture for each test, so changed gravity, floors and bodies are not carried
// over to the next.
class RigidbodyTest : public ::testing::Test {
protected:
    World world;
};

// Goes by component and not by distance, so that a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidbodyTest, BodiesFallOntoTheFloorAndRestOnTheirShapes) {
    struct Case {
        std::string name;
        std::function<void(SceneObject&)> shape;
        // The distance from the origin down to the lowest point of the shape, as the floor's top
        // is at y = 0.
        float restingHeight;  // of the object's origin
    };
    const std::vector<Case> cases = {
        {"unit box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.4f); }, 0.4f},
        {"capsule lying along x",
         [](SceneObject& o) {
             CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.2f);
             capsule.SetHeight(1.0f);
             // Direction 0 lays the axis along x, so the capsule rests on its side at its radius,
             // 0.2. Upright it would stand at half its height, 0.5.
             capsule.SetDirection(0);
         },
         0.2f},
        {"box on a flattened object",
         [](SceneObject& o) {
             // The unit box's half height of 0.5 is scaled by 0.5, so the collider has to follow
             // the object's scale to rest at 0.25.
             o.GetTransform().SetLocalScale({2.0f, 0.5f, 2.0f});
             o.AddComponent<BoxCollider>();
         },
         0.25f},
        {"sphere above its object's origin",
         [](SceneObject& o) {
             // The lowest point is 0.3 - 0.5 = -0.2 from the origin, so the object comes to rest
             // at 0.2.
             SphereCollider& sphere = o.AddComponent<SphereCollider>();
             sphere.SetCenter({0.0f, 0.3f, 0.0f});
             sphere.SetRadius(0.5f);
         },
         0.2f},
    };
    Floor(world);
    std::vector<Handle<Rigidbody>> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Rigidbody& body =
            Body(world, cases[i].name, {static_cast<float>(i) * 4.0f, 2.0f, 0.0f}, 1.0f);
        // The shape is added to an object that already has its body, so the body has to take up a
        // collider that arrives later.
        cases[i].shape(body.Owner());
        bodies.emplace_back(body);
    }

    // Each step moves the body by its new velocity, so 30 steps fall 9.81 / 3600 * (1 + ... + 30)
    // = 1.267, which is 0.041 more than the ideal fall and within the tolerance. The box is then
    // at about 0.733, its underside still clear of the floor.
    StepFrames(world, 30);
    // Half a second of free fall: 2 - 9.81 * 0.5^2 / 2, within what a stepped fall loses.
    EXPECT_NEAR(bodies[0]->GetTransform().Position().y, 0.774f, 0.05f);
    EXPECT_LT(bodies[0]->Velocity().y, -4.5f);

    StepFrames(world, 150);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Only the height: a capsule on its side may roll a little after landing on one end.
        EXPECT_NEAR(bodies[i]->GetTransform().Position().y, cases[i].restingHeight, 0.01f);
        EXPECT_LT(bodies[i]->Velocity().Magnitude(), 0.1f);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsObjectAndCarriesWhatRestsOnIt) {
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and the ball of radius 0.5
    // touches it from the start.
    Rigidbody& platform = Body(world, "platform", {0.0f, -0.5f, 0.0f}, 1.0f);
    platform.SetKinematic(true);
    platform.Owner().AddComponent<BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
    Rigidbody& ball = Ball(world, "ball", {0.0f, 0.5f, 0.0f}, 1.0f);
    Transform& platformTransform = platform.GetTransform();

    StepFrames(world, 60);
    // Compared exactly, because the simulation must not write to the transform of a kinematic body
    // at all.
    EXPECT_EQ(platformTransform.Position(), Vector3(0.0f, -0.5f, 0.0f)) << "gravity moved it";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);

    // 60 moves of 0.01 raise the platform by 0.6, from -0.5 to 0.1. Its top is then at 0.6, and
    // the ball on it belongs at 1.1.
    for (int frame = 0; frame < 60; ++frame) {
        platformTransform.SetPosition(platformTransform.Position() + Vector3(0.0f, 0.01f, 0.0f));
        world.Step(Step);
    }
    EXPECT_NEAR(platformTransform.Position().y, 0.1f, 1e-4f) << "the animation owns its pose";
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.1f, 0.03f);

    platformTransform.SetPosition({20.0f, 0.1f, 0.0f});
    StepFrames(world, 60);
    // In one second the ball falls about 5 from a height of 1.1, provided that its contact with
    // the platform ends when the platform jumps away.
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "the platform is gone from under it";
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheyShould) {
    // A ball of mass 2 and radius 0.5: moment of inertia 2/5 * 2 * 0.5^2 = 0.2. One step is 1/60 s.
    struct Case {
        std::string name;
        // Chooses between AddTorque and AddForce, and with it whether change is read as angular or
        // linear velocity.
        bool torque;
        ForceMode mode;
        Vector3 push;
        Vector3 change;
    };
    // Force: 6 / 2 / 60 = 0.05. Acceleration leaves the mass out: 6 / 60 = 0.1. Impulse leaves the
    // time out: 6 / 2 = 3. A velocity change is taken as it is. The angular rows use the inertia
    // in place of the mass: 12 / 0.2 / 60 = 1, 12 / 60 = 0.2 and 0.4 / 0.2 = 2.
    const std::vector<Case> cases = {
        {"force", false, ForceMode::Force, {6.0f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}},
        {"acceleration", false, ForceMode::Acceleration, {6.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}},
        {"impulse", false, ForceMode::Impulse, {6.0f, 0.0f, -2.0f}, {3.0f, 0.0f, -1.0f}},
        {"velocity change",
         false,
         ForceMode::VelocityChange,
         {0.0f, 6.0f, 0.0f},
         {0.0f, 6.0f, 0.0f}},
        {"torque", true, ForceMode::Force, {0.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 1.0f}},
        {"angular acceleration",
         true,
         ForceMode::Acceleration,
         {0.0f, 0.0f, 12.0f},
         {0.0f, 0.0f, 0.2f}},
        {"angular impulse", true, ForceMode::Impulse, {0.0f, 0.4f, 0.0f}, {0.0f, 2.0f, 0.0f}},
        {"angular velocity change",
         true,
         ForceMode::VelocityChange,
         {3.0f, 0.0f, 0.0f},
         {3.0f, 0.0f, 0.0f}},
    };
    std::vector<Handle<Rigidbody>> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Rigidbody& body =
            Ball(world, cases[i].name, {static_cast<float>(i) * 3.0f, 0.0f, 0.0f}, 2.0f);
        // Gravity would add to the linear results, and the default angular drag of 0.05 would
        // shave a little off the angular ones.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        if (cases[i].torque) {
            body.AddTorque(cases[i].push, cases[i].mode);
        } else {
            body.AddForce(cases[i].push, cases[i].mode);
        }
        bodies.emplace_back(body);
    }

    world.Step(Step);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Vector3 got = cases[i].torque ? bodies[i]->AngularVelocity() : bodies[i]->Velocity();
        // The velocity of the other kind has to stay zero: a force acts at the centre and must not
        // spin the ball, and a torque must not move it.
        const Vector3 other =
            cases[i].torque ? bodies[i]->Velocity() : bodies[i]->AngularVelocity();
        ExpectNear(got, cases[i].change, 1e-4f);
        ExpectNear(other, Vector3::Zero(), 1e-6f);
    }

    world.Step(Step);
    SCOPED_TRACE("a force lasts one step; velocity then stays");
    // A force that was not cleared after the step would have doubled this to 0.1.
    ExpectNear(bodies[0]->Velocity(), {0.05f, 0.0f, 0.0f}, 1e-4f);
    ExpectNear(bodies[2]->Velocity(), {3.0f, 0.0f, -1.0f}, 1e-4f);
}

TEST_F(RigidbodyTest, ForcesWaitForTheBodyButNotWhileItIsKinematic) {
    auto weightless = [&](const std::string& name, float x) -> Rigidbody& {
        Rigidbody& body = Ball(world, name, {x, 0.0f, 0.0f}, 2.0f);
        body.SetUseGravity(false);
        return body;
    };
    SceneObject& holder = world.CreateObject("inactive");
    holder.SetActive(false);
    Rigidbody& asleep = weightless("not yet awake", 0.0f);
    // Under an inactive parent the body is out of the simulation when it is pushed, so the impulse
    // has to be kept until the parent is activated, two steps later.
    asleep.Owner().SetParent(&holder);
    asleep.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);

    Rigidbody& heldStill = weightless("kinematic when pushed", 3.0f);
    heldStill.SetKinematic(true);
    // What counts is the state at the moment of the push: this impulse is dropped although the
    // body is dynamic again before the next step.
    heldStill.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    heldStill.SetKinematic(false);

    Rigidbody& released = weightless("released, then pushed", 6.0f);
    released.SetKinematic(true);
    // This step lets the body take part as a kinematic one first, so that the release is a real
    // switch inside the simulation.
    world.Step(Step);
    released.SetKinematic(false);
    released.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);

    world.Step(Step);
    holder.SetActive(true);
    world.Step(Step);
    // An impulse of 4 on a mass of 2 gives 2. Without gravity or drag it stays at that value,
    // however many steps have passed since.
    ExpectNear(asleep.Velocity(), {2.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(heldStill.Velocity(), Vector3::Zero(), 1e-6f);
    ExpectNear(released.Velocity(), {2.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(RigidbodyTest, TurningDynamicKeepsThePoseAndStartsAtRestUnlessAVelocityWasSet) {
    Rigidbody& still = Ball(world, "still", {0.0f, 5.0f, 0.0f}, 1.0f);
    Rigidbody& thrown = Ball(world, "thrown", {3.0f, 5.0f, 0.0f}, 1.0f);
    for (Rigidbody* body : {&still, &thrown}) {
        body->SetKinematic(true);
    }
    // Animated sideways fast, so that the kinematic bodies have a velocity of their own.
    for (int frame = 0; frame < 10; ++frame) {
        for (Rigidbody* body : {&still, &thrown}) {
            body->GetTransform().SetPosition(body->GetTransform().Position() +
                                             Vector3(0.1f, 0.0f, 0.0f));
        }
        world.Step(Step);
    }
    // 0.1 per step of 1/60 s makes 6 per second. This is the speed that must not carry over when
    // the body turns dynamic.
    EXPECT_NEAR(still.Velocity().x, 6.0f, 1e-3f) << "a kinematic body moves at its animated speed";
    // The last animated move happens in the frame of the switch, as an animation event would.
    still.GetTransform().SetPosition({1.5f, 5.0f, 0.0f});
    // A velocity set while the body is still kinematic reads back at once and becomes its starting
    // velocity after the switch.
    thrown.SetVelocity({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(thrown.Velocity(), Vector3(0.0f, 3.0f, 0.0f));
    still.SetKinematic(false);
    thrown.SetKinematic(false);
    world.Step(Step);

    const float gravityStep = -9.81f * Step;
    // One step of gravity is -0.1635 and nothing else may be added. The jump from x = 1.0 to 1.5
    // just before the switch counts as a new pose; taken as motion it would be 30 per second.
    ExpectNear(still.Velocity(), {0.0f, gravityStep, 0.0f}, 1e-4f);
    // The position already moves by the new velocity in the same step: 5 - 0.1635 / 60 = 4.9973.
    ExpectNear(still.GetTransform().Position(), {1.5f, 5.0f + gravityStep * Step, 0.0f}, 1e-4f);
    ExpectNear(thrown.Velocity(), {0.0f, 3.0f + gravityStep, 0.0f}, 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyThatStopsStandsStillAndMovesAgainAtItsNewSpeed) {
    Rigidbody& body = Ball(world, "animated", {0.0f, 5.0f, 0.0f}, 1.0f);
    body.SetKinematic(true);
    // The move comes before the step, which works out the velocity as offset / Step. With a zero
    // offset the same position is written again, and that has to count as standing still.
    auto moveBy = [&](Vector3 offset) {
        body.GetTransform().SetPosition(body.GetTransform().Position() + offset);
        world.Step(Step);
    };
    for (int frame = 0; frame < 3; ++frame) {
        moveBy({0.1f, 0.0f, 0.0f});
    }
    EXPECT_NEAR(body.Velocity().x, 0.1f / Step, 1e-3f);
    {
        SCOPED_TRACE("the first step without a move");
        // The speed of the last move must not linger for even one step after the body stops.
        moveBy(Vector3::Zero());
        ExpectNear(body.Velocity(), Vector3::Zero(), 1e-4f);
    }
    {
        SCOPED_TRACE("steps standing still");
        for (int frame = 0; frame < 5; ++frame) {
            moveBy(Vector3::Zero());
        }
        ExpectNear(body.Velocity(), Vector3::Zero(), 1e-4f);
    }
    {
        SCOPED_TRACE("moving again");
        // After the pause the speed comes from this move alone: -0.05 in 1/60 s is -3 along z.
        moveBy({0.0f, 0.0f, -0.05f});
        ExpectNear(body.Velocity(), {0.0f, 0.0f, -0.05f / Step}, 1e-3f);
    }
    {
        SCOPED_TRACE("stopped again");
        moveBy(Vector3::Zero());
        ExpectNear(body.Velocity(), Vector3::Zero(), 1e-4f);
    }
}

TEST_F(RigidbodyTest, DragDampsAndAngularVelocityIsCapped) {
    Rigidbody& dragged = Ball(world, "dragged", {0.0f, 0.0f, 0.0f}, 1.0f);
    Rigidbody& spun = Ball(world, "spun", {3.0f, 0.0f, 0.0f}, 1.0f);
    Rigidbody& spunFree = Ball(world, "spun, limit raised", {6.0f, 0.0f, 0.0f}, 1.0f);
    for (Rigidbody* body : {&dragged, &spun, &spunFree}) {
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
    }
    dragged.SetDrag(1.0f);
    dragged.SetAngularDrag(2.0f);
    dragged.SetVelocity({10.0f, 0.0f, 0.0f});
    dragged.SetAngularVelocity({0.0f, 6.0f, 0.0f});
    // Above the default limit of 7, so this ball is slowed to 7 while spunFree, with its limit at
    // 30, keeps the full 20.
    spun.SetAngularVelocity({0.0f, 20.0f, 0.0f});
    spunFree.SetMaxAngularVelocity(30.0f);
    spunFree.SetAngularVelocity({0.0f, 20.0f, 0.0f});

    world.Step(Step);
    // Drag divides by 1 + drag * Step: 10 / (1 + 1/60) = 9.8361. Multiplying by 1 - drag * Step
    // would give 9.8333, which the tolerance of 1e-4 tells apart.
    EXPECT_NEAR(dragged.Velocity().x, 10.0f / (1.0f + Step), 1e-4f);
    EXPECT_NEAR(dragged.AngularVelocity().y, 6.0f / (1.0f + 2.0f * Step), 1e-4f);
    EXPECT_NEAR(spun.AngularVelocity().y, 7.0f, 1e-4f);
    EXPECT_NEAR(spunFree.AngularVelocity().y, 20.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityIsTheWorldsAndBodiesMayIgnoreIt) {
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    EXPECT_EQ(physics.Gravity(), Vector3(0.0f, -9.81f, 0.0f));
    Rigidbody& falling = Ball(world, "falling", {0.0f, 0.0f, 0.0f}, 1.0f);
    Rigidbody& floating = Ball(world, "floating", {3.0f, 0.0f, 0.0f}, 1.0f);
    floating.SetUseGravity(false);
    world.Step(Step);
    EXPECT_NEAR(falling.Velocity().y, -9.81f * Step, 1e-5f);
    EXPECT_EQ(floating.Velocity(), Vector3::Zero());

    // Changed between steps, with both balls already in the simulation, so the new gravity has to
    // reach bodies that exist and not just later ones.
    physics.SetGravity({2.0f, 0.0f, 0.0f});
    floating.SetUseGravity(true);
    world.Step(Step);
    // The fall gained in the first step stays in y, and the second step adds only x. The floating
    // ball, which had ignored gravity until now, gets x alone.
    ExpectNear(falling.Velocity(), {2.0f * Step, -9.81f * Step, 0.0f}, 1e-5f);
    ExpectNear(floating.Velocity(), {2.0f * Step, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(RigidbodyTest, BodiesAndCollidersLeaveWhenDisabledOrDeactivated) {
    SceneObject& floor = Floor(world);
    Rigidbody& resting = Ball(world, "resting", {0.0f, 0.5f, 0.0f}, 1.0f);
    Rigidbody& parked = Ball(world, "parked", {3.0f, 0.5f, 0.0f}, 1.0f);
    // Long enough for Bullet to put both to sleep, which is when a vanished floor is forgotten.
    StepFrames(world, 180);
    const Vector3 parkedAt = parked.GetTransform().Position();
    // Deactivated before the floor goes, so that it is out of the simulation when its support
    // vanishes.
    parked.Owner().SetActive(false);

    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    // 30 steps of free fall take 1.267 off the height of 0.5, down to about -0.77. The limit of
    // -0.5 therefore fails if the sleeping ball wakes late.
    StepFrames(world, 30);
    EXPECT_LT(resting.GetTransform().Position().y, -0.5f) << "fell through the disabled floor";
    EXPECT_EQ(parked.GetTransform().Position(), parkedAt) << "an inactive body stays where it was";
    EXPECT_EQ(parked.Velocity(), Vector3::Zero());

    // The floor is back before the next step, so the parked ball finds it in place when it
    // rejoins. The other ball is already below it and is not looked at again.
    floor.GetComponent<BoxCollider>()->SetEnabled(true);
    parked.Owner().SetActive(true);
    StepFrames(world, 60);
    EXPECT_NEAR(parked.GetTransform().Position().y, 0.5f, 0.02f) << "back on the floor";
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithAnErrorAndTheOldValueKept) {
    Rigidbody& body = Ball(world, "ball", {0.0f, 0.0f, 0.0f}, 2.0f);
    body.SetUseGravity(false);
    // Comparisons with NaN are false, so a plain check for a negative value would let it through;
    // infinity passes such a check as well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        // The text expected in the log between the object's name and "must be", so the wording of
        // the error is part of the test.
        std::string setting;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"Rigidbody mass", [&] { body.SetMass(0.0f); }},
        {"Rigidbody mass", [&] { body.SetMass(nan); }},
        {"Rigidbody drag", [&] { body.SetDrag(-1.0f); }},
        {"Rigidbody angular drag", [&] { body.SetAngularDrag(infinity); }},
        {"Rigidbody max angular velocity", [&] { body.SetMaxAngularVelocity(-7.0f); }},
        {"Rigidbody velocity",
         [&] {
             body.SetVelocity({nan, 0.0f, 0.0f});
         }},
        {"Rigidbody force",
         [&] {
             body.AddForce({0.0f, infinity, 0.0f}, ForceMode::Impulse);
         }},
        {"Rigidbody torque",
         [&] {
             body.AddTorque({0.0f, 0.0f, nan});
         }},
        {"SphereCollider radius", [&] { body.GetComponent<SphereCollider>()->SetRadius(-1.0f); }},
    };
    for (const Case& badCase : cases) {
        SCOPED_TRACE(badCase.setting);
        // A new capture for each case, so that the count below covers this one call.
        LogCapture log;
        badCase.act();
        // ASSERT and not EXPECT, because the lines below read the first entry and there has to be
        // one.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("'ball': " + badCase.setting + " must be"),
                  std::string::npos)
            << log.Lines()[0].text;
    }
    {
        LogCapture log;
        CapsuleCollider& capsule = body.Owner().AddComponent<CapsuleCollider>();
        capsule.SetDirection(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "'ball': CapsuleCollider direction must be 0, 1 or 2, got 3; "
                                 "the old value is kept"));
        EXPECT_EQ(capsule.Direction(), 1);
        // Removed again so that the step at the end runs with the sphere alone on the body.
        world.DestroyImmediate(capsule);
    }
    // The mass is the 2 given to Ball; drag, angular drag, the angular limit and the radius are
    // still at their defaults.
    EXPECT_EQ(body.Mass(), 2.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_EQ(body.AngularDrag(), 0.05f);
    EXPECT_EQ(body.MaxAngularVelocity(), 7.0f);
    EXPECT_EQ(body.GetComponent<SphereCollider>()->Radius(), 0.5f);

    // 2 / 2 = 1 and nothing more: had the refused infinite impulse been queued after all, it would
    // surface in this step.
    body.AddForce({2.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    world.Step(Step);
    ExpectNear(body.Velocity(), {1.0f, 0.0f, 0.0f}, 1e-5f);
}

}  // namespace
}  // namespace Engine
