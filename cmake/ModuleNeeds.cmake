# Writes a linker script that asks for every C++ symbol MODULE leaves undefined, so that an
# executable linked with it keeps, from its static libraries, whatever the module it loads needs.
# Run as cmake -DNM=... -DMODULE=... -DOUTPUT=... -P ModuleNeeds.cmake.
execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REGEX MATCHALL "(^|\n)_Z[^ @\n]*" symbols "${listing}")
set(script "/* Generated from ${MODULE}: what it needs of the executable that loads it. */\nEXTERN(\n")
foreach(symbol IN LISTS symbols)
  string(STRIP "${symbol}" symbol)
  string(APPEND script "  ${symbol}\n")
endforeach()
string(APPEND script ")\n")
# Unchanged needs leave the file, and so the executable's link, alone.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${script}" @ONLY)
