# Warnings for the targets we own; third-party headers come in as SYSTEM so their noise stays out.
function(boxing_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast
                                           -Woverloaded-virtual)
  if(BOXING_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
