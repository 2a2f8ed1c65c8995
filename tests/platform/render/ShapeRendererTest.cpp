/*
 * Checks the bounds, limits and copying of a component that draws simple shapes without a mesh.
 * The fixture's helper builds a shape with known measures on an object away from the origin, and
 * each test then changes only the settings it is about. Which measures count depends on the shape:
 * the size for boxes and quads, the radius for spheres and discs, the radius, height and direction
 * for capsules.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ShapeRendererTest : public ::testing::Test {
protected:
    ShapeRenderer& Shape(ShapeType type) {
        SceneObject& object = world.CreateObject("shape");
        // The object's position and the shape's own centre differ, so expected bounds have to add
        // both: (10, 0, 0) and (0, 1, 0) give (10, 1, 0).
        object.GetTransform().SetLocalPosition({10, 0, 0});
        auto& shape = object.AddComponent<ShapeRenderer>();
        shape.SetShape(type);
        shape.SetCenter({0, 1, 0});
        shape.SetSize({2, 4, 6});
        shape.SetRadius(0.5f);
        shape.SetHeight(3);
        return shape;
    }
    World world;
};

TEST_F(ShapeRendererTest, BoundsHoldEachShapeAroundItsCentre) {
    struct Case {
        ShapeType type;
        int direction;
        bool facesCamera;
        Vector3 extents;
    };
    // The quad's half sides are 1 and 2, so a corner is about 2.236 from the centre, the furthest
    // it can reach in any direction when it turns.
    const float quadReach = std::sqrt(1.0f + 4.0f);
    // Extents are half sizes: a size of (2, 4, 6) gives (1, 2, 3), and a capsule of height 3
    // reaches 1.5 along its axis and its radius across.
    const Case cases[] = {
        {ShapeType::Box, 1, false, {1, 2, 3}},
        {ShapeType::Sphere, 1, false, {0.5f, 0.5f, 0.5f}},
        // Height is end to end, caps included.
        {ShapeType::Capsule, 1, false, {0.5f, 1.5f, 0.5f}},
        {ShapeType::Capsule, 0, false, {1.5f, 0.5f, 0.5f}},
        {ShapeType::Capsule, 2, false, {0.5f, 0.5f, 1.5f}},
        {ShapeType::Quad, 1, false, {1, 2, 0}},
        {ShapeType::Disc, 1, false, {0.5f, 0.5f, 0}},
        // Turning to the camera, it may lie any way round its centre.
        {ShapeType::Quad, 1, true, {quadReach, quadReach, quadReach}},
        {ShapeType::Disc, 1, true, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // The trace number identifies a failing row: tens for the shape, units for the direction,
        // and 100 more when it faces the camera.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.direction + (c.facesCamera ? 100 : 0));
        ShapeRenderer& shape = Shape(c.type);
        shape.SetDirection(c.direction);
        shape.SetFacesCamera(c.facesCamera);
        const Bounds bounds = shape.Bounds();
        ExpectNear(bounds.center, {10, 1, 0});
        ExpectNear(bounds.extents, c.extents);
    }
}

TEST_F(ShapeRendererTest, CapsuleShorterThanItsCapsIsASphere) {
    ShapeRenderer& shape = Shape(ShapeType::Capsule);
    // The two caps alone take 2 x 0.5 = 1, more than the height of 0.4. The straight part stops at
    // 0 rather than going negative, and the radius still sets the extents.
    shape.SetHeight(0.4f);
    EXPECT_EQ(shape.CapsuleHalfLength(), 0.0f);
    ExpectNear(shape.Bounds().extents, {0.5f, 0.5f, 0.5f});
}

TEST_F(ShapeRendererTest, BadSettingsAreRefusedOrClamped) {
    ShapeRenderer& shape = Shape(ShapeType::Capsule);
    LogCapture log;
    // The helper sets no direction, so 1 is the starting value, which a refused call must leave in
    // place.
    shape.SetDirection(3);
    EXPECT_EQ(shape.Direction(), 1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "ShapeRenderer \"shape\": direction 3 is not an axis (0 x, 1 y, 2 z)"));
    // Negative measures become 0 instead of being refused, and a size is limited per axis, so its
    // valid 2 survives.
    shape.SetRadius(-1);
    shape.SetHeight(-1);
    shape.SetSize({-1, 2, -3});
    EXPECT_EQ(shape.Radius(), 0.0f);
    EXPECT_EQ(shape.Height(), 0.0f);
    EXPECT_EQ(shape.Size(), (Vector3{0, 2, 0}));
}

TEST_F(ShapeRendererTest, CopiesKeepTheLook) {
    ShapeRenderer& shape = Shape(ShapeType::Disc);
    shape.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    shape.SetSortingOrder(7);
    shape.SetLit(false);
    shape.SetFacesCamera(true);
    SceneObject& copy = world.Instantiate(shape.Owner(), nullptr);
    const Handle<ShapeRenderer> copied = copy.GetComponent<ShapeRenderer>();
    // Stops here if the copy has no such component, since the lines below read through the handle.
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Shape(), ShapeType::Disc);
    EXPECT_EQ(copied->Color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(copied->SortingOrder(), 7);
    EXPECT_FALSE(copied->Lit());
    EXPECT_TRUE(copied->FacesCamera());
    EXPECT_EQ(copied->Center(), (Vector3{0, 1, 0}));
}

}  // namespace
}  // namespace Engine
