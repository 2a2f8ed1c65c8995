# The library behind each engine module that has more than one: a folder of
# src/platform/backends/ whose sources the module is built from, its interface headers staying
# the same. A WebAssembly build has neither ICU, libcurl nor a Java virtual machine, and takes
# what its JavaScript host offers instead.
if(EMSCRIPTEN)
  set(text_default "intl")
  set(web_default "fetch")
  set(native_default "none")
  set(process_default "none")
  set(storage_default "idbfs")
  set(device_default "browser")
else()
  set(text_default "icu")
  set(web_default "curl")
  set(native_default "jni")
  set(process_default "spawn")
  set(storage_default "files")
  set(device_default "desktop")
endif()

# boxing_backend(<variable> <default> <doc> <choice>...): a cache variable holding one of the
# choices, each a folder src/platform/backends/<module>-<choice>.
function(boxing_backend variable default doc)
  set(${variable} "${default}" CACHE STRING "${doc}")
  set_property(CACHE ${variable} PROPERTY STRINGS ${ARGN})
  if(NOT ${variable} IN_LIST ARGN)
    list(JOIN ARGN ", " choices)
    message(FATAL_ERROR "${variable} is '${${variable}}'; use one of ${choices}")
  endif()
endfunction()

boxing_backend(BOXING_TEXT_BACKEND "${text_default}"
               "Upper-casing and number captions: icu (ICU) or intl (JavaScript's Intl)" icu intl)
boxing_backend(BOXING_WEB_BACKEND "${web_default}"
               "Web requests: curl (libcurl), fetch (the JavaScript host's fetch) or none (each request fails, saying so)"
               curl fetch none)
boxing_backend(BOXING_NATIVE_BACKEND "${native_default}"
               "Native bridge: jni (a Java virtual machine) or none (no Java class opens)" jni none)
boxing_backend(BOXING_PROCESS_BACKEND "${process_default}"
               "Starting programs: spawn (posix_spawn) or none (no program starts)" spawn none)
boxing_backend(BOXING_STORAGE_BACKEND "${storage_default}"
               "The data folder: files (already on a disk) or idbfs (copied to the browser's \
IndexedDB after each write, by the page's Module.boxingPersist)" files idbfs)
boxing_backend(BOXING_DEVICE_BACKEND "${device_default}"
               "Opening addresses and vibrating: desktop (the opener program; no vibration of its \
own) or browser (a new tab; navigator.vibrate)" desktop browser)
