/*
 * Checks that a mesh keeps its vertices, triangles, texture coordinates and colours consistent
 * with one another. A setter that would break this returns false, logs an error and leaves the old
 * data alone. Vertices therefore go in first, and Clear() has to come before a vertex count that
 * the existing channels do not fit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace Engine {
namespace {

// Two triangles of a unit square with a texture coordinate and a colour per corner.
Mesh Square() {
    Mesh mesh;
    mesh.name = "square";
    EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(mesh.SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Only the number of colours matters here, one for each of the 4 vertices.
    EXPECT_TRUE(mesh.SetColors32({{}, {}, {}, {}}));
    return mesh;
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    EXPECT_EQ(mesh.Bounds(), Bounds{});
    mesh.SetVertices({{-1, 0, 2}, {3, 4, -2}, {0, 1, 0}});
    // Each axis is taken on its own: the lowest z comes from the second vertex, the lowest x from
    // the first.
    EXPECT_EQ(mesh.Bounds(), Bounds::FromMinMax({-1, 0, -2}, {3, 4, 2}));

    // A box set by hand replaces the computed one, even where it is larger than the vertices need,
    // until it is recalculated.
    mesh.SetBounds(Bounds::FromMinMax({-10, -10, -10}, {10, 10, 10}));
    EXPECT_EQ(mesh.Bounds().Size(), Vector3(20, 20, 20));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.Bounds(), Bounds::FromMinMax({-1, 0, -2}, {3, 4, 2}));

    mesh.Clear();
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_EQ(mesh.Bounds(), Bounds{});
}

TEST(MeshTest, DataThatDoesNotFitIsRefusedAndTheOldKept) {
    struct Case {
        const char* name;
        std::function<bool(Mesh&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"ragged triangle list",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 2, 3});
         },
         "Mesh \"square\": a triangle list of 4 indexes is not a multiple of 3"},
        {"index past the vertices",
         [](Mesh& m) {
             // Four vertices allow indexes 0 to 3, so 4 is the first one too high. Positions in
             // the message count from 0.
             return m.SetTriangles({0, 1, 4});
         },
         "Mesh \"square\": triangle index 4 at position 2 is outside its 4 vertices"},
        {"negative index",
         [](Mesh& m) {
             return m.SetTriangles({-1, 1, 2});
         },
         "Mesh \"square\": triangle index -1 at position 0 is outside its 4 vertices"},
        {"too few texture coordinates",
         [](Mesh& m) {
             return m.SetUv({{0, 0}});
         },
         "Mesh \"square\": 1 texture coordinates do not match its 4 vertices"},
        {"too many colours",
         [](Mesh& m) {
             return m.SetColors32({{}, {}, {}, {}, {}});
         },
         "Mesh \"square\": 5 colours do not match its 4 vertices"},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // Three vertices leave indexes 0 to 2, but the square's second triangle uses 3.
             return m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
         },
         "Mesh \"square\": 3 vertices are too few for triangle index 3; clear the mesh before "
         "giving it fewer"},
    };
    for (const Case& c : cases) {
        // A new square for each case keeps one change from affecting the next, and the copy holds
        // what must still be there after the refusal.
        Mesh mesh = Square();
        const Mesh before = mesh;
        LogCapture log;
        EXPECT_FALSE(c.change(mesh)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name;
        EXPECT_EQ(mesh.Vertices(), before.Vertices()) << c.name;
        EXPECT_EQ(mesh.Triangles(), before.Triangles()) << c.name;
        EXPECT_EQ(mesh.Uv(), before.Uv()) << c.name;
        EXPECT_EQ(mesh.Colors32(), before.Colors32()) << c.name;
    }
}

TEST(MeshTest, MoreVerticesWithTheOldChannelsAreRefusedUntilCleared) {
    Mesh mesh = Square();
    const std::vector<Vector3> five{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}};
    {
        // Five vertices disagree with both the 4 texture coordinates and the 4 colours, yet the
        // refusal logs a single line.
        LogCapture log;
        EXPECT_FALSE(mesh.SetVertices(five));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(mesh.Vertices().size(), 4u);
    mesh.Clear();
    EXPECT_TRUE(mesh.SetVertices(five));
    // Index 4 was out of range for the square and is valid now that there are five vertices.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 4}));
    EXPECT_TRUE(mesh.Uv().empty());
}

}  // namespace
}  // namespace Engine
