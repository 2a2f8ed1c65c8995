# How the WebAssembly build compiles and links: C++ exceptions and tail calls (the coroutines'
# symmetric transfer) in WebAssembly's own form, and none of the toolchain's SDL 1 headers.
add_compile_options(-fwasm-exceptions -mtail-call -sUSE_SDL=0)
# One .js file holding the module; a growing heap; the exit code passed on to the host.
add_link_options(-fwasm-exceptions -mtail-call -sUSE_SDL=0 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
                 -sEXIT_RUNTIME=1 "-sEXPORTED_FUNCTIONS=_main,_malloc,_free")
set(BOXING_WEB_HOST "node" CACHE STRING "What runs the WebAssembly build: node")
set_property(CACHE BOXING_WEB_HOST PROPERTY STRINGS node)
if(BOXING_WEB_HOST STREQUAL "node")
  # The assets, the data folder and its preference database are the real files.
  add_link_options(-sENVIRONMENT=node -sNODERAWFS=1)
else()
  message(FATAL_ERROR "BOXING_WEB_HOST is '${BOXING_WEB_HOST}'; only node is built so far")
endif()
