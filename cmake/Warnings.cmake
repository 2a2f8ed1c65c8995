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
  if(BOXING_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
