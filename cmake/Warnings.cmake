# Warnings for the targets we own; third-party headers come in as SYSTEM so their noise stays out.
function(boxing_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast
                                           -Woverloaded-virtual)
  # GCC 12 at -O3 reports std::string concatenation as an overlapping memcpy (its bug 105329);
  # the warning says nothing about our code there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The web toolchain's libc++ has coroutines only in std::experimental, which its clang warns
  # will go (platform/core/Coroutine.h takes them from there).
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(BOXING_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
