/*
 * Samples the colour of a small hand-made mesh at points inside its triangles, outside them, and
 * with no mesh at all.
 */
#include <gtest/gtest.h>

#include "platform/ui/MeshColorSampler.h"

namespace Engine::UI {
namespace {

UIVertex At(float x, float y, Color32 color) {
    UIVertex vertex;
    vertex.position = {x, y, 0};
    vertex.color = color;
    return vertex;
}

// A red-to-blue quad from (0, 0) to (100, 100) and a lone green vertex far to its right.
UIMesh Quad() {
    UIMesh mesh;
    mesh.vertices = {At(0, 0, {255, 0, 0, 255}), At(0, 100, {255, 0, 0, 255}),
                     At(100, 100, {0, 0, 255, 255}), At(100, 0, {0, 0, 255, 255}),
                     At(300, 50, {0, 255, 0, 255})};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

TEST(MeshColorSamplerTest, InsideATriangleTheCornersAreBlended) {
    EXPECT_EQ(MeshColorAt(Quad(), {0, 50}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(MeshColorAt(Quad(), {50, 20}), (Color32{128, 0, 128, 255}));
    // Three quarters of the way across leaves 0.25 * 255 = 63.75 of red, rounded to 64, and 191.25
    // of blue, rounded to 191. Height changes nothing, as both ends of a side match.
    EXPECT_EQ(MeshColorAt(Quad(), {75, 90}), (Color32{64, 0, 191, 255}));
}

TEST(MeshColorSamplerTest, OutsideEveryTriangleTheNearestVertexGivesItsColour) {
    EXPECT_EQ(MeshColorAt(Quad(), {-20, 50}), (Color32{255, 0, 0, 255}));
    // The green vertex is in no triangle but still counts as the nearest.
    EXPECT_EQ(MeshColorAt(Quad(), {260, 40}), (Color32{0, 255, 0, 255}));
    // A mesh without vertices gives white.
    EXPECT_EQ(MeshColorAt(UIMesh{}, {0, 0}), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace Engine::UI
