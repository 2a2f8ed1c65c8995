/*
 * Checks the world-space box that a renderer reports for its object. The mesh comes from the
 * MeshFilter on the same object, and its box is carried through the whole chain of parent
 * transforms. Meshes are held by shared pointer, so several objects can draw one mesh, and a later
 * change to it must show in the bounds of each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Two opposite corners are enough to give the mesh its bounds, and these tests read nothing else
// from it, so it has no triangles.
std::shared_ptr<Mesh> BoxMesh(Vector3 min, Vector3 max) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({min, max});
    return mesh;
}

class RendererTest : public ::testing::Test {
protected:
    SceneObject& Drawn(std::shared_ptr<Mesh> mesh, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject("drawn", parent);
        object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
        object.AddComponent<MeshRenderer>();
        return object;
    }
    World world;
};

TEST_F(RendererTest, BoundsTakeTheMeshBoxThroughTheWorldTransform) {
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({0, 0, 5});
    SceneObject& object = Drawn(BoxMesh({0, 0, 0}, {1, 2, 3}), &parent);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition({10, 0, 0});
    transform.SetLocalScale({2, 1, 1});
    // A quarter turn about z: local x points along world y, local y along world -x.
    transform.SetLocalRotation(Quaternion::Euler(0, 0, 90));

    const Bounds bounds = object.GetComponent<MeshRenderer>()->Bounds();
    // Scaling makes the box 2 x 2 x 3. The quarter turn puts x between -2 and 0 and y between 0
    // and 2. The object's own offset then moves x to 8..10, and the parent's moves z to 5..8.
    ExpectNear(bounds.Min(), {8, 0, 5});
    ExpectNear(bounds.Max(), {10, 2, 8});
}

TEST_F(RendererTest, RotationGrowsTheBoxToHoldEveryCorner) {
    SceneObject& object = Drawn(BoxMesh({-1, -1, -1}, {1, 1, 1}));
    object.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    const Bounds bounds = object.GetComponent<Renderer>()->Bounds();
    // A corner at (1, 1) is the square root of 2 from the z axis, and a turn of 45 degrees puts it
    // right on the x or y axis. Depth is unchanged.
    const float half = std::sqrt(2.0f);
    ExpectNear(bounds.Min(), {-half, -half, -1});
    ExpectNear(bounds.Max(), {half, half, 1});
}

TEST_F(RendererTest, NothingToDrawGivesAnEmptyBoxAtTheObject) {
    SceneObject& bare = world.CreateObject("bare");
    bare.GetTransform().SetLocalPosition({1, 2, 3});
    bare.AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetComponent<MeshRenderer>()->Bounds(), (Bounds{{1, 2, 3}, {}}));

    // A filter that holds no mesh counts the same as having no filter.
    bare.AddComponent<MeshFilter>();
    EXPECT_EQ(bare.GetComponent<MeshRenderer>()->Bounds(), (Bounds{{1, 2, 3}, {}}));
}

TEST_F(RendererTest, CopiesDrawTheSameMeshAndSeeItsChanges) {
    auto mesh = BoxMesh({0, 0, 0}, {1, 1, 1});
    SceneObject& original = Drawn(mesh);
    SceneObject& copy = world.Instantiate(original, nullptr);
    EXPECT_EQ(copy.GetComponent<MeshFilter>()->Mesh(), mesh);

    // The vertices change after the copy was made, so a maximum x of 4 on both objects shows that
    // neither kept the old box.
    mesh->SetVertices({{0, 0, 0}, {4, 1, 1}});
    ExpectNear(copy.GetComponent<MeshRenderer>()->Bounds().Max(), {4, 1, 1});
    ExpectNear(original.GetComponent<MeshRenderer>()->Bounds().Max(), {4, 1, 1});
}

}  // namespace
}  // namespace Engine
