/*
 * Holds triangles in GPU buffers and draws them, indexed or not. An upload binds the vertex array,
 * fills the buffers, describes the vertex layout the first time and unbinds again; Draw then needs
 * only the vertex array and the count. All of it, construction and destruction included, acts on
 * whichever GL context is current.
 */
#include "platform/backends/sdl/gles/GlMesh.h"

namespace Engine::Sdl::Gles {
namespace {

const void* Offset(std::size_t bytes) {
    // GL takes offsets into the bound buffer in place of pointers.
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlMesh::GlMesh(const GlFunctions& gl) : _gl(gl) {
    _gl.glGenVertexArrays(1, &_vertexArray);
    _gl.glGenBuffers(1, &_vertexBuffer);
    _gl.glGenBuffers(1, &_indexBuffer);
}

GlMesh::~GlMesh() {
    _gl.glDeleteBuffers(1, &_indexBuffer);
    _gl.glDeleteBuffers(1, &_vertexBuffer);
    _gl.glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Reserve(std::size_t vertexBytes, const void* vertices, std::size_t indexBytes,
                     const void* indices) {
    // Bound before the buffers, because the index buffer binding is recorded in the vertex array
    // that is bound at the time.
    _gl.glBindVertexArray(_vertexArray);
    // A buffer that has room is written in place; one that grows is made anew.
    auto fill = [this](GLenum target, GLuint buffer, std::size_t bytes, const void* data,
                       std::size_t& capacity) {
        _gl.glBindBuffer(target, buffer);
        // Capacity only grows. After an upload of 1200 bytes, one of 900 overwrites the front and
        // leaves 300 old bytes behind, which the new count keeps from being drawn. Zero bytes
        // touch nothing, so a null pointer is fine then.
        if (bytes > capacity) {
            _gl.glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
            capacity = bytes;
        } else if (bytes > 0) {
            _gl.glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        }
    };
    fill(GL_ARRAY_BUFFER, _vertexBuffer, vertexBytes, vertices, _vertexCapacity);
    fill(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer, indexBytes, indices, _indexCapacity);
}

void GlMesh::SetLayout(std::size_t stride, std::initializer_list<Attribute> attributes) {
    // Each pointer set below remembers the buffer bound to GL_ARRAY_BUFFER, so Reserve has to run
    // first. Growing keeps the buffer's name, so the layout stays valid. As only the first call
    // counts, a mesh must keep to one vertex type.
    if (_layoutSet) {
        return;
    }
    for (const Attribute& attribute : attributes) {
        _gl.glEnableVertexAttribArray(attribute.location);
        _gl.glVertexAttribPointer(attribute.location, attribute.size, attribute.type,
                                  attribute.normalized, static_cast<GLsizei>(stride),
                                  Offset(attribute.offset));
    }
    _layoutSet = true;
}

void GlMesh::Upload(const std::vector<WorldVertex>& vertices) {
    Reserve(vertices.size() * sizeof(WorldVertex), vertices.data(), 0, nullptr);
    // Colour bytes are normalised on reading: 255 arrives in the shader as 1.0 and 51 as 0.2.
    SetLayout(sizeof(WorldVertex),
              {{PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(WorldVertex, position)},
               {NormalAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(WorldVertex, normal)},
               {ColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(WorldVertex, color)}});
    // Unbound so that index buffers bound elsewhere later do not end up in this vertex array.
    _gl.glBindVertexArray(0);
    _count = static_cast<GLsizei>(vertices.size());
    _indexed = false;
}

void GlMesh::Upload(const std::vector<UiVertex>& vertices,
                    const std::vector<std::uint32_t>& indices) {
    Reserve(vertices.size() * sizeof(UiVertex), vertices.data(),
            indices.size() * sizeof(std::uint32_t), indices.data());
    SetLayout(sizeof(UiVertex),
              {{PositionAttribute, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position)},
               {ColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color)},
               {UvAttribute, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv)}});
    _gl.glBindVertexArray(0);
    _count = static_cast<GLsizei>(indices.size());
    _indexed = true;
}

void GlMesh::Draw() const {
    if (_count == 0) {
        return;
    }
    _gl.glBindVertexArray(_vertexArray);
    if (_indexed) {
        // The null pointer is offset 0 into the index buffer that the vertex array remembers.
        _gl.glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr);
    } else {
        _gl.glDrawArrays(GL_TRIANGLES, 0, _count);
    }
    _gl.glBindVertexArray(0);
}

}  // namespace Engine::Sdl::Gles
