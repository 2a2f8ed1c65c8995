#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/gles/GlMesh.h"
#include "platform/backends/sdl/gles/GlProgram.h"
#include "platform/backends/sdl/gles/GlScissor.h"
#include "platform/backends/sdl/gles/GlyphAtlas.h"
#include "platform/core/ObjectId.h"
#include "platform/ui/TextLabel.h"

namespace Engine {
class World;
}
namespace Engine::UI {
class Canvas;
class Graphic;
class TextLabel;
}  // namespace Engine::UI

namespace Engine::Sdl::Gles {

// The canvases over the world, in their drawing order. A graphic's mesh goes to the GPU when the
// graphic built a new one (its mesh version moved) and is drawn through its object's pose; a
// label is laid out into glyph quads when its text, size, rectangle or alignment changed, and is
// tinted by its colour as it is drawn. Sprites come from assets/sprites/<name>.png; a sprite
// without a picture is drawn as its flat colours.
class GlUiPass {
public:
    explicit GlUiPass(const GlFunctions& gl);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(World& world, int width, int height);

private:
    struct CachedGraphic {
        std::unique_ptr<GlMesh> mesh;
        std::uint64_t version = 0;
        bool seen = false;
        std::uint64_t lastUsed = 0;
    };
    struct CachedText {
        std::unique_ptr<GlMesh> mesh;
        std::string text;
        int pixelSize = 0;
        std::array<float, 4> rect{};
        UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
        std::uint64_t atlasGeneration = 0;
        std::uint64_t lastUsed = 0;
        // The label's mesh version the glyph colours were taken from, when a mesh effect colours
        // the label; 0 when the label's colour tints the glyphs instead.
        std::uint64_t colorsFrom = 0;
    };

    // A line of a label's text: its letters from `begin` up to `end`, and its width in pixels.
    struct TextLine {
        std::size_t begin;
        std::size_t end;
        int width;
    };

    void DrawGraphic(UI::Graphic& graphic);
    void DrawText(UI::TextLabel& label);
    void SetTint(Color32 color);
    void LayOut(const UI::TextLabel& label, CachedText& cached);
    // Lays the text out at one pixel size; false when the atlas started afresh on the way.
    bool LayOutAt(int size, CachedText& cached);
    // Gives each glyph corner the colour the label's mesh has there (see MeshColorSampler.h).
    void ColorFromMesh(UI::TextLabel& label);
    GLuint Sprite(const std::string& name);
    void Forget();

    const GlFunctions& _gl;
    GlProgram _program;
    GLint _transform;
    GLint _texture;
    GLint _alphaOnly;
    GLint _tint;
    GlyphAtlas _atlas;
    GlScissor _scissor;
    GLuint _white = 0;
    std::array<float, 16> _screen{};
    float _screenHeight = 0.0f;
    std::unordered_map<ObjectId, CachedGraphic, ObjectIdHash> _graphics;
    std::unordered_map<ObjectId, CachedText, ObjectIdHash> _texts;
    std::unordered_map<std::string, GLuint> _sprites;
    std::vector<Handle<UI::Canvas>> _canvases;
    std::vector<Handle<UI::Graphic>> _drawn;
    std::vector<char32_t> _codepoints;
    std::vector<TextLine> _lines;
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::uint64_t _frame = 0;
    bool _atlasOverflowSaid = false;
};

}  // namespace Engine::Sdl::Gles
