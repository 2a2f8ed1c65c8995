# The OpenGL ES 3.0 headers (Debian: libgles-dev). Only the headers: the renderer looks its entry
# points up through SDL once a context exists, so nothing links the GL library.
#   GLES3::Headers  an interface target with the include directory
if(EMSCRIPTEN)
  # The toolchain's system headers hold them (as WebGL 2): naming that folder again would put its
  # C headers before the C++ library's own.
  set(GLES3_FOUND TRUE)
  if(NOT TARGET GLES3::Headers)
    add_library(GLES3::Headers INTERFACE IMPORTED)
  endif()
  return()
endif()
find_path(GLES3_INCLUDE_DIR GLES3/gl3.h)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GLES3 REQUIRED_VARS GLES3_INCLUDE_DIR)
if(GLES3_FOUND AND NOT TARGET GLES3::Headers)
  add_library(GLES3::Headers INTERFACE IMPORTED)
  set_target_properties(GLES3::Headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                  "${GLES3_INCLUDE_DIR}")
endif()
mark_as_advanced(GLES3_INCLUDE_DIR)
