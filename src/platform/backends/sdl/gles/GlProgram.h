#pragma once

#include <string>

#include "platform/backends/sdl/gles/GlFunctions.h"

namespace Engine::Sdl::Gles {

// A linked shader program. Attribute locations are fixed before linking, so that vertex layouts
// can be set up without asking the program.
class GlProgram {
public:
    struct Attribute {
        GLuint location;
        const char* name;
    };

    // Throws std::runtime_error with the compiler's log when the sources do not build.
    GlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
              std::initializer_list<Attribute> attributes);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _program; }
    GLint Uniform(const char* name) const;

private:
    GLuint Compile(GLenum kind, const char* source);

    const GlFunctions& _gl;
    GLuint _program = 0;
};

}  // namespace Engine::Sdl::Gles
