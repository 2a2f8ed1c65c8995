#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PictureTest.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"

namespace Engine::Sdl {
namespace {

constexpr Color32 Background{0, 0, 0, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 White{255, 255, 255, 255};

// A camera 10 units in front of the origin looking at it along +z. Orthographic with a half height
// of 5, the 200-pixel picture shows 20 pixels a unit: world (x, y) lands on column 100 + 20x, row
// 100 - 20y.
class WorldDrawingTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        SceneObject& object = world.CreateObject("Camera");
        object.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color::Black());
    }

    ShapeRenderer& Shape(ShapeType type, Vector3 position, Color color) {
        SceneObject& object = world.CreateObject("shape");
        object.GetTransform().SetLocalPosition(position);
        auto& shape = object.AddComponent<ShapeRenderer>();
        shape.SetShape(type);
        shape.SetColor(color);
        shape.SetLit(false);
        return shape;
    }

    Camera* camera = nullptr;
};

TEST_P(WorldDrawingTest, NearerShapesCoverFartherOnesWhateverTheOrderMade) {
    // The near one is made first: only the sort can put it on top.
    Shape(ShapeType::Box, {0, 0, 0}, {1, 0, 0, 1}).SetSize({2, 2, 2});
    Shape(ShapeType::Box, {0, 0, 3}, {0, 0, 1, 1}).SetSize({6, 6, 2});
    const RgbaImage picture = Picture();
    EXPECT_EQ(picture.At(100, 100), Red);
    EXPECT_EQ(picture.At(150, 100), Blue);  // x 2.5: only the far box reaches there
    EXPECT_EQ(picture.At(170, 100), Background);
}

TEST_P(WorldDrawingTest, WorldUpAndRightAreUpAndRightOnTheScreen) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    Shape(ShapeType::Sphere, {2, 2, 0}, {1, 0, 0, 1}).SetRadius(0.5f);
    const RgbaImage picture = Picture();
    const int topRight = Count(picture, [](Color32 c) { return c == Red; });
    ASSERT_GT(topRight, 0);
    // Every red pixel is in the top right quarter.
    int elsewhere = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            if (picture.At(x, y) == Red && (x < Side / 2 || y > Side / 2)) {
                ++elsewhere;
            }
        }
    }
    EXPECT_EQ(elsewhere, 0);
}

TEST_P(WorldDrawingTest, AHigherSortingOrderIsDrawnOverWhatIsNearer) {
    Shape(ShapeType::Box, {0, 0, 0}, {1, 0, 0, 1}).SetSize({2, 2, 2});
    ShapeRenderer& behind = Shape(ShapeType::Quad, {0, 0, 5}, {0, 1, 0, 1});
    behind.SetSize({1, 1, 0});
    EXPECT_EQ(Picture().At(100, 100), Red);
    behind.SetSortingOrder(1);
    EXPECT_EQ(Picture().At(100, 100), Green);
}

TEST_P(WorldDrawingTest, ShapesShowTheirSizesThroughTheirTransform) {
    struct Case {
        ShapeType type;
        Vector3 scale;
        // The x, in world units, where the shape's right edge should be.
        float rightEdge;
    };
    const Case cases[] = {
        {ShapeType::Box, {1, 1, 1}, 1.0f},      // size 2
        {ShapeType::Box, {2, 1, 1}, 2.0f},      // stretched by the object
        {ShapeType::Sphere, {1, 1, 1}, 0.75f},  // radius
        {ShapeType::Capsule, {1, 1, 1}, 1.5f},  // along x: half the height
        {ShapeType::Quad, {1, 1, 1}, 1.0f},    {ShapeType::Disc, {1, 1, 1}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ShapeRenderer& shape = Shape(c.type, {0, 0, 0}, {1, 0, 0, 1});
        shape.SetSize({2, 2, 2});
        shape.SetRadius(0.75f);
        shape.SetHeight(3);
        shape.SetDirection(0);
        shape.GetTransform().SetLocalScale(c.scale);
        const RgbaImage picture = Picture();
        const int edge = 100 + static_cast<int>(c.rightEdge * 20.0f);
        EXPECT_EQ(picture.At(edge - 2, 100), Red);
        EXPECT_EQ(picture.At(edge + 2, 100), Background);
        world.DestroyImmediate(shape.Owner());
    }
}

TEST_P(WorldDrawingTest, OnlyQuadsThatFaceTheCameraStayInViewWhenTurnedEdgeOn) {
    ShapeRenderer& quad = Shape(ShapeType::Quad, {0, 0, 0}, {1, 0, 0, 1});
    quad.SetSize({4, 4, 0});
    quad.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_LT(Count(Picture(), [](Color32 c) { return c == Red; }), 100);
    quad.SetFacesCamera(true);
    EXPECT_EQ(Count(Picture(), [](Color32 c) { return c == Red; }), 80 * 80);
}

TEST_P(WorldDrawingTest, LitShapesAreShadedByFacingUnlitOnesKeepTheirColour) {
    ShapeRenderer& box = Shape(ShapeType::Box, {0, 0, 0}, {1, 1, 1, 1});
    box.SetSize({4, 4, 4});
    // Tipped towards the camera and turned: the top, the front and a side are seen.
    box.GetTransform().SetLocalRotation(Quaternion::Euler(-30, 30, 0));
    const RgbaImage flat = Picture();
    EXPECT_GT(Count(flat, [](Color32 c) { return c == White; }), 0);
    EXPECT_EQ(Count(flat, [](Color32 c) { return c != Background && c != White; }), 0);
    box.SetLit(true);
    const RgbaImage picture = Picture();
    // Three faces are seen, each in its own shade, all darker than the colour itself.
    std::vector<Color32> shades;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const Color32 c = picture.At(x, y);
            if (c != Background && std::find(shades.begin(), shades.end(), c) == shades.end()) {
                shades.push_back(c);
            }
        }
    }
    EXPECT_GE(shades.size(), 3u);
    for (const Color32 shade : shades) {
        EXPECT_LT(shade.r, 255);
    }
}

