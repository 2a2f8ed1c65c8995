/*
 * Draws canvases as coloured, textured triangles with one shader program. Draw walks the canvases
 * and their graphics in order, sets the scissor for each graphic and sends labels to DrawText and
 * the rest to DrawGraphic. Both look up a cached mesh by object id and rebuild it when something
 * it was built from has changed, filling the shared _vertices and _indices, which hold one
 * object's geometry at a time. Labels take their glyphs from an atlas that can start afresh, so a
 * laid-out text remembers the atlas generation it belongs to. Forget then drops meshes that have
 * gone unused.
 */
#include "platform/backends/sdl/gles/GlUiPass.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backends/sdl/LabelPlacement.h"
#include "platform/backends/sdl/OutlinePlacement.h"
#include "platform/backends/sdl/SpriteFile.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshColorSampler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl::Gles {
namespace {

constexpr std::uint64_t FramesKept = 600;

// GLSL ES wants its version line first, so the text starts right after the parenthesis. The names
// of the inputs must match those the constructor ties to attribute locations.
constexpr const char* VertexShader = R"(#version 300 es
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uTransform;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Texture rows are stored from the top and counted upwards by the user interface. Glyphs keep
// only their coverage, in the red channel.
constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (uAlphaOnly) {
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    }
    fragColor = vColor * uTint * texel;
}
)";

// Column-major: the user interface's pixels (bottom-left origin) onto the clip square.
std::array<float, 16> ScreenMatrix(float width, float height) {
    // Written column by column: x becomes 2x / width - 1, so at width 800 the pixels 0, 400 and
    // 800 land on -1, 0 and 1.
    return {2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
}

// Gives a times b, with each element at column * 4 + row. Applied to a point, b acts first and a
// second, so Multiply(_screen, pose) takes local points to pixels and then to the clip square.
std::array<float, 16> Multiply(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    std::array<float, 16> m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[static_cast<std::size_t>(k * 4 + row)] *
                       b[static_cast<std::size_t>(column * 4 + k)];
            }
            m[static_cast<std::size_t>(column * 4 + row)] = sum;
        }
    }
    return m;
}

std::array<float, 16> PoseMatrix(const Transform::Pose& pose) {
    const Vector3 x = pose.rotation * Vector3::Right() * pose.scale.x;
    const Vector3 y = pose.rotation * Vector3::Up() * pose.scale.y;
    const Vector3 z = pose.rotation * Vector3::Forward() * pose.scale.z;
    return {x.x,
            x.y,
            x.z,
            0,
            y.x,
            y.y,
            y.z,
            0,
            z.x,
            z.y,
            z.z,
            0,
            pose.position.x,
            pose.position.y,
            pose.position.z,
            1};
}

// Decodes one UTF-8 sequence at `at`, moving past it; a broken byte reads as U+FFFD.
char32_t NextCodepoint(const std::string& text, std::size_t& at) {
    // The caller makes sure that `at` is inside the text. The lead byte's high bits tell how many
    // bytes follow; -1 marks a byte that cannot start a sequence, such as a stray continuation
    // byte.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For the bytes C3 A9, C3 & 1F is 3, and 3 << 6 joined
    // with 29 gives E9.
    char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A sequence cut short leaves the unexpected byte unread, so that it starts the next
        // codepoint instead of being swallowed.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codepoint;
}

void Decode(const std::string& text, std::vector<char32_t>& codepoints) {
    codepoints.clear();
    for (std::size_t at = 0; at < text.size();) {
        codepoints.push_back(NextCodepoint(text, at));
    }
}

}  // namespace

