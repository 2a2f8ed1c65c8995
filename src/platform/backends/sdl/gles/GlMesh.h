#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/backends/sdl/gles/GlFunctions.h"
#include "platform/math/Color.h"

namespace Engine::Sdl::Gles {

// A corner of the world's surfaces in the object's own space: drawn lit by its normal.
struct WorldVertex {
    float position[3];
    float normal[3];
    Color32 color;
};

// A corner of a user-interface mesh in the graphic's own space, or of a glyph in a label's.
struct UiVertex {
    float position[3];
    Color32 color;
    float uv[2];
};

// Fixed attribute locations shared by the programs and the vertex layouts.
enum AttributeLocation : GLuint {
    PositionAttribute = 0,
    NormalAttribute,
    ColorAttribute,
    UvAttribute
};

// Triangles in a vertex buffer (and an index buffer) on the GPU, with the vertex array that reads
// them. Uploaded when what they hold changed; drawn as often as wanted.
class GlMesh {
public:
    explicit GlMesh(const GlFunctions& gl);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Upload(const std::vector<WorldVertex>& vertices);
    void Upload(const std::vector<UiVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Draw() const;
    bool Empty() const { return _count == 0; }

private:
    struct Attribute {
        GLuint location;
        GLint size;
        GLenum type;
        GLboolean normalized;
        std::size_t offset;
    };
    // Where each attribute lies in a vertex, told to the vertex array once.
    void SetLayout(std::size_t stride, std::initializer_list<Attribute> attributes);
    void Reserve(std::size_t vertexBytes, const void* vertices, std::size_t indexBytes,
                 const void* indices);

    const GlFunctions& _gl;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _count = 0;
    bool _indexed = false;
    bool _layoutSet = false;
    std::size_t _vertexCapacity = 0;
    std::size_t _indexCapacity = 0;
};

}  // namespace Engine::Sdl::Gles
