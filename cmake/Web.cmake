# How the WebAssembly build compiles and links, and none of the toolchain's SDL 1 headers.
#
# Tail calls: the toolchain's clang makes the coroutines' symmetric transfer a guaranteed tail
# call and refuses to build it without them. Every other tail call is turned off: the toolchain
# passes a small struct (a std::string_view) as a pointer to a copy in the caller's stack frame
# and frees that frame before the tail call, so the callee reads whatever is written there next.
# The transfers pass only a coroutine frame, which lives on the heap.
#
# Exceptions in WebAssembly's own form rather than through JavaScript: every engine that runs
# tail calls (Chrome 112, Firefox 121, Safari 18.2, node 20) runs these too, and they cost
# neither a JavaScript call at each try nor the code size of the JavaScript form.
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -sUSE_SDL=0)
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
