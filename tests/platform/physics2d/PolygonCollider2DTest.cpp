#include <gtest/gtest.h>

#include <stdexcept>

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

TEST_F(PolygonCollider2DTest, AnOutlineWithoutAreaIsReported) {
    LogCapture log;
    AddShape(Object("flat", {}), {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PolygonCollider2D on \"flat\": path 0 encloses no area; it "
                             "collides with nothing"));
}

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
