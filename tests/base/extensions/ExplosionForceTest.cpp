/*
 * Checks Extensions::AddExplosionForce through the motion it causes. A test places a crate,
 * applies the explosion, steps the world once and turns the resulting velocity back into a force.
 * Tests that loop over cases destroy their bodies after each one, so that a case starts with none
 * left from the last. The later tests check that refused arguments raise an error and leave the
 * bodies at rest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "base/extensions/Extensions.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace BaseModule::Extensions {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float Step = 1.0f / 60.0f;

// A weightless world with one dynamic body of mass 1: the velocity after one fixed step is the
// force that was gathered, times the step.
class ExplosionForceTest : public ::testing::Test {
protected:
    ExplosionForceTest() {
        // This must equal the time passed to World::Step in ForceReceived, so that one call runs
        // one fixed step and the division there uses the right time.
        world.SetFixedDeltaTime(Step);
        // Any gravity would show up in the y velocity and be taken for uplift.
        world.Service<Engine::Physics2DWorld>().SetGravity({0, 0});
    }

    Engine::Rigidbody2D& BodyAt(Vector3 position) {
        Engine::SceneObject& object = world.CreateObject("crate");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Engine::Rigidbody2D>();
    }

    // The force the body received, read back from its velocity after one step.
    Vector2 ForceReceived(const Engine::Rigidbody2D& body) {
        // With mass 1, a force of 5 leaves a velocity of 5/60, and dividing by 1/60 gives 5 again.
        // This holds for a body at rest before the step, so call it once for each body.
        world.Step(Step);
        return body.Velocity() / Step;
    }

    Engine::World world;
};

TEST_F(ExplosionForceTest, ForceFallsOffLinearlyAndPullsBeyondTheRadius) {
    struct Case {
        Vector3 body;
        Vector3 explosion;
        Vector2 force;
    };
    // Force 10, radius 2.
    for (const Case& c : {
             Case{{1, 0, 0}, {0, 0, 0}, {5, 0}},        // half way: half the force
             Case{{2, 0, 0}, {0, 0, 0}, {0, 0}},        // at the radius: nothing
             Case{{4, 0, 0}, {0, 0, 0}, {-10, 0}},      // twice the radius: full force, inwards
             Case{{0, 0, 0}, {0, 0, 0}, {0, 0}},        // at the explosion: nothing
             Case{{0.6f, 0, 0}, {0, 0, 0.8f}, {3, 0}},  // distance in 3D, z dropped
         }) {
        Engine::Rigidbody2D& body = BodyAt(c.body);
        Extensions::AddExplosionForce(body, 10, c.explosion, 2);
        const Vector2 force = ForceReceived(body);
        EXPECT_NEAR(force.x, c.force.x, 1e-3f) << "body at x " << c.body.x;
        EXPECT_NEAR(force.y, c.force.y, 1e-3f) << "body at x " << c.body.x;
        world.DestroyImmediate(body.Owner());
    }
}

TEST_F(ExplosionForceTest, UpliftDoesNotDependOnTheDistance) {
    struct Case {
        float upliftModifier;
        float uplift;
    };
    // The rows fit force * (1 - modifier / radius): a modifier of 1 gives 10 * (1 - 1/2) = 5.
    // Passing 0 therefore gives the full uplift, whereas leaving the argument out, as the test
    // above does, gives none.
    for (const Case& c : {Case{2, 0}, Case{0, 10}, Case{1, 5}}) {
        Engine::Rigidbody2D& body = BodyAt({2, 0, 0});  // at the radius: no radial force
        Extensions::AddExplosionForce(body, 10, {0, 0, 0}, 2, c.upliftModifier);
        const Vector2 force = ForceReceived(body);
        EXPECT_NEAR(force.x, 0, 1e-3f) << c.upliftModifier;
        EXPECT_NEAR(force.y, c.uplift, 1e-3f) << c.upliftModifier;
        world.DestroyImmediate(body.Owner());
    }
}

TEST_F(ExplosionForceTest, RadiusMustBePositive) {
    Engine::Rigidbody2D& body = BodyAt({1, 0, 0});
    EXPECT_THROW(Extensions::AddExplosionForce(body, 10, {0, 0, 0}, 0), std::invalid_argument);
    EXPECT_EQ(ForceReceived(body), (Vector2{0, 0}));
}

TEST_F(ExplosionForceTest, NonFiniteArgumentsAreRefusedBeforeAnyForce) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float force;
        Vector3 position;
        float uplift;
    };
    // Each row spoils one argument and keeps the others valid, so the name found in the error can
    // only come from that argument.
    for (const Case& c : {Case{"explosionForce", NaN, {0, 0, 0}, 1},
                          Case{"explosionForce", -Infinity, {0, 0, 0}, 1},
                          Case{"explosionPosition.x", 10, {NaN, 0, 0}, 1},
                          Case{"explosionPosition.y", 10, {0, Infinity, 0}, 1},
                          Case{"explosionPosition.z", 10, {0, 0, NaN}, 1},
                          Case{"upliftModifier", 10, {0, 0, 0}, Infinity},
                          Case{"upliftModifier", 10, {0, 0, 0}, NaN}}) {
        Engine::Rigidbody2D& body = BodyAt({1, 0, 0});
        Engine::Rigidbody2D& neighbour = BodyAt({1.2f, 0, 0});
        try {
            Extensions::AddExplosionForce(body, c.force, c.position, 2, c.uplift);
            // ADD_FAILURE records the failure without leaving the test, so the bodies are still
            // checked and destroyed before the next row.
            ADD_FAILURE() << c.name << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
        // ForceReceived steps the world, so the neighbour's velocity on the next line must be read
        // after it; before the step a gathered force would not show.
        EXPECT_EQ(ForceReceived(body), (Vector2{0, 0})) << c.name;
        EXPECT_EQ(neighbour.Velocity(), (Vector2{0, 0})) << c.name;
        world.DestroyImmediate(body.Owner());
        world.DestroyImmediate(neighbour.Owner());
    }
}

}  // namespace
}  // namespace BaseModule::Extensions
