/*
 * Builds a shader program from two sources and owns it until destruction. The constructor compiles
 * both stages, fixes the attribute locations and links; a failure at either stage throws with the
 * driver's log, so a constructed object holds a linked program.
 */
#include "platform/backends/sdl/gles/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace Engine::Sdl::Gles {

GlProgram::GlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<Attribute> attributes)
    : _gl(gl) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = _gl.glCreateProgram();
    _gl.glAttachShader(_program, vertex);
    _gl.glAttachShader(_program, fragment);
    // Locations take effect at linking, so they must be bound before it.
    for (const Attribute& attribute : attributes) {
        _gl.glBindAttribLocation(_program, attribute.location, attribute.name);
    }
    _gl.glLinkProgram(_program);
    // Attached shaders are only marked for deletion here and go when the program does.
    _gl.glDeleteShader(vertex);
    _gl.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    _gl.glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        _gl.glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is deleted here.
        _gl.glDeleteProgram(_program);
        throw std::runtime_error(std::string("a shader program does not link: ") + log.data());
    }
}

GlProgram::~GlProgram() {
    _gl.glDeleteProgram(_program);
}

// Gives -1 for a name that is not an active uniform; GL ignores values set at -1.
GLint GlProgram::Uniform(const char* name) const {
    return _gl.glGetUniformLocation(_program, name);
}

GLuint GlProgram::Compile(GLenum kind, const char* source) {
    const GLuint shader = _gl.glCreateShader(kind);
    // The null length array tells GL that the source ends at its terminating zero.
    _gl.glShaderSource(shader, 1, &source, nullptr);
    _gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    _gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        // Read before the shader is deleted, as the log goes with it; longer logs are cut to fit.
        _gl.glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        _gl.glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace Engine::Sdl::Gles
