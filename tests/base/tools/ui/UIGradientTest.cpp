#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tools/ui/UIGradient.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/RectTransform.h"

namespace BaseModule::Tools::UI {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;
using Engine::UI::Gradient;
using Engine::UI::UIMesh;
using Engine::UI::UIVertex;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color32 Black32{0, 0, 0, 255};
constexpr Color32 White32{255, 255, 255, 255};
constexpr Color32 Green32{0, 255, 0, 255};

Gradient ColorKeys(std::vector<Engine::UI::GradientColorKey> keys) {
    return Gradient(std::move(keys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

// A red-to-green-to-blue gradient with a key halfway.
Gradient ThreeKeys() {
    return ColorKeys({{Red, 0.0f}, {Green, 0.5f}, {Blue, 1.0f}});
}

// A 100 x 50 image with its pivot at its bottom-left corner, so that its mesh runs from (0, 0)
// to (100, 50) in its own space, and the gradient effect beside it.
class UIGradientTest : public ::testing::Test {
protected:
    UIGradientTest() {
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        Engine::UI::RectTransform::Of(canvas);
        canvas.AddComponent<Engine::UI::Canvas>();
        Engine::SceneObject& object = world.CreateObject("Image", &canvas);
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(object);
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({100, 50});
        image = &object.AddComponent<Engine::UI::Image>();
        gradient = &object.AddComponent<UIGradient>();
    }

    const UIMesh& Mesh() { return image->Mesh(); }

    // The colours of the mesh's vertices that lie at x.
    std::vector<Color32> ColorsAtX(float x) {
        std::vector<Color32> colors;
        for (const UIVertex& vertex : Mesh().vertices) {
            if (vertex.position.x == x) {
                colors.push_back(vertex.color);
            }
        }
        return colors;
    }

    static float CoveredArea(const UIMesh& mesh) {
        float area = 0.0f;
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const Vector3 a = mesh.vertices[mesh.triangles[i]].position;
            const Vector3 b = mesh.vertices[mesh.triangles[i + 1]].position;
            const Vector3 c = mesh.vertices[mesh.triangles[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return area;
    }

    Engine::World world;
    Engine::UI::Image* image = nullptr;
    UIGradient* gradient = nullptr;
};

TEST_F(UIGradientTest, DefaultsTurnAWhiteImageFromBlackOnTheLeftToWhiteOnTheRight) {
    EXPECT_EQ(gradient->GradientType(), UIGradient::Type::Horizontal);
    EXPECT_EQ(gradient->BlendMode(), UIGradient::Blend::Multiply);
    EXPECT_TRUE(gradient->ModifyVertices());
    EXPECT_EQ(gradient->Offset(), 0.0f);
    EXPECT_EQ(gradient->Zoom(), 1.0f);

    // The two end keys make no stop, so the quad is not cut.
    EXPECT_EQ(Mesh().vertices.size(), 4u);
    EXPECT_EQ(Mesh().TriangleCount(), 2u);
    EXPECT_EQ(ColorsAtX(0), (std::vector<Color32>{Black32, Black32}));
    EXPECT_EQ(ColorsAtX(100), (std::vector<Color32>{White32, White32}));
}

struct ShapeCase {
    std::string name;
    UIGradient::Type type;
    bool modifyVertices;
    Gradient gradient;
    std::size_t vertices;
    std::size_t triangles;
};

class UIGradientShapeTest : public UIGradientTest,
                            public ::testing::WithParamInterface<ShapeCase> {};

// Every triangle that reaches the mesh names vertices that exist, and together they cover the
// image once: no band is lost or drawn twice.
TEST_P(UIGradientShapeTest, ReshapesTheMeshByItsLayout) {
    const ShapeCase& c = GetParam();
    gradient->SetGradientType(c.type);
    gradient->SetModifyVertices(c.modifyVertices);
    gradient->SetEffectGradient(c.gradient);

    const UIMesh& mesh = Mesh();
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    for (const std::uint32_t index : mesh.triangles) {
        ASSERT_LT(index, mesh.vertices.size());
    }
    if (c.type == UIGradient::Type::Horizontal) {
        EXPECT_FLOAT_EQ(CoveredArea(mesh), 100.0f * 50.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UIGradientShapeTest,
    ::testing::Values(
        // Each of the quad's two triangles is cut once along x = 50 into three.
        ShapeCase{"HorizontalKeyHalfwayCutsAtTheMiddle", UIGradient::Type::Horizontal, true,
                  ThreeKeys(), 10, 6},
        // Stops at 50 and 51 lie closer than 2 units: the second is dropped.
        ShapeCase{"HorizontalKeysTooCloseCutOnce", UIGradient::Type::Horizontal, true,
                  ColorKeys({{Red, 0.0f}, {Green, 0.5f}, {Green, 0.51f}, {Blue, 1.0f}}), 10, 6},
        ShapeCase{"HorizontalWithoutModifyKeepsTheQuad", UIGradient::Type::Horizontal, false,
                  ThreeKeys(), 4, 2},
        ShapeCase{"RadialBecomesAnEllipseOf64Segments", UIGradient::Type::Radial, true, ThreeKeys(),
                  65, 64},
        ShapeCase{"RadialWithoutModifyKeepsTheQuad", UIGradient::Type::Radial, false, ThreeKeys(),
                  4, 2},
        // The quad's stream of 6 entries and the centre point, fanned.
        ShapeCase{"DiamondBecomesAFanAroundTheCentre", UIGradient::Type::Diamond, true, ThreeKeys(),
                  7, 6}),
    [](const ::testing::TestParamInfo<ShapeCase>& row) { return row.param.name; });

TEST_F(UIGradientTest, VerticesOnACutTakeTheColourOfItsKey) {
    gradient->SetEffectGradient(ThreeKeys());
    for (const UIGradient::Blend blend :
         {UIGradient::Blend::Override, UIGradient::Blend::Multiply}) {
        gradient->SetBlendMode(blend);
        const std::vector<Color32> cut = ColorsAtX(50);
        ASSERT_EQ(cut.size(), 4u);
        for (const Color32 color : cut) {
            EXPECT_EQ(color, Green32);
        }
        EXPECT_EQ(ColorsAtX(0).front(), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(ColorsAtX(100).front(), (Color32{0, 0, 255, 255}));
    }
}

// Alpha keys make stops of their own: red to blue with the alpha dipping to 0.2 at a quarter of
// the way cuts the quad at x = 25 alone, and the cut takes the colour a quarter of the way from red
// to blue with the key's alpha.
TEST_F(UIGradientTest, AlphaKeysAtTimesOfTheirOwnCutAndColourTheMeshThere) {
    gradient->SetBlendMode(UIGradient::Blend::Override);
    gradient->SetEffectGradient(
        Gradient({{Red, 0.0f}, {Blue, 1.0f}}, {{1.0f, 0.0f}, {0.2f, 0.25f}, {1.0f, 1.0f}}));

    EXPECT_EQ(Mesh().vertices.size(), 10u);
    EXPECT_EQ(Mesh().TriangleCount(), 6u);
    const std::vector<Color32> cut = ColorsAtX(25);
    ASSERT_EQ(cut.size(), 4u);
    for (const Color32 color : cut) {
        EXPECT_EQ(color, (Color32{191, 0, 64, 51}));
    }
    EXPECT_EQ(ColorsAtX(0).front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ColorsAtX(100).front(), (Color32{0, 0, 255, 255}));
}

TEST_F(UIGradientTest, OffsetShiftsTheColoursAlongTheAxis) {
    gradient->SetEffectGradient(ThreeKeys());
    gradient->SetBlendMode(UIGradient::Blend::Override);
    gradient->SetOffset(0.25f);

    // The left edge shows time -0.25, which the gradient holds at its first key; the right edge
    // time 0.75, halfway from green to blue; the key at time 0 now lies at x = 25.
    EXPECT_EQ(ColorsAtX(0).front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ColorsAtX(100).front(), (Color32{0, 128, 128, 255}));
    EXPECT_EQ(ColorsAtX(25).front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ColorsAtX(50).size(), 0u);
}

TEST_F(UIGradientTest, VerticalLayoutColoursByHeight) {
    gradient->SetGradientType(UIGradient::Type::Vertical);
    gradient->SetModifyVertices(false);
    for (const UIVertex& vertex : Mesh().vertices) {
        EXPECT_EQ(vertex.color, vertex.position.y == 0.0f ? Black32 : White32);
    }
}

TEST_F(UIGradientTest, RadialRingIsTheEndOfTheGradientAndItsCentreTheStart) {
    gradient->SetGradientType(UIGradient::Type::Radial);
    const UIMesh& mesh = Mesh();
    ASSERT_EQ(mesh.vertices.size(), 65u);
    // The ring lies around the pivot (the image's bottom-left corner), the centre vertex at the
    // middle of the bounds.
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{50, 0, 0}));
    EXPECT_EQ(mesh.vertices[64].position, (Vector3{50, 25, 0}));
    EXPECT_EQ(mesh.vertices[64].color, Black32);
    EXPECT_EQ(mesh.vertices[64].uv0, (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(mesh.triangles.back(), 64u);
    EXPECT_EQ((std::vector<std::uint32_t>(mesh.triangles.end() - 3, mesh.triangles.end())),
              (std::vector<std::uint32_t>{0, 63, 64}));
}

TEST_F(UIGradientTest, DiamondCentreTakesBothCoordinatesFromTheVerticalCentre) {
    gradient->SetGradientType(UIGradient::Type::Diamond);
    const UIMesh& mesh = Mesh();
    ASSERT_EQ(mesh.vertices.size(), 7u);
    EXPECT_EQ(mesh.vertices[6].position, (Vector3{12.5f, 12.5f, 0}));
    EXPECT_EQ(mesh.vertices[6].color, Black32);
    EXPECT_EQ(mesh.triangles,
              (std::vector<std::uint32_t>{0, 1, 6, 1, 2, 6, 2, 3, 6, 3, 4, 6, 4, 5, 6, 0, 5, 6}));
}

struct BlendCase {
    std::string name;
    UIGradient::Blend blend;
    Color32 expected;
};

class UIGradientBlendTest : public UIGradientTest,
                            public ::testing::WithParamInterface<BlendCase> {};

TEST_P(UIGradientBlendTest, MeetsTheVertexColour) {
    image->SetColor(Red);
    gradient->SetEffectGradient(ColorKeys({{Green, 0.0f}, {Green, 1.0f}}));
    gradient->SetBlendMode(GetParam().blend);
    for (const UIVertex& vertex : Mesh().vertices) {
        EXPECT_EQ(vertex.color, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, UIGradientBlendTest,
    ::testing::Values(BlendCase{"AddMakesYellow", UIGradient::Blend::Add, {255, 255, 0, 255}},
                      BlendCase{"MultiplyMakesBlack", UIGradient::Blend::Multiply, {0, 0, 0, 255}},
                      BlendCase{"OverrideTakesTheGradient", UIGradient::Blend::Override, Green32}),
    [](const ::testing::TestParamInfo<BlendCase>& row) { return row.param.name; });

TEST_F(UIGradientTest, EveryPropertyWriteRebuildsTheMeshOnce) {
    Mesh();
    const auto writes = std::vector<std::function<void()>>{
        [&] { gradient->SetGradientType(UIGradient::Type::Vertical); },
        [&] { gradient->SetBlendMode(UIGradient::Blend::Add); },
        [&] { gradient->SetModifyVertices(false); },
        [&] { gradient->SetOffset(0.1f); },
        [&] { gradient->SetZoom(2.0f); },
        [&] { gradient->SetEffectGradient(ThreeKeys()); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        const std::uint64_t before = image->MeshVersion();
        writes[i]();
        Mesh();
        Mesh();
        EXPECT_EQ(image->MeshVersion(), before + 1);
    }
}

TEST_F(UIGradientTest, ADisabledEffectLeavesTheMeshAlone) {
    gradient->SetEnabled(false);
    EXPECT_EQ(Mesh().vertices.size(), 4u);
    EXPECT_EQ(ColorsAtX(0).front(), White32);
}

// The cut a corner lying exactly on the last stop makes names the vertex "added after" it, which
// never comes when that triangle ends the stream: that triangle is dropped, the rest are kept.
TEST_F(UIGradientTest, ATriangleNamingAVertexThatNeverComesIsDropped) {
    gradient->SetEffectGradient(
        ColorKeys({{Color::Black(), 0.0f}, {Red, 0.25f}, {Green, 0.5f}, {Color::White(), 1.0f}}));
    Engine::UI::MeshBuilder builder;
    for (const Vector3 position : {Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{0, 1, 0},
                                   Vector3{0, 0, 0}, Vector3{25, 50, 0}, Vector3{50, 20, 0}}) {
        UIVertex vertex;
        vertex.position = position;
        builder.AddVert(vertex);
    }
    builder.AddTriangle(0, 1, 2);
    builder.AddTriangle(3, 4, 5);
    gradient->ModifyMesh(builder);

    EXPECT_EQ(builder.CurrentVertCount(), 13);
    EXPECT_EQ(builder.CurrentIndexCount(), 27);
    UIMesh mesh;
    builder.FillMesh(mesh);
    EXPECT_EQ(mesh.TriangleCount(), 8u);
    for (const std::uint32_t index : mesh.triangles) {
        EXPECT_LT(index, mesh.vertices.size());
    }
}

}  // namespace
}  // namespace BaseModule::Tools::UI
