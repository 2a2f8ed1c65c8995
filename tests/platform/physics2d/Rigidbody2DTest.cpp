/*
 * Follows Rigidbody2D through a stepped world: settings and pushes go in through the component,
 * the simulation moves the body, and the result is read back from the object's transform. The
 * tests also cover the opposite direction, where code moves the object and the body must follow,
 * and what happens when a body is disabled, removed, copied or added twice. Expected values come
 * from the fixed step of 1/60 s, so 60 steps make one second.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DScene.h"

namespace Engine {
namespace {

class Rigidbody2DTest : public Testing::Physics2DScene {};

// Box2D moves by the velocity after gravity has acted on it, each step.
float FallenAfter(int steps, float gravity = 9.81f) {
    const float step = 1.0f / 60.0f;
    // After step k the speed is gravity * k * step, so the distances add up to gravity * step^2 *
    // (1 + 2 + ... + n). Sixty steps give 9.81 * 1830 / 3600, about 4.987, where the continuous
    // formula gives 4.905; the tests' tolerance of 1e-3 tells the two apart.
    return gravity * step * step * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST_F(Rigidbody2DTest, ABodyFallsAndWritesItsXAndYBackKeepingZ) {
    SceneObject& ball = Object("ball", {2, 10, 3});
    Rigidbody2D& body = AddBody(ball);
    Steps(60);
    const Vector3 position = ball.GetTransform().Position();
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_NEAR(position.y, 10.0f - FallenAfter(60), 1e-3f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ForcesAreSpreadOverAStepAndImpulsesAreInstant) {
    struct Case {
        const char* name;
        Vector2 push;
        ForceMode2D mode;
        bool shaped;
    };
    // Each push should give a speed of 1 to a mass of 2: the force as 120 / 2 * 1/60, the impulse
    // as 2 / 2 at once. Were the shape's area used as the mass, the last case would give 0.5.
    const Case cases[] = {
        {"force", {120, 0}, ForceMode2D::Force, false},
        {"impulse", {2, 0}, ForceMode2D::Impulse, false},
        // The shape's area is 4; its mass is still the body's.
        {"impulse on a shaped body", {2, 0}, ForceMode2D::Impulse, true},
    };
    for (const Case& c : cases) {
        SceneObject& object = Object(c.name, {});
        if (c.shaped) {
            AddShape(object, Box(1, 1));
        }
        Rigidbody2D& body = AddBody(object, 0.0f);
        body.SetMass(2.0f);
        body.AddForce(c.push, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f) << c.name;
        // With gravity and further pushes absent, the speed changes again only if the push was
        // kept for a second step.
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f) << c.name << ": applied once";
        // All cases use the origin, so each object goes before the next arrives.
        world.DestroyImmediate(object);
    }
}

TEST_F(Rigidbody2DTest, OnlyDynamicBodiesArePushedAndOnlyStaticOnesStayPut) {
    SceneObject& kinematicObject = Object("kinematic", {0, 5, 0});
    Rigidbody2D& kinematic = AddBody(kinematicObject);
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({1, 0});
    // Has to be ignored: a kinematic body moves by its set velocity alone, so y stays at exactly 5
    // below, without gravity either.
    kinematic.AddForce({0, 1000}, ForceMode2D::Impulse);

    SceneObject& staticObject = Object("static", {0, 5, 0});
    Rigidbody2D& fixed = AddBody(staticObject);
    fixed.SetBodyType(RigidbodyType2D::Static);
    fixed.AddForce({1000, 1000}, ForceMode2D::Impulse);

    Steps(60);
    EXPECT_NEAR(kinematicObject.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kinematicObject.GetTransform().Position().y, 5.0f);
    EXPECT_EQ(staticObject.GetTransform().Position(), Vector3(0, 5, 0));

    kinematic.SetBodyType(RigidbodyType2D::Dynamic);
    // Clears the sideways velocity, so that the drop in y comes from gravity, which acts as soon
    // as the body is dynamic.
    kinematic.SetVelocity({});
    Steps(1);
    EXPECT_LT(kinematicObject.GetTransform().Position().y, 5.0f);
}

TEST_F(Rigidbody2DTest, MovingTheObjectByCodeMovesTheBody) {
    SceneObject& object = Object("moved", {});
    Rigidbody2D& body = AddBody(object, 0.0f);
    body.SetVelocity({6, 0});
    Steps(30);
    object.GetTransform().SetPosition({100, 0, 0});
    Steps(1);
    // One step at speed 6 adds 6 / 60 = 0.1 to the new place. A body that ignored the move would
    // have gone on from x = 3 to 3.1.
    EXPECT_NEAR(object.GetTransform().Position().x, 100.1f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 6.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, TurningAboutZIsWrittenBackAndATiltKept) {
    SceneObject& object = Object("spinner", {});
    object.GetTransform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    AddShape(object, Box(0.5f, 0.5f));
    Rigidbody2D& body = AddBody(object, 0.0f);
    // Angular velocity is in degrees per second, so one second turns the object by 90 degrees.
    body.SetAngularVelocity(90.0f);
    Steps(60);
    const Vector3 euler = object.GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.z, 90.0f, 0.05f);
    EXPECT_NEAR(euler.x, 30.0f, 0.05f);
    EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ChildBodiesAreWrittenAfterTheirParents) {
    SceneObject& parent = Object("parent", {0, 0, 0});
    SceneObject& child = Object("child", {0, 5, 0}, &parent);
    // The child joins first, so the order of joining is not what puts the parent first.
    AddBody(child);
    AddBody(parent);
    Steps(60);
    EXPECT_NEAR(parent.GetTransform().Position().y, -FallenAfter(60), 1e-3f);
    // The child's body falls in world space just as far as the parent's. Moving the parent after
    // the child had been written would carry the child along and put it too low.
    EXPECT_NEAR(child.GetTransform().Position().y, 5.0f - FallenAfter(60), 1e-3f);
}

TEST_F(Rigidbody2DTest, ADisabledBodyStopsAndGoesOnWithItsVelocity) {
    SceneObject& object = Object("paused", {0, 0, 0});
    Rigidbody2D& body = AddBody(object, 0.0f);
    body.SetVelocity({0, -3});
    Steps(10);
    body.SetEnabled(false);
    // Taken as a copy right after disabling, so the comparison below is with a fixed place and can
    // be exact.
    const Vector3 stopped = object.GetTransform().Position();
    Steps(10);
    EXPECT_EQ(object.GetTransform().Position(), stopped);
    EXPECT_NEAR(body.Velocity().y, -3.0f, 1e-4f);

    body.SetEnabled(true);
    Steps(10);
    // Ten steps at speed 3 cover 3 * 10 / 60 = 0.5, counted from where the body stopped: the time
    // spent disabled is not caught up.
    EXPECT_NEAR(object.GetTransform().Position().y, stopped.y - 0.5f, 1e-3f);
}

TEST_F(Rigidbody2DTest, RemovingTheBodyLeavesTheShapeStatic) {
    SceneObject& object = Object("grounded", {0, 5, 0});
    AddShape(object, Box(0.5f, 0.5f));
    Rigidbody2D& body = AddBody(object);
    Steps(10);
    // The reference `body` must not be used after this; the object and its collider live on.
    world.DestroyImmediate(body);
    const Vector3 left = object.GetTransform().Position();
    Steps(30);
    EXPECT_EQ(object.GetTransform().Position(), left);

    // Still there to collide with.
    SceneObject& faller = Object("faller", {0, left.y + 3, 0});
    AddShape(faller, Box(0.5f, 0.5f));
    AddBody(faller);
    Steps(120);
    // Two boxes of half height 0.5 rest with their centres 1 apart. The faller starts 3 above and
    // so has 2 to fall, which takes about 0.64 s of the 2 s given.
    EXPECT_NEAR(faller.GetTransform().Position().y, left.y + 1.0f, 0.05f);
}

TEST_F(Rigidbody2DTest, CopiesTakeTheSettingsAndStartAtRest) {
    SceneObject& original = Object("original", {0, 0, 0});
    Rigidbody2D& body = AddBody(original, 0.5f);
    body.SetBodyType(RigidbodyType2D::Kinematic);
    body.SetMass(3.0f);
    body.SetVelocity({4, 0});
    // Still waiting to be applied when the copy is made, so it could show up in the copy as well
    // as the velocity could.
    body.AddForce({10, 0}, ForceMode2D::Impulse);

    SceneObject& copy = world.Instantiate(original, nullptr);
    Rigidbody2D& copied = *copy.GetComponent<Rigidbody2D>();
    EXPECT_EQ(copied.BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(copied.Mass(), 3.0f);
    EXPECT_FLOAT_EQ(copied.GravityScale(), 0.5f);
    EXPECT_EQ(copied.Velocity(), Vector2());

    Steps(60);
    // Being kinematic, the copy feels no gravity, so it stays exactly at the origin unless it took
    // over some motion. The original covers 4 in the same second.
    EXPECT_EQ(copy.GetTransform().Position(), Vector3());
    EXPECT_NEAR(original.GetTransform().Position().x, 4.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, BadSettingsAreRefusedWithAnError) {
    SceneObject& object = Object("heavy", {});
    Rigidbody2D& body = AddBody(object);
    body.SetMass(2.0f);
    // Starts capturing after the valid mass is set, so only the refusals that follow are looked
    // at.
    LogCapture log;
    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Rigidbody2D on \"heavy\": mass 0.000000 is not above 0; keeping "
                             "2.000000"));

    Rigidbody2D& second = object.AddComponent<Rigidbody2D>();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Rigidbody2D on \"heavy\": the object already has a Rigidbody2D; "
                             "this one is left out"));
    // The refused component still exists and accepts calls, but must not drive the object: at
    // speed 50 a single step would move it by about 0.83 in x.
    second.SetVelocity({50, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 0.0f);
    // Destroying the refused component must leave the first body at work, which the continued fall
    // shows.
    world.DestroyImmediate(second);
    Steps(1);
    EXPECT_LT(object.GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace Engine
