#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DScene.h"

namespace Engine {
namespace {

class PolygonCollider2DTest : public Testing::Physics2DScene {};

TEST_F(PolygonCollider2DTest, PathsCanBeCountedReadAndWritten) {
    auto& collider = world.CreateObject("outline").AddComponent<PolygonCollider2D>();
    EXPECT_EQ(collider.PathCount(), 0u);
    collider.SetPathCount(2);
    collider.SetPath(0, Box(1, 1));
    collider.SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(collider.GetPath(0), Box(1, 1));
    EXPECT_EQ(collider.TotalPointCount(), 7u);

    collider.SetPathCount(3);
    EXPECT_TRUE(collider.GetPath(2).empty());
    collider.SetPathCount(1);
    EXPECT_EQ(collider.PathCount(), 1u);
    EXPECT_EQ(collider.GetPath(0), Box(1, 1));

    EXPECT_THROW(collider.SetPath(1, Box(1, 1)), std::out_of_range);
    try {
        collider.GetPath(4);
        ADD_FAILURE() << "GetPath(4) of 1 path returned";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "PolygonCollider2D::GetPath on \"outline\": path 4 does not exist; there "
                     "are 1");
    }
}

TEST_F(PolygonCollider2DTest, AShapeWithoutABodyIsStaticGround) {
    AddShape(Object("ground", {0, 0, 0}), {{-5, -1}, {5, -1}, {5, 0}, {-5, 0}});
    SceneObject& crate = Object("crate", {0, 3, 0});
    AddShape(crate, Box(0.5f, 0.5f));
    AddBody(crate);
    Steps(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PolygonCollider2DTest, AConcaveOutlineKeepsItsNotch) {
    // An L whose notch, x and y from 1 to 2, is open: a crate dropped into it rests on y = 1,
    // where the L's convex hull would have held it at its slanted edge.
    AddShape(Object("ell", {0, 0, 0}), {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    SceneObject& crate = Object("crate", {1.5f, 3, 0});
    AddShape(crate, Box(0.25f, 0.25f));
    AddBody(crate);
    Steps(180);
    const Vector3 position = crate.GetTransform().Position();
    EXPECT_NEAR(position.y, 1.25f, 0.05f);
    EXPECT_GT(position.x, 1.2f);
    EXPECT_LT(position.x, 2.0f);
}

TEST_F(PolygonCollider2DTest, ShapesScaleWithTheirObjectAndFollowPathChanges) {
    SceneObject& ground = Object("ground", {0, 0, 0});
    ground.GetTransform().SetLocalScale({10, 2, 1});
    PolygonCollider2D& floor = AddShape(ground, Box(0.5f, 0.5f));
    SceneObject& crate = Object("crate", {4, 3, 0});
    AddShape(crate, Box(0.5f, 0.5f));
    AddBody(crate);
    Steps(120);
    // The floor spans x from -5 to 5 and its top is at y = 1.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.05f);

    // Now it spans x from -1 to 1 only, and the crate resting at x = 4 falls past it.
    floor.SetPath(0, Box(0.1f, 0.5f));
    Steps(60);
    EXPECT_LT(crate.GetTransform().Position().y, -2.0f);
}

TEST_F(PolygonCollider2DTest, AnOutlineWithoutAreaIsRefused) {
    LogCapture log;
    AddShape(Object("flat", {}), {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "PolygonCollider2D on \"flat\": path 0 is refused: it encloses no "
                             "area thick enough to collide"));
}

// Outlines that once reached the simulation as pieces it aborts on. Each goes onto a falling
// body, so that the pieces are built, given mass and collided.
struct HostileOutline {
    const char* name;
    std::vector<Vector2> outline;
    bool collides;
};

class HostileOutlineTest : public Testing::Physics2DScene,
                           public ::testing::WithParamInterface<HostileOutline> {};

TEST_P(HostileOutlineTest, NeverAbortsTheSimulation) {
    LogCapture log;
    AddShape(Object("ground", {0, -2, 0}), Box(50, 1));
    SceneObject& thing = Object("thing", {0, 0, 0});
    AddShape(thing, GetParam().outline);
    AddBody(thing);
    Steps(10);
    EXPECT_EQ(log.Contains(LogLevel::Error,
                           "PolygonCollider2D on \"thing\": path 0 is refused: it encloses no "
                           "area thick enough to collide"),
              !GetParam().collides);
}

constexpr float Infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Outlines, HostileOutlineTest,
    ::testing::Values(
        HostileOutline{
            "NotchedSquareWithASliver",
            {{-0.015625f, -0.015625f}, {-0.015625f, 256}, {256, 256.03125f}, {0, 0}, {256, 0}},
            true},
        HostileOutline{"NeedleTriangle", {{0, 0}, {300, 0}, {150, 0.00001f}}, false},
        HostileOutline{"FarFromTheOrigin", {{1e30f, 0}, {2e30f, 0}, {2e30f, 1e30f}}, false},
        HostileOutline{"CornerAtInfinity", {{0, 0}, {Infinity, 0}, {0, 1}}, false},
        HostileOutline{"CornerNotANumber",
                       {{0, 0}, {1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}},
                       false},
        // Box2D, left to itself, rounds the turning inertia of this one to nothing and aborts.
        // Found by the fuzzer: pieces near and far from the origin, whose turning inertia Box2D
        // rounds to less than nothing.
        HostileOutline{"PiecesNearAndFar",
                       {{0, 0},
                        {-6627776, -6645093},
                        {0, 0},
                        {-6645025.5f, -6645093},
                        {-6645093, -6645093},
                        {-6645093, -6631141},
                        {-6776165, -6645093}},
                       true},
        HostileOutline{"SpikeOnASquare",
                       {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 1000}, {0.5f, 1}, {0, 1}},
                       true}),
    [](const ::testing::TestParamInfo<HostileOutline>& row) {
        return std::string(row.param.name);
    });

TEST_F(PolygonCollider2DTest, ADisabledShapeNoLongerCollides) {
    PolygonCollider2D& floor = AddShape(Object("ground", {}), Box(5, 0.5f));
    SceneObject& crate = Object("crate", {0, 2, 0});
    AddShape(crate, Box(0.5f, 0.5f));
    AddBody(crate);
    Steps(90);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.05f);
    floor.SetEnabled(false);
    Steps(30);
    EXPECT_LT(crate.GetTransform().Position().y, 0.5f);
}

TEST_F(PolygonCollider2DTest, CopiesTakeThePaths) {
    SceneObject& original = Object("original", {});
    PolygonCollider2D& collider = AddShape(original, Box(1, 2));
    collider.SetPathCount(2);
    SceneObject& copy = world.Instantiate(original, nullptr);
    const auto& copied = *copy.GetComponent<PolygonCollider2D>();
    EXPECT_EQ(copied.PathCount(), 2u);
    EXPECT_EQ(copied.GetPath(0), Box(1, 2));
}

}  // namespace
}  // namespace Engine
