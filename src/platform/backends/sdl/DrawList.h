#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextLabel.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Sdl {

// A corner of a triangle on the screen: pixels with the origin at the top left and y growing
// downwards, as the rasteriser takes them; texture coordinates with v growing downwards too.
struct DrawVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// A part of the picture that drawing is cut to: whole pixels counted from the top left, as the
// rasteriser counts them.
struct ScissorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScissorRect&) const = default;

    // The pixels whose centres lie within `clip` (screen pixels from the bottom left, see
    // ScreenClipOf) on a picture `pictureHeight` pixels high.
    static ScissorRect Of(const Rect& clip, int pictureHeight);
    // The cut of what `object` draws (ScreenClipOf) on such a picture; nothing when it may draw
    // anywhere.
    static std::optional<ScissorRect> OfObject(const SceneObject& object, int pictureHeight);
};

// A run of triangles drawn with one texture. The texture is named, not held: the painter looks
// the sprite up, so that building a frame needs no graphics library at all.
struct TriangleBatch {
    // A sprite's name; empty for flat colour.
    std::string texture;
    // Whether any corner is see-through. Opaque runs are drawn without blending, which the
    // software rasteriser does several times faster.
    bool blended = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Where the run may draw; anywhere when empty.
    std::optional<ScissorRect> clip;
};

// A text label to set with the font, placed in its rectangle by its alignment.
struct TextRun {
    std::string text;
    // Pixel height of the font: the label's size with every scale above it applied.
    int pixelSize = 14;
    Color32 color;
    // The label's rectangle in screen pixels, top-left origin; lines wrap at its width.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    // When a mesh effect colours the label: its colours across the rectangle, ShadeColumns + 1
    // evenly spaced from left to right along the top edge, then as many along the bottom edge.
    // The glyphs take their colour from these (and `color` is white); empty otherwise.
    static constexpr int ShadeColumns = 16;
    std::vector<Color32> shades;
    // Where the text may draw; anywhere when empty.
    std::optional<ScissorRect> clip;
};

// Command pattern: everything one frame draws, in order, as plain data. The frame builder walks
// the world and fills it; the painter turns it into calls to the rasteriser. Keeping the two
// apart means the walk is testable without a window and the two costs can be timed apart.
struct DrawList {
    enum class Kind : std::uint8_t { Triangles, Text };
    struct Command {
        Kind kind;
        // Into `batches` or `texts`, by kind.
        std::uint32_t index;
    };

    int width = 0;
    int height = 0;
    Engine::Color clearColor = Engine::Color::Black();
    std::vector<DrawVertex> vertices;
    std::vector<std::int32_t> indices;
    std::vector<TriangleBatch> batches;
    std::vector<TextRun> texts;
    std::vector<Command> commands;

    void Clear();
    // Adds a convex polygon as a fan of triangles. It joins the last command when that is a batch
    // with the same texture and clip, so that consecutive flat shapes go to the rasteriser in one
    // call.
    void AddPolygon(const std::string& texture, const DrawVertex* corners, std::size_t count,
                    const std::optional<ScissorRect>& clip = std::nullopt);
    // Adds indexed triangles over vertices already appended from `firstVertex` on.
    void AddTriangles(const std::string& texture, std::size_t firstVertex,
                      const std::vector<std::uint32_t>& triangles,
                      const std::optional<ScissorRect>& clip = std::nullopt);
    void AddText(TextRun run);
    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    TriangleBatch& BatchFor(const std::string& texture, bool blended,
                            const std::optional<ScissorRect>& clip);
};

}  // namespace Engine::Sdl
