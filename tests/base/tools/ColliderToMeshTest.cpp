/*
 * Checks that one world step turns the first path of a polygon collider into a mesh. The component
 * under test scales that path to 0.8 in the collider itself and, where there is a mesh filter,
 * hands it a mesh of the smaller outline. Shape builds a complete object, while the last two tests
 * build theirs by hand to leave a partner out. Because the work happens at the step, tests set the
 * paths first and read the results after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/tools/ColliderToMesh.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace BaseModule::Tools {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class ColliderToMeshTest : public ::testing::Test {
protected:
    // Sets the paths before any step, since the component works on them when it starts. Each call
    // points collider and filter at the newest object, so after a second call they no longer lead
    // to the first.
    Engine::SceneObject& Shape(std::vector<std::vector<Vector2>> paths) {
        Engine::SceneObject& object = world.CreateObject("Shape");
        collider = &object.AddComponent<Engine::PolygonCollider2D>();
        collider->SetPathCount(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            collider->SetPath(i, paths[i]);
        }
        filter = &object.AddComponent<Engine::MeshFilter>();
        object.AddComponent<Engine::MeshRenderer>();
        object.AddComponent<ColliderToMesh>();
        return object;
    }

    Engine::World world;
    Engine::PolygonCollider2D* collider = nullptr;
    Engine::MeshFilter* filter = nullptr;
};

TEST_F(ColliderToMeshTest, ShrinksTheColliderAndFillsItsOutlineBeforeTheFirstFrame) {
    Shape({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    EXPECT_EQ(filter->Mesh(), nullptr);
    world.Step(1.0f / 60.0f);

    // Each coordinate is scaled by 0.8, so the corner (1, -1) becomes (0.8, -0.8).
    const std::vector<Vector2> shrunk{{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    EXPECT_EQ(collider->GetPath(0), shrunk);
    ASSERT_NE(filter->Mesh(), nullptr);
    const Engine::Mesh& mesh = *filter->Mesh();
    EXPECT_EQ(mesh.Vertices(), (std::vector<Vector3>{{-0.8f, -0.8f, -0.2f},
                                                     {0.8f, -0.8f, -0.2f},
                                                     {0.8f, 0.8f, -0.2f},
                                                     {-0.8f, 0.8f, -0.2f}}));
    // The corners run counter-clockwise but the triangles clockwise: 3, 2, 1 goes top left, top
    // right, bottom right, and 1, 0, 3 completes the square along the shared edge 1-3. The exact
    // index order is compared, so a different split of the same square fails here.
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{3, 2, 1, 1, 0, 3}));
    // Texture coordinates are the shrunk points themselves, not fitted to the range 0 to 1.
    EXPECT_EQ(mesh.Uv(), shrunk);

    // Only the start step does the work: later frames leave collider and mesh alone.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(collider->GetPath(0), shrunk);
}

TEST_F(ColliderToMeshTest, ACopyShrinksItsOutlineAgainWhenItStarts) {
    Engine::SceneObject& original = Shape({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    world.Step(1.0f / 60.0f);
    // The original has already started, so the copy takes over an outline at 0.8 and its own start
    // scales it again: 1 * 0.8 * 0.8 = 0.64.
    Engine::SceneObject& copy = world.Instantiate(original, nullptr);
    world.Step(1.0f / 60.0f);

    const auto& path = copy.GetComponent<Engine::PolygonCollider2D>()->GetPath(0);
    EXPECT_FLOAT_EQ(path[2].x, 0.64f);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::MeshFilter>()->Mesh()->Vertices()[2].y, 0.64f);
}

TEST_F(ColliderToMeshTest, OnlyTheFirstPathIsDrawnAndTheRestIsReported) {
    Engine::LogCapture log;
    Shape({{{0, 0}, {1, 0}, {1, 1}}, {{5, 5}, {6, 5}, {6, 6}, {5, 6}}});
    world.Step(1.0f / 60.0f);

    ASSERT_NE(filter->Mesh(), nullptr);
    // Three points give one triangle; had both paths been drawn, there would be seven vertices.
    EXPECT_EQ(filter->Mesh()->Vertices().size(), 3u);
    EXPECT_EQ(filter->Mesh()->Triangles().size(), 3u);
    // The second path is neither shrunk nor drawn.
    EXPECT_EQ(collider->GetPath(1)[0], (Vector2{5, 5}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "ColliderToMesh on \"Shape\": only the first of 2 paths is drawn"));
}

TEST_F(ColliderToMeshTest, AMissingPartnerIsReportedInsteadOfFollowed) {
    Engine::LogCapture log;
    Engine::SceneObject& object = world.CreateObject("Bare");
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<ColliderToMesh>();
    world.Step(1.0f / 60.0f);

    EXPECT_EQ(object.GetComponent<Engine::MeshFilter>()->Mesh(), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "ColliderToMesh on \"Bare\" needs a PolygonCollider2D on the same object"));
}

TEST_F(ColliderToMeshTest, WithoutAMeshFilterTheColliderIsStillShrunk) {
    Engine::LogCapture log;
    Engine::SceneObject& object = world.CreateObject("Unfilled");
    auto& bare = object.AddComponent<Engine::PolygonCollider2D>();
    bare.SetPathCount(1);
    bare.SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    object.AddComponent<ColliderToMesh>();
    world.Step(1.0f / 60.0f);

    EXPECT_EQ(bare.GetPath(0),
              (std::vector<Vector2>{{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}}));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "ColliderToMesh on \"Unfilled\" needs a MeshFilter on the same object"));
}

}  // namespace
}  // namespace BaseModule::Tools