// The GL context must be current here, as it is when GlRenderer builds the pass. The uniform
// locations are read from _program, which the class declares before them and which is therefore
// built by then.
GlUiPass::GlUiPass(const GlFunctions& gl)
    : _gl(gl),
      _program(
          gl, VertexShader, FragmentShader,
          {{PositionAttribute, "aPosition"}, {ColorAttribute, "aColor"}, {UvAttribute, "aUv"}}),
      _transform(_program.Uniform("uTransform")),
      _texture(_program.Uniform("uTexture")),
      _alphaOnly(_program.Uniform("uAlphaOnly")),
      _tint(_program.Uniform("uTint")),
      _atlas(gl),
      _scissor(gl) {
    // A single white texel: multiplying by it changes nothing, so flat graphics go through the
    // same shader as pictures.
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    _gl.glGenTextures(1, &_white);
    _gl.glBindTexture(GL_TEXTURE_2D, _white);
    _gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete and would not sample as white.
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUiPass::~GlUiPass() {
    for (const auto& [name, texture] : _sprites) {
        if (texture != 0) {
            _gl.glDeleteTextures(1, &texture);
        }
    }
    _gl.glDeleteTextures(1, &_white);
}

void GlUiPass::Draw(World& world, int width, int height) {
    ++_frame;
    _screenHeight = static_cast<float>(height);
    _screen = ScreenMatrix(static_cast<float>(width), _screenHeight);
    _gl.glUseProgram(_program.Id());
    _gl.glUniform1i(_texture, 0);
    _gl.glActiveTexture(GL_TEXTURE0);
    _gl.glEnable(GL_BLEND);
    UI::CanvasesInDrawOrder(world, _canvases);
    for (const Handle<UI::Canvas>& canvas : _canvases) {
        if (!canvas) {
            continue;
        }
        UI::GraphicsInDrawOrder(*canvas, _drawn);
        for (const Handle<UI::Graphic>& graphic : _drawn) {
            // Building one graphic's mesh runs mesh effects, which may switch others off.
            if (!graphic) {
                continue;
            }
            _scissor.Set(ScissorRect::OfObject(graphic->Owner(), height), height);
            if (auto* label = dynamic_cast<UI::TextLabel*>(graphic.Get())) {
                DrawText(*label);
            } else {
                DrawGraphic(*graphic);
            }
        }
    }
    // glClear obeys the scissor test, so a clip left on would cut the next frame's clear.
    _scissor.Reset();
    Forget();
}

void GlUiPass::DrawGraphic(UI::Graphic& graphic) {
    // Fetched before the version is compared, because building a new mesh moves the version.
    const UI::UIMesh& mesh = graphic.Mesh();
    CachedGraphic& cached = _graphics[graphic.Id()];
    cached.lastUsed = _frame;
    if (!cached.mesh || cached.version != graphic.MeshVersion()) {
        _vertices.clear();
        _indices.assign(mesh.triangles.begin(), mesh.triangles.end());
        // Stays false when every vertex has alpha 0; such a mesh is kept but not drawn.
        cached.seen = false;
        for (const UI::UIVertex& vertex : mesh.vertices) {
            _vertices.push_back({{vertex.position.x, vertex.position.y, vertex.position.z},
                                 vertex.color,
                                 {vertex.uv0.x, vertex.uv0.y}});
            cached.seen = cached.seen || vertex.color.a != 0;
        }
        if (!cached.mesh) {
            cached.mesh = std::make_unique<GlMesh>(_gl);
        }
        cached.mesh->Upload(_vertices, _indices);
        cached.version = graphic.MeshVersion();
    }
    if (!cached.seen || cached.mesh->Empty()) {
        return;
    }
    // Stays in use for graphics that are not images, images without a sprite and sprites without a
    // picture, leaving just their vertex colours and tint.
    GLuint texture = _white;
    if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
        if (const UI::SpritePtr sprite = image->ActiveSprite()) {
            if (const GLuint picture = Sprite(sprite->name); picture != 0) {
                texture = picture;
            }
        }
    }
    const std::array<float, 16> transform =
        Multiply(_screen, PoseMatrix(graphic.GetTransform().WorldPose()));
    _gl.glUniformMatrix4fv(_transform, 1, GL_FALSE, transform.data());
    // Uniforms keep their value between draws, and a label drawn earlier leaves this one at 1.
    _gl.glUniform1i(_alphaOnly, 0);
    const Color tint = graphic.StateTint();
    _gl.glUniform4f(_tint, tint.r, tint.g, tint.b, tint.a);
    _gl.glBindTexture(GL_TEXTURE_2D, texture);
    cached.mesh->Draw();
}

