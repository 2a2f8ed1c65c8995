/*
 * Checks the vertices that images and text labels produce, in a bare world with no canvas or
 * frames. A graphic builds its mesh when Mesh() is called after a change, and MeshVersion() counts
 * those builds. The helpers reduce a mesh to its outer x and u values, which is enough to see
 * where a fill cuts it or how wide a text came out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VertexColor.h"

namespace Engine::UI {
namespace {

// An empty mesh gives INFINITY, so callers check that there are vertices first. The same holds for
// MaxX and MaxU, with the sign reversed.
float MinX(const UIMesh& mesh) {
    float x = INFINITY;
    for (const UIVertex& v : mesh.vertices) {
        x = std::min(x, v.position.x);
    }
    return x;
}
float MaxX(const UIMesh& mesh) {
    float x = -INFINITY;
    for (const UIVertex& v : mesh.vertices) {
        x = std::max(x, v.position.x);
    }
    return x;
}
float MaxU(const UIMesh& mesh) {
    float u = -INFINITY;
    for (const UIVertex& v : mesh.vertices) {
        u = std::max(u, v.uv0.x);
    }
    return u;
}

class GraphicMeshTest : public ::testing::Test {
protected:
    // A 200 x 100 image centred on its pivot: x runs from -100 to 100.
    Image& MakeImage() {
        SceneObject& object = world.CreateObject("image");
        RectTransform::Of(object).SetSizeDelta({200, 100});
        return object.AddComponent<Image>();
    }
    World world;
};

TEST_F(GraphicMeshTest, FillAmountCutsTheFilledImage) {
    struct Case {
        const char* name;
        ImageType type;
        FillOrigin origin;
        float fill;
        std::size_t vertices;
        float minX;
        float maxX;
    };
    // A quarter of the 200-wide image is 50, so a fill from the left ends at -100 + 50 = -50 and
    // one from the right starts at 100 - 50 = 50. Amounts above one count as one, and both zero
    // and NAN leave no vertices.
    const Case cases[] = {
        {"simple ignores fill", ImageType::Simple, FillOrigin::Left, 0.25f, 4, -100, 100},
        {"a quarter from the left", ImageType::Filled, FillOrigin::Left, 0.25f, 4, -100, -50},
        {"a quarter from the right", ImageType::Filled, FillOrigin::Right, 0.25f, 4, 50, 100},
        {"full", ImageType::Filled, FillOrigin::Left, 1.0f, 4, -100, 100},
        {"above one is full", ImageType::Filled, FillOrigin::Left, 7.0f, 4, -100, 100},
        {"empty draws nothing", ImageType::Filled, FillOrigin::Left, 0.0f, 0, 0, 0},
        {"not a number is empty", ImageType::Filled, FillOrigin::Left, NAN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = MakeImage();
        image.SetType(c.type);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.fill);

        const UIMesh& mesh = image.Mesh();

        ASSERT_EQ(mesh.vertices.size(), c.vertices);
        // With no vertices there are no extents to compare, so the zeros in those cases are
        // placeholders.
        if (c.vertices > 0) {
            EXPECT_FLOAT_EQ(MinX(mesh), c.minX);
            EXPECT_FLOAT_EQ(MaxX(mesh), c.maxX);
            EXPECT_EQ(mesh.TriangleCount(), 2u);
        }
    }
}

TEST_F(GraphicMeshTest, FillCutsTheSpriteInsteadOfSqueezingIt) {
    Image& image = MakeImage();
    // The right half of a 256-wide texture.
    image.SetSprite(std::make_shared<const Sprite>(Sprite{"bar", {128, 0, 128, 64}, {256, 64}}));
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.5f);

    // The sprite covers u from 0.5 to 1, so half of it ends at 0.5 + 0.5 * 0.5 = 0.75. Squeezing
    // the whole sprite into the smaller shape would give 1.
    EXPECT_FLOAT_EQ(MaxU(image.Mesh()), 0.75f);

    image.SetOverrideSprite(MakeSprite("localized", {32, 16}));
    // The override is drawn with the same half fill, now over a sprite that spans its full
    // texture.
    EXPECT_FLOAT_EQ(MaxU(image.Mesh()), 0.5f);
    image.SetNativeSize();
    // The native size comes from the override, 32 wide, while Sprite() still returns the image's
    // own sprite.
    EXPECT_FLOAT_EQ(image.GetRectTransform()->Rect().width, 32);
    EXPECT_EQ(image.Sprite()->name, "bar");
}

TEST_F(GraphicMeshTest, MeshIsRebuiltOncePerChange) {
    Image& image = MakeImage();
    image.Mesh();
    // Taken after a first build, so the counts below measure the changes alone.
    const auto built = image.MeshVersion();

    image.Mesh();
    EXPECT_EQ(image.MeshVersion(), built);

    image.SetColor({1, 0, 0, 1});
    image.SetFillAmount(0.5f);
    image.Mesh();
    // Two setters ran before the mesh was asked for, and they cost one build between them.
    EXPECT_EQ(image.MeshVersion(), built + 1);
    EXPECT_EQ(image.Mesh().vertices.front().color, (Color32{255, 0, 0, 255}));

    image.GetRectTransform()->SetSizeDelta({300, 100});  // a new rectangle is a new mesh
    // Half of 300. The fill of 0.5 set above does not cut here, as the image was never made
    // Filled.
    EXPECT_FLOAT_EQ(MaxX(image.Mesh()), 150);
    EXPECT_EQ(image.MeshVersion(), built + 2);
}

// Colours vertices by x, red at the left edge to blue at the right; adds a triangle naming a
// vertex that does not exist, as a careless effect might.
class LeftToRight : public ComponentOf<LeftToRight, MeshEffect> {
public:
    // Takes two passes, because a vertex's share of the width is known only once both edges are.
    void ModifyMesh(MeshBuilder& builder) override {
        float minX = INFINITY;
        float maxX = -INFINITY;
        for (int i = 0; i < builder.CurrentVertCount(); ++i) {
            minX = std::min(minX, builder.Vertex(i).position.x);
            maxX = std::max(maxX, builder.Vertex(i).position.x);
        }
        for (int i = 0; i < builder.CurrentVertCount(); ++i) {
            UIVertex vertex = builder.Vertex(i);
            // Needs a mesh with some width, or this divides by zero.
            const float t = (vertex.position.x - minX) / (maxX - minX);
            vertex.color = ToColor32({1 - t, 0, t, 1});
            builder.SetVertex(i, vertex);
        }
        // Indices start at 0, so on a four-vertex quad this names vertex 4, one past the last.
        builder.AddTriangle(0, 1, builder.CurrentVertCount());
    }
};

TEST_F(GraphicMeshTest, MeshEffectRecoloursVerticesWhileEnabled) {
    Image& image = MakeImage();
    LeftToRight& effect = image.Owner().AddComponent<LeftToRight>();

    const UIMesh& mesh = image.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // All four corners lie on the left or right edge, where the blend is pure red or pure blue.
    for (const UIVertex& v : mesh.vertices) {
        const Color32 expected =
            v.position.x < 0 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
        EXPECT_EQ(v.color, expected);
    }
    EXPECT_EQ(mesh.TriangleCount(), 2u);  // the broken triangle never reaches the mesh
    for (const std::uint32_t index : mesh.triangles) {
        EXPECT_LT(index, mesh.vertices.size());
    }

    effect.SetEnabled(false);
    // Switching the effect off must itself cause a rebuild, which brings back the image's plain
    // white.
    EXPECT_EQ(image.Mesh().vertices.back().color, (Color32{255, 255, 255, 255}));
}

TEST(VertexColorTest, ChannelsAreClampedAndRounded) {
    // 0.5 * 255 is 127.5, which rounds up to 128; NAN becomes 0.
    EXPECT_EQ(ToColor32({2.0f, -1.0f, 0.5f, NAN}), (Color32{255, 0, 128, 0}));
    EXPECT_EQ(ToColor32(ToColor(Color32{1, 77, 200, 254})), (Color32{1, 77, 200, 254}));
}

TEST_F(GraphicMeshTest, TextLabelLaysOutOneBoxPerVisibleCharacter) {
    SceneObject& object = world.CreateObject("label");
    RectTransform::Of(object).SetSizeDelta({200, 40});
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetFontSize(20);
    label.SetAlignment(TextAnchor::MiddleCenter);

    label.SetText("РАУНД 3");  // UTF-8: six letters and a space

    const UIMesh& mesh = label.Mesh();
    // The space gets no box but still takes its advance: 6 boxes, yet 7 * 10 = 70 units of width,
    // from -35 to 35. Counting bytes instead of characters would go wrong, since each Cyrillic
    // letter takes two.
    EXPECT_EQ(mesh.vertices.size(), 6u * 4u);
    EXPECT_FLOAT_EQ(MinX(mesh), -35);  // seven advances of 10, centred
    EXPECT_FLOAT_EQ(MaxX(mesh), 35);
}

}  // namespace
}  // namespace Engine::UI
