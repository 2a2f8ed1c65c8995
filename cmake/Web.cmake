# How the WebAssembly build compiles and links, and none of the toolchain's SDL 1 headers. One
# build makes both of its programs from the same objects: the game for a browser page, and the
# headless game for node.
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
# A growing heap; the exit code passed on to the host.
add_link_options(-fwasm-exceptions -mtail-call -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1
                 -sEXIT_RUNTIME=1 "-sEXPORTED_FUNCTIONS=_main,_malloc,_free")

# boxing_node_program(<target>): a program for node, in the build's node/ folder as one .js file
# holding its module (node's fetch cannot load a .wasm beside it by path), reading and writing the
# machine's real files: the assets, the data folder and its preference database.
function(boxing_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1)
  foreach(script ${pre_js})
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${script}")
  endforeach()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)
endfunction()

# The font the game draws with: a desktop finds the system's, a page has none of its own.
find_file(BOXING_WEB_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The font packed with the page's assets")
if(NOT BOXING_WEB_FONT)
  message(FATAL_ERROR "DejaVuSans-Bold.ttf not found: install fonts-dejavu-core")
endif()

# boxing_page_program(<target>): the game for a browser page, in the build's page/ folder: its
# .js, its .wasm, and one data file holding the assets and the font that the page loads before
# main runs. WebGL 2 only: the renderer is OpenGL ES 3.0's. The page's own script (web/) loads it.
function(boxing_page_program target)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  # Where the game finds its files; the data folder kept in IndexedDB.
  set(pre_js ${PROJECT_SOURCE_DIR}/web/module.js ${PROJECT_SOURCE_DIR}/web/storage.js)
  # What SDL's own JavaScript calls of the toolchain's library, which includes only what C code
  # names: the audio context resumed at the first touch, and calls back into C. In a file, as
  # their names begin with the shell's $.
  set(sdl_library_functions ${PROJECT_BINARY_DIR}/sdl-library-functions.json)
  file(WRITE ${sdl_library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(
    ${target} PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${BOXING_WEB_FONT}@/assets/fonts/DejaVuSans-Bold.ttf"
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_library_functions}")
  foreach(script ${pre_js})
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${script}")
  endforeach()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/page
                                             LINK_DEPENDS "${assets};${pre_js}")
endfunction()
