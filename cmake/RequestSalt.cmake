# The salt that signed server requests are hashed with, shared with the game server. It is a build
# setting and never appears in the sources, a log, a trace or an error text: the checks below
# say what is wrong with a value without repeating it.
function(boxing_check_request_salt salt)
  if(NOT salt MATCHES "^[A-Za-z0-9]*$")
    message(FATAL_ERROR "BOXING_REQUEST_SALT must be 16 letters and digits (A-Z, a-z, 0-9); "
                        "the value given has other characters")
  endif()
  string(LENGTH "${salt}" length)
  if(NOT length EQUAL 16)
    message(FATAL_ERROR "BOXING_REQUEST_SALT must be 16 letters and digits; "
                        "the value given has ${length} characters")
  endif()
endfunction()

# Script mode, for the tests of the check: cmake -DBOXING_REQUEST_SALT=... -P RequestSalt.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  boxing_check_request_salt("${BOXING_REQUEST_SALT}")
  message(STATUS "BOXING_REQUEST_SALT is well formed")
endif()