// A post standing in a box that is deeper than the post is thick, seen from above and in front,
// 200 pixels a unit: the post rises out of the box's top face, and the strip of that face in front
// of the post, like the box's front face, must cover the post's end inside the box. Small enough
// that each face of the box is a single piece for the painter, which must still sort it against
// the post piece by piece.
TEST_P(WorldDrawingTest, APostStandingInABoxRisesOutOfItsTopFace) {
    camera->SetOrthographicSize(0.5f);
    ShapeRenderer& post = Shape(ShapeType::Capsule, {0, 0.3f, 0}, {0, 1, 0, 1});
    post.SetRadius(0.08f);
    post.SetHeight(0.84f);
    auto& box = post.Owner().AddComponent<ShapeRenderer>();
    box.SetColor({1, 0, 0, 1});
    box.SetLit(false);
    box.SetSize({0.32f, 0.12f, 0.4f});
    box.SetCenter({0, -0.36f, 0});
    struct Case {
        float tilt;
        // Rows of the middle column: on the post above the box, on the top face in front of
        // the post, on the front face.
        int post, topFace, frontFace;
    };
    // A point (y, z) shows on row 100 - 200 (y cos tilt + z sin tilt), y measured from the top.
    const Case cases[] = {{28, 100, 114, 128}, {45, 100, 120, 136}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        const Quaternion turn = Quaternion::Euler(c.tilt, 0, 0);
        camera->GetTransform().SetLocalRotation(turn);
        camera->GetTransform().SetLocalPosition(turn * Vector3::Forward() * -10.0f);
        const RgbaImage picture = Picture();
        EXPECT_EQ(picture.At(100, c.post), Green);
        EXPECT_EQ(picture.At(100, c.topFace), Red);
        EXPECT_EQ(picture.At(100, c.frontFace), Red);
    }
}

TEST_P(WorldDrawingTest, WhatReachesBehindTheCameraIsCutAtTheNearPlane) {
    // A floor under a perspective camera, running from far ahead to far behind it.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    camera->GetTransform().SetLocalPosition({0, 1, 0});
    ShapeRenderer& floor = Shape(ShapeType::Box, {0, 0, 0}, {0, 1, 0, 1});
    floor.SetSize({20, 0.1f, 40});
    const RgbaImage picture = Picture();
    // Below the horizon the floor, above it nothing: a piece behind the eye projected without the
    // cut would flip across the top of the picture.
    EXPECT_EQ(picture.At(100, 190), Green);
    EXPECT_EQ(picture.At(100, 10), Background);
    EXPECT_EQ(picture.At(10, 60), Background);
}

TEST_P(WorldDrawingTest, InactiveAndDisabledRenderersAreNotDrawn) {
    ShapeRenderer& off = Shape(ShapeType::Box, {-2, 0, 0}, {1, 0, 0, 1});
    off.SetEnabled(false);
    Shape(ShapeType::Box, {2, 0, 0}, {1, 0, 0, 1}).Owner().SetActive(false);
    EXPECT_EQ(Count(Picture(), [](Color32 c) { return c != Background; }), 0);
}

TEST_P(WorldDrawingTest, MeshesAreDrawnInTheirVertexColours) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetColors32({Blue, Blue, Blue, Blue});
    SceneObject& object = world.CreateObject("mesh");
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    object.AddComponent<MeshRenderer>();
    const Color32 centre = Picture().At(100, 100);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    EXPECT_GT(centre.b, 100);
}

TEST_P(WorldDrawingTest, WithoutACameraOnlyTheUserInterfaceCouldShow) {
    Shape(ShapeType::Box, {0, 0, 0}, {1, 0, 0, 1});
    camera->SetEnabled(false);
    EXPECT_EQ(Count(Picture(), [](Color32 c) { return c != Background; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, WorldDrawingTest,
                         ::testing::Values(OffscreenTarget::Drawing::Best,
                                           OffscreenTarget::Drawing::Painter),
                         PictureTest::DrawingName);

}  // namespace
}  // namespace Engine::Sdl
