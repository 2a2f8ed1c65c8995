# Included after project() by the WebAssembly presets (CMAKE_PROJECT_INCLUDE): the libraries that
# scripts/web.sh built, found by find_package in the prefixes it wrote down.
if(DEFINED ENV{BOXING_WEB_CACHE})
  set(web_cache "$ENV{BOXING_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(web_cache "$ENV{XDG_CACHE_HOME}/boxing-web")
else()
  set(web_cache "$ENV{HOME}/.cache/boxing-web")
endif()
if(NOT EXISTS "${web_cache}/prefixes.cmake")
  message(FATAL_ERROR "${web_cache}/prefixes.cmake is missing: run scripts/web.sh first")
endif()
include("${web_cache}/prefixes.cmake")
list(APPEND CMAKE_PREFIX_PATH ${BOXING_WEB_PREFIXES})
# The toolchain looks for libraries below its own system root only, and below these.
list(APPEND CMAKE_FIND_ROOT_PATH ${BOXING_WEB_PREFIXES})
# The toolchain's own system root comes first and holds configurations of its SDL ports, which
# its cache cannot build here: each package that a prefix holds is taken from that prefix.
foreach(prefix ${BOXING_WEB_PREFIXES})
  file(GLOB package_folders LIST_DIRECTORIES true "${prefix}/lib/cmake/*")
  foreach(folder ${package_folders})
    get_filename_component(package "${folder}" NAME)
    set(${package}_DIR "${folder}" CACHE PATH "The ${package} that scripts/web.sh built")
  endforeach()
endforeach()
