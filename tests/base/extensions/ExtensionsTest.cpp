/*
 * Checks the helpers that reduce boxes, meshes, scene objects and buttons to one answer, and those
 * that list or clear an object's children. Box and mesh helpers are called directly, while the
 * others work on the World held by ExtensionsSceneTest. AddCube fills that world with objects that
 * carry a mesh and a renderer, using the same UnitCube as the volume test. ExtensionsChildrenTest
 * extends the fixture with a parent and four children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/extensions/Extensions.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Extensions {
namespace {

using Engine::Bounds;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::UI::TextLabel;

TEST(ExtensionsBoxesTest, ToRectDropsTheDepth) {
    // The rectangle starts at the lower corner, centre minus half the size: 1 - 4/2 = -1 and 2 -
    // 6/2 = -1. Width 4 and height 6 are kept.
    const Engine::Rect rect = Extensions::ToRect(Bounds::FromCenterSize({1, 2, 3}, {4, 6, 8}));
    EXPECT_EQ(rect, (Engine::Rect{-1, -1, 4, 6}));
}

TEST(ExtensionsBoxesTest, EncapsulationUnitesInOrderAndRejectsNothing) {
    const Bounds one = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Extensions::Encapsulation(std::vector<Bounds>{one}), one);

    // The boxes leave a gap from x 1 to x 2, which the union covers as well.
    const std::vector<Bounds> apart{one, Bounds::FromMinMax({2, 0, 0}, {3, 1, 1})};
    EXPECT_EQ(Extensions::Encapsulation(apart), Bounds::FromMinMax({0, 0, 0}, {3, 1, 1}));

    // With no box there is nothing to start the union from, so an empty list is an error and not
    // an empty box.
    EXPECT_THROW(Extensions::Encapsulation({}), std::invalid_argument);
}

// Twelve triangles of the box from `min` to `min + 1`, each wound one way or, with `flip`, the
// other.
std::shared_ptr<Engine::Mesh> UnitCube(Vector3 min, bool flip) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of the index gives x, bit 1 y and bit 2 z, so corner 5 (binary 101) is min + (1,
        // 0, 1). The triangle list below relies on this numbering.
        corners.push_back(min + Vector3{static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                        static_cast<float>((i >> 2) & 1)});
    }
    // Outward-facing, counter-clockwise seen from outside.
    std::vector<std::int32_t> triangles{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                        2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    if (flip) {
        // Swapping the last two corners reverses a triangle's winding: 0, 2, 3 becomes 0, 3, 2.
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(corners);
    mesh->SetTriangles(triangles);
    return mesh;
}

TEST(ExtensionsMeshTest, VolumeOfAClosedCubeIsOneWhateverTheWindingOrPlace) {
    // The second place keeps the origin outside the cube, so the volume cannot depend on where the
    // mesh lies. Reversed winding must still give +1, not -1.
    for (const Vector3 min : {Vector3{0, 0, 0}, Vector3{2, -3, 5}}) {
        for (const bool flip : {false, true}) {
            EXPECT_NEAR(Extensions::GetVolumeOfMesh(*UnitCube(min, flip)), 1.0f, 1e-4f)
                << "flip " << flip << " at x " << min.x;
        }
    }
    EXPECT_EQ(Extensions::GetVolumeOfMesh(Engine::Mesh{}), 0.0f);
}

class ExtensionsSceneTest : public ::testing::Test {
protected:
    // The cube reaches from the object's own position to one unit further on each axis, so the
    // position is its lower corner and not its centre.
    SceneObject& AddCube(const char* name, SceneObject* parent, Vector3 position) {
        SceneObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<Engine::MeshFilter>().SetMesh(UnitCube({0, 0, 0}, false));
        object.AddComponent<Engine::MeshRenderer>();
        return object;
    }

    Engine::World world;
};

TEST_F(ExtensionsSceneTest, GetSizeUnitesTheRenderersOfActiveObjects) {
    SceneObject& root = AddCube("root", nullptr, {0, 0, 0});
    AddCube("right", &root, {3, 0, 0});
    AddCube("hidden", &root, {0, 10, 0}).SetActive(false);
    // The root covers x 0 to 1 and the right cube x 3 to 4, which makes 4. Had the hidden cube
    // counted, y would be 11 instead of 1.
    EXPECT_EQ(Extensions::GetSize(root), (Vector3{4, 1, 1}));

    // An object without a renderer has no box to unite, and this is an error just as for
    // Encapsulation.
    EXPECT_THROW(Extensions::GetSize(world.CreateObject("empty")), std::invalid_argument);
}

TEST_F(ExtensionsSceneTest, ButtonCaptionIsTheFirstLabelAmongActiveDescendants) {
    SceneObject& buttonObject = world.CreateObject("Play");
    const Engine::UI::Button& button = buttonObject.AddComponent<Engine::UI::Button>();
    // The hidden label comes first in child order, so it would be chosen if inactive objects were
    // not skipped.
    SceneObject& hidden = world.CreateObject("Hidden", &buttonObject);
    TextLabel& hiddenLabel = hidden.AddComponent<TextLabel>();
    hidden.SetActive(false);
    SceneObject& frame = world.CreateObject("Frame", &buttonObject);
    // This label lies two levels down but under an earlier child than Later, so the search has to
    // go depth first to find it before the direct child.
    TextLabel& caption = world.CreateObject("Caption", &frame).AddComponent<TextLabel>();
    TextLabel& later = world.CreateObject("Later", &buttonObject).AddComponent<TextLabel>();

    Extensions::SetText(button, "PLAY");
    Extensions::SetTextColor(button, Engine::Color{1, 0, 0, 1});

    EXPECT_EQ(caption.Text(), "PLAY");
    EXPECT_EQ(caption.Color(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(hiddenLabel.Text(), "");
    EXPECT_EQ(later.Text(), "");
    EXPECT_EQ(later.Color(), Engine::Color::White());

    const Engine::UI::Button& bare = world.CreateObject("Bare").AddComponent<Engine::UI::Button>();
    // A button without a label is accepted and nothing is coloured.
    EXPECT_NO_THROW(Extensions::SetTextColor(bare, Engine::Color::Black()));
}

// Has no behaviour; it only gives GetAllChildren a component type to look for.
class Marker : public Engine::ComponentOf<Marker> {};

class ExtensionsChildrenTest : public ExtensionsSceneTest {
protected:
    // The world belongs to the base class and is therefore built before this reference is bound to
    // an object in it.
    ExtensionsChildrenTest() : parent(world.CreateObject("content")) {
        for (int i = 0; i < 4; ++i) {
            SceneObject& child = world.CreateObject("page", &parent);
            // Child 1 stays without a Marker, to leave a gap in the middle of the results.
            if (i != 1) {
                child.AddComponent<Marker>();
            }
        }
    }

    SceneObject& parent;
};

TEST_F(ExtensionsChildrenTest, ClearWaitsForTheEndOfTheFrame) {
    Extensions::Clear(parent);
    // Code that runs after Clear in the same frame still sees the old children. Use ClearImmediate
    // where they must be gone at once.
    EXPECT_EQ(parent.ChildCount(), 4u);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(ExtensionsChildrenTest, ClearImmediateLeavesNoChild) {
    Extensions::ClearImmediate(parent);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

// A child without the component gives an empty handle instead of being skipped, so index i in the
// result still means child i.
TEST_F(ExtensionsChildrenTest, GetAllChildrenKeepsChildOrderWithEmptyEntries) {
    const std::vector<Engine::Handle<Marker>> markers = Extensions::GetAllChildren<Marker>(parent);
    ASSERT_EQ(markers.size(), 4u);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].Get(), parent.ChildAt(i).GetComponent<Marker>().Get()) << i;
    }
    EXPECT_FALSE(markers[1]);
    EXPECT_TRUE(markers[0] && markers[2] && markers[3]);
}

}  // namespace
}  // namespace BaseModule::Extensions
