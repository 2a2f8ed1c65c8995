/*
 * Keeps one list of GL functions and expands it twice: here into the members of a table of
 * pointers, and in Load() into the lookups that fill them, so the two cannot drift apart. With the
 * header's prototypes switched off, GL calls have to go through such a table. A new function needs
 * one more line in the list. Its name must be spelled exactly as GL exports it, because that same
 * spelling becomes the lookup string, and its type must match, because Load() casts to it without
 * any check.
 */
#pragma once

// The OpenGL ES 3.0 entry points this renderer calls, looked up through SDL once a context is
// current. Nothing links the GL library itself: a process that never draws with GL (headless runs,
// the software fallback) never loads it.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace Engine::Sdl::Gles {

// X-macro list: name, then the type of its pointer as the Khronos header spells it.
#define BOXING_GL_FUNCTIONS(X)                                     \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                       \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)           \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)             \
    X(glBufferData, PFNGLBUFFERDATAPROC)                           \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
    X(glClear, PFNGLCLEARPROC)                                     \
    X(glClearColor, PFNGLCLEARCOLORPROC)                           \
    X(glClearDepthf, PFNGLCLEARDEPTHFPROC)                         \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(glCreateShader, PFNGLCREATESHADERPROC)                       \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                       \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
    X(glDepthFunc, PFNGLDEPTHFUNCPROC)                             \
    X(glDepthMask, PFNGLDEPTHMASKPROC)                             \
    X(glDepthRangef, PFNGLDEPTHRANGEFPROC)                         \
    X(glDisable, PFNGLDISABLEPROC)                                 \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)                       \
    X(glEnable, PFNGLENABLEPROC)                                   \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(glFinish, PFNGLFINISHPROC)                                   \
    X(glFrontFace, PFNGLFRONTFACEPROC)                             \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                         \
    X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(glGetError, PFNGLGETERRORPROC)                               \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(glGetString, PFNGLGETSTRINGPROC)                             \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(glReadPixels, PFNGLREADPIXELSPROC)                           \
    X(glScissor, PFNGLSCISSORPROC)                                 \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                     \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                             \
    X(glUniform1f, PFNGLUNIFORM1FPROC)                             \
    X(glUniform3f, PFNGLUNIFORM3FPROC)                             \
    X(glUniform4f, PFNGLUNIFORM4FPROC)                             \
    X(glUniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)               \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)               \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(glViewport, PFNGLVIEWPORTPROC)

// The table starts out all null, and calling a member before Load() has filled it is undefined
// behaviour. GlContext holds one and loads it while its new context is current. GlMesh and
// GlProgram keep only a reference to the table they are given, so it has to outlive them, their
// destructors included, which still call through it. Every entry is required: Load() reports a
// single missing one as a failure, and GlContext::Create then gives up the context.
struct GlFunctions {
// Turns a list entry into a null-initialised member: the glClear entry becomes a PFNGLCLEARPROC
// named glClear. Calls then read like plain GL with the table in front.
#define BOXING_GL_MEMBER(name, type) type name = nullptr;
    // Members are declared in list order, which is also the lookup order. If glClear and
    // glViewport were both missing, Load() would name glClear.
    BOXING_GL_FUNCTIONS(BOXING_GL_MEMBER)
#undef BOXING_GL_MEMBER

    // Looks every entry point up in the current context. Returns the name of the first one
    // missing, or nullptr when all were found.
    const char* Load();
};

}  // namespace Engine::Sdl::Gles