void GlUiPass::SetTint(Color32 color) {
    _gl.glUniform4f(_tint, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

// Glyph positions are screen pixels baked into the mesh, unlike DrawGraphic's local ones, so a
// changed rectangle means a new layout. A label without a placement is neither drawn nor marked as
// used, and its cached layout can age out.
void GlUiPass::DrawText(UI::TextLabel& label) {
    const std::optional<LabelPlacement> placement = LabelPlacement::Of(label);
    if (!placement) {
        return;
    }
    const int pixelSize = placement->pixelSize;
    // A mesh effect colours the label's mesh, and the glyphs take their colours from it; the
    // label's own colour is in the mesh then.
    const bool effect = label.HasActiveMeshEffect();
    const Color32 color = effect ? UI::ToColor32(label.StateTint()) : placement->color;
    // Part of the cache test below: a new mesh from the effect moves this number, so the glyphs
    // are coloured again even when text and rectangle stay the same.
    std::uint64_t colorsFrom = 0;
    if (effect) {
        // Built first, so that the version is the one the colours come from.
        label.Mesh();
        colorsFrom = label.MeshVersion();
    }
    const std::array<float, 4> box{placement->left, placement->bottom, placement->right,
                                   placement->top};

    CachedText& cached = _texts[label.Id()];
    cached.lastUsed = _frame;
    // The generation is compared because a restarted atlas may hold other glyphs where this mesh's
    // texture coordinates point.
    if (!cached.mesh || cached.text != label.Text() || cached.pixelSize != pixelSize ||
        cached.rect != box || cached.alignment != label.Alignment() ||
        cached.atlasGeneration != _atlas.Generation() || cached.colorsFrom != colorsFrom) {
        cached.text = label.Text();
        cached.pixelSize = pixelSize;
        cached.rect = box;
        cached.alignment = label.Alignment();
        cached.colorsFrom = colorsFrom;
        LayOut(label, cached);
        // LayOut leaves this label's corners in _vertices, already uploaded in white; they are
        // recoloured there and uploaded a second time.
        if (effect) {
            ColorFromMesh(label);
            cached.mesh->Upload(_vertices, _indices);
        }
    }
    if (cached.mesh->Empty()) {
        return;
    }
    _gl.glUniform1i(_alphaOnly, 1);
    _gl.glBindTexture(GL_TEXTURE_2D, _atlas.Texture());
    // The outline is the same glyph mesh drawn once per offset in the outline's colour, before the
    // text so that the letters lie on top. The shifts are in pixels, as they act before the screen
    // matrix.
    if (const std::optional<OutlinePlacement> outline = OutlinePlacement::Of(label, *placement)) {
        SetTint(outline->color);
        for (const Vector2 offset : outline->offsets) {
            const std::array<float, 16> shift{1, 0, 0, 0, 0,        1,        0, 0,
                                              0, 0, 1, 0, offset.x, offset.y, 0, 1};
            const std::array<float, 16> transform = Multiply(_screen, shift);
            _gl.glUniformMatrix4fv(_transform, 1, GL_FALSE, transform.data());
            cached.mesh->Draw();
        }
    }
    _gl.glUniformMatrix4fv(_transform, 1, GL_FALSE, _screen.data());
    SetTint(color);
    cached.mesh->Draw();
}

// Lines break between words at the rectangle's width and at line feeds, as the painter's font
// library wraps them; each line is aligned in the block by the label's alignment across, and the
// block in the rectangle by its alignment both ways, on whole pixels.
void GlUiPass::LayOut(const UI::TextLabel& label, CachedText& cached) {
    if (!cached.mesh) {
        cached.mesh = std::make_unique<GlMesh>(_gl);
    }
    // `cached.pixelSize` keeps the size asked for even when the text ends up smaller, so
    // DrawText's comparison still matches in the next frame.
    const int asked = std::clamp(cached.pixelSize, 1, FontSizes::Largest);
    int size = asked;
    // The atlas starts afresh when it fills up, and a label's glyphs must all be in it at once:
    // laid out once more on the fresh atlas they fit, unless they cannot fit even an empty one,
    // when the text is set smaller until they do.
    for (int tries = 1; !LayOutAt(size, cached); ++tries) {
        // Each size gets two tries: for 12 the order is 12, 12, 6, 6, 3, 3, 1, 1. The `continue`
        // still runs ++tries, which makes the repeat the second try.
        if (tries == 1) {
            continue;
        }
        if (!_atlasOverflowSaid) {
            _atlasOverflowSaid = true;
            Log::Warning("The text of " + Quoted(label.Owner().PathOfNames(), 160) + " at " +
                         std::to_string(asked) +
                         " pixels does not fit the glyph atlas and is drawn smaller; later text "
                         "that does not fit is not said again");
        }
        if (size == 1) {
            // Not even at one pixel: more distinct letters than the atlas has room for.
            _vertices.clear();
            _indices.clear();
            cached.mesh->Upload(_vertices, _indices);
            // Stamped although nothing was laid out, so that the attempt is not repeated until the
            // atlas restarts or the label changes.
            cached.atlasGeneration = _atlas.Generation();
            return;
        }
        size = std::max(1, size / 2);
        tries = 0;
    }
}

// Works in three steps: cut the text into lines, place the block in the rectangle, then add one
// quad per visible glyph to the shared buffers. No glyphs are uploaded until all are known to come
// from one atlas generation.
bool GlUiPass::LayOutAt(int size, CachedText& cached) {
    _vertices.clear();
    _indices.clear();
    TTF_Font* font = _atlas.Font(size);
    if (font == nullptr) {
        cached.mesh->Upload(_vertices, _indices);
        return true;
    }
    const std::uint64_t generation = _atlas.Generation();
    Decode(cached.text, _codepoints);
    const std::vector<char32_t>& text = _codepoints;
    auto advanceOf = [&](char32_t codepoint) {
        return _atlas.GlyphOf(font, size, codepoint).advance;
    };
    // 0 switches wrapping off, so a rectangle narrower than one pixel breaks lines at line feeds
    // alone.
    const float wrapWidth = std::max(0.0f, std::floor(cached.rect[2] - cached.rect[0]));

    std::vector<TextLine>& lines = _lines;
    lines.clear();
    const std::size_t count = text.size();
    // Each round makes one line starting at `at`. With a width of 100, words 40 wide and spaces 10
    // wide, "aaa bbb ccc" grows to 40, then 90, and stops before 140, so "ccc" starts the next
    // line.
    for (std::size_t at = 0;;) {
        TextLine line{at, at, 0};
        std::size_t cursor = at;
        while (cursor < count && text[cursor] != U'\n') {
            // The next word with the spaces before it.
            const std::size_t wordStart = cursor;
            int wordWidth = 0;
            while (cursor < count && text[cursor] == U' ') {
                wordWidth += advanceOf(text[cursor++]);
            }
            while (cursor < count && text[cursor] != U' ' && text[cursor] != U'\n') {
                wordWidth += advanceOf(text[cursor++]);
            }
            // A word longer than the line stands on a line of its own.
            if (wrapWidth > 0.0f && line.end > line.begin &&
                static_cast<float>(line.width + wordWidth) > wrapWidth) {
                // Goes back to the spaces before the word, which are skipped after the loop. A
                // line's first word never gets here, or an overlong word would break again and
                // again without moving on.
                cursor = wordStart;
                break;
            }
            line.width += wordWidth;
            line.end = cursor;
        }
        // Empty lines are kept too, so even an empty text gives one line and lines.size() - 1
        // below cannot wrap around.
        lines.push_back(line);
        if (cursor >= count) {
            break;
        }
        // Skips just this one line feed: two in a row leave an empty line between them, and one at
        // the very end adds an empty last line.
        if (text[cursor] == U'\n') {
            at = cursor + 1;
            continue;
        }
        // Broken at a space: the spaces go with the break.
        while (cursor < count && text[cursor] == U' ') {
            ++cursor;
        }
        if (cursor >= count) {
            break;
        }
        at = cursor;
    }

    int blockWidth = 0;
    for (const TextLine& line : lines) {
        blockWidth = std::max(blockWidth, line.width);
    }
    const int lineSkip = TTF_FontLineSkip(font);
    // The last line counts its own height instead of the skip: 3 lines with skip 20 and height 18
    // make 58.
    const int blockHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(font);
    // The anchor's number holds both directions: 5 gives column 2 and row 1, which is
    // right-aligned and vertically centred.
    const int column = static_cast<int>(cached.alignment) % 3;
    const int row = static_cast<int>(cached.alignment) / 3;
    const float rectWidth = cached.rect[2] - cached.rect[0];
    const float rectHeight = cached.rect[3] - cached.rect[1];
    // From here on in pixels downwards from the top of the screen.
    float x = cached.rect[0];
    float y = _screenHeight - cached.rect[3];
    if (column == 1) {
        x += (rectWidth - static_cast<float>(blockWidth)) * 0.5f;
    } else if (column == 2) {
        x += rectWidth - static_cast<float>(blockWidth);
    }
    if (row == 1) {
        y += (rectHeight - static_cast<float>(blockHeight)) * 0.5f;
    } else if (row == 2) {
        y += rectHeight - static_cast<float>(blockHeight);
    }
    x = std::round(x);
    y = std::round(y);
    // White leaves the colour to uTint; ColorFromMesh overwrites it when an effect is active.
    const Color32 white{255, 255, 255, 255};
    constexpr float Texel = 1.0f / static_cast<float>(GlyphAtlas::Side);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& line = lines[index];
        int pen = 0;
        if (column == 1) {
            pen = (blockWidth - line.width) / 2;
        } else if (column == 2) {
            pen = blockWidth - line.width;
        }
        const float top = y + static_cast<float>(index) * static_cast<float>(lineSkip);
        for (std::size_t at = line.begin; at < line.end; ++at) {
            const GlyphAtlas::Glyph& glyph = _atlas.GlyphOf(font, size, text[at]);
            if (glyph.width > 0) {
                const float x0 = x + static_cast<float>(pen + glyph.left);
                const float x1 = x0 + static_cast<float>(glyph.width);
                // Upwards again for the user interface's pixels, and its texture rows.
                const float y0 = _screenHeight - top;
                const float y1 = y0 - static_cast<float>(glyph.height);
                const float u0 = static_cast<float>(glyph.x) * Texel;
                const float u1 = static_cast<float>(glyph.x + glyph.width) * Texel;
                // The shader turns v over again, so atlas row 0 is stored as 1 and read at 0.
                const float v0 = 1.0f - static_cast<float>(glyph.y) * Texel;
                const float v1 = 1.0f - static_cast<float>(glyph.y + glyph.height) * Texel;
                const auto first = static_cast<std::uint32_t>(_vertices.size());
                _vertices.push_back({{x0, y0, 0}, white, {u0, v0}});
                _vertices.push_back({{x1, y0, 0}, white, {u1, v0}});
                _vertices.push_back({{x1, y1, 0}, white, {u1, v1}});
                _vertices.push_back({{x0, y1, 0}, white, {u0, v1}});
                for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                    _indices.push_back(first + corner);
                }
            }
            pen += glyph.advance;
            // Kerning belongs to a pair within one line, so the last letter has none.
            if (at + 1 < line.end) {
                pen += TTF_GetFontKerningSizeGlyphs32(font, text[at], text[at + 1]);
            }
        }
    }
    // Checked after the last glyph lookup, since measuring and placing both ask the atlas for
    // glyphs. LayOut answers false with another try.
    if (_atlas.Generation() != generation) {
        // The texture filled up on the way and started afresh: the places found are gone.
        return false;
    }
    cached.mesh->Upload(_vertices, _indices);
    cached.atlasGeneration = generation;
    return true;
}

