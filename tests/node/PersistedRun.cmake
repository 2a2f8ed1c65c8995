# Runs the WebAssembly build under node on a fresh data folder, with the recorder of
# persist_recorder.js in place of the page's Module.boxingPersist, and fails unless the run ends
# well, the game asked for the folder to be kept after its writes, each time with the preference
# file whole (no journal beside it), and the folder ends with prefs.db and neither the write-ahead
# log nor its index, which the browser's file system could not keep.
#
# -DNODE=<node> -DRECORDER=<persist_recorder.js> -DSCRIPT=<boxing.js> -DWORK=<folder> -DARGS="<a b ...>"
cmake_minimum_required(VERSION 3.25)
foreach(variable NODE RECORDER SCRIPT WORK ARGS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PersistedRun.cmake: -D${variable}=... is missing")
  endif()
endforeach()

set(data "${WORK}/data")
set(report "${WORK}/persisted.txt")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${data}")
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${NODE}" "${RECORDER}" "${report}" "${SCRIPT}" ${arguments} --data-dir
                        "${data}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the run ended with ${code}:\n${errors}")
endif()

file(STRINGS "${report}" listings)
list(LENGTH listings calls)
if(calls EQUAL 0)
  message(FATAL_ERROR "the game never asked for its data folder to be kept")
endif()
foreach(listing IN LISTS listings)
  if(NOT listing MATCHES "(^| )prefs\\.db( |$)" OR listing MATCHES "prefs\\.db-")
    message(FATAL_ERROR "asked to keep the folder while it held: ${listing}")
  endif()
endforeach()

file(GLOB left RELATIVE "${data}" "${data}/*")
list(SORT left)
if(NOT "prefs.db" IN_LIST left)
  message(FATAL_ERROR "no prefs.db in the data folder; it holds: ${left}")
endif()
foreach(side prefs.db-wal prefs.db-shm prefs.db-journal)
  if(side IN_LIST left)
    message(FATAL_ERROR "the data folder holds ${side} after the run: ${left}")
  endif()
endforeach()
message(STATUS "asked ${calls} times to keep the data folder; it ends with: ${left}")
