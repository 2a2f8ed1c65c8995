# The build's id: what `boxing --version` prints and what the browser front end names its offline
# cache by, so that a new build replaces everything an old one cached. Empty, the default, takes
# the project's version and the source tree's revision as this configure finds them.
set(BOXING_BUILD_ID ""
    CACHE STRING "Id of this build (empty: the project version and `git describe --always --dirty`)")

function(boxing_check_build_id id)
  # It names a cache and stands in a script's text: nothing that would need quoting.
  if(NOT id MATCHES "^[A-Za-z0-9][A-Za-z0-9._+-]*$")
    message(FATAL_ERROR "BOXING_BUILD_ID must be letters, digits and . _ + - (starting with a "
                        "letter or digit), got '${id}'")
  endif()
endfunction()

function(boxing_resolve_build_id out)
  set(id "${BOXING_BUILD_ID}")
  if(id STREQUAL "")
    set(id "${PROJECT_VERSION}")
    find_package(Git QUIET)
    if(GIT_FOUND)
      execute_process(
        COMMAND ${GIT_EXECUTABLE} describe --always --dirty
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE revision
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        RESULT_VARIABLE failed)
      if(NOT failed AND NOT revision STREQUAL "")
        set(id "${id}-${revision}")
      endif()
    endif()
  endif()
  boxing_check_build_id("${id}")
  set(${out} "${id}" PARENT_SCOPE)
endfunction()

# Script mode, for the tests of the check: cmake -DBOXING_BUILD_ID=... -P BuildId.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  boxing_check_build_id("${BOXING_BUILD_ID}")
  message(STATUS "BOXING_BUILD_ID is well formed")
endif()