// Takes each corner from screen pixels back to the label's local space, where its mesh is looked
// up. Without a rect transform the glyphs stay white and show just the tint.
void GlUiPass::ColorFromMesh(UI::TextLabel& label) {
    const Handle<UI::RectTransform> rect = label.GetRectTransform();
    if (!rect) {
        return;
    }
    const UI::UIMesh& mesh = label.Mesh();
    for (UiVertex& vertex : _vertices) {
        const Vector2 local = rect->ScreenToLocal({vertex.position[0], vertex.position[1]});
        vertex.color = UI::MeshColorAt(mesh, local);
    }
}

// Returns 0 for a sprite without a picture, which DrawGraphic replaces with the white texel.
// Loading binds the new texture, so the caller binds the one it draws with afterwards.
GLuint GlUiPass::Sprite(const std::string& name) {
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second;
    }
    GLuint texture = 0;
    if (const SurfacePtr loaded = LoadSpriteSurface(name)) {
        // RGBA32 means R, G, B, A in memory on either byte order, the layout that GL_RGBA with
        // GL_UNSIGNED_BYTE reads.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0);
        if (surface != nullptr) {
            _gl.glGenTextures(1, &texture);
            _gl.glBindTexture(GL_TEXTURE_2D, texture);
            _gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            _gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, surface->pixels);
            _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Repeating is the default, and linear filtering would then mix the opposite edge into
            // the picture's border.
            _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            SDL_FreeSurface(surface);
        } else {
            Log::Error("Sprite \"" + name + "\": can't convert its picture: " + SDL_GetError());
        }
    }
    // Remembered either way: a sprite without a picture is not looked for again every frame.
    _sprites.emplace(name, texture);
    return texture;
}

// Sweeps on every 600th frame, so an unused entry lasts 601 to 1200 frames: last used in frame 599
// it goes at 1200, last used in frame 600 it stays until 1800. Sprites are not swept and last as
// long as the pass.
void GlUiPass::Forget() {
    if (_frame % FramesKept != 0) {
        return;
    }
    std::erase_if(_graphics, [this](const auto& entry) {
        return entry.second.lastUsed + FramesKept < _frame;
    });
    std::erase_if(
        _texts, [this](const auto& entry) { return entry.second.lastUsed + FramesKept < _frame; });
}

}  // namespace Engine::Sdl::Gles
