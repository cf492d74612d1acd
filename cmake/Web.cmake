# The browser build: WebAssembly + WebGL2 through emscripten (configured with emcmake by
# tools/web/build.sh). Only the game is built; tests, tools and benchmarks stay on the desktop.
# The libraries come from FARMRACE_WEB_PREFIX, built for wasm by tools/web/build_deps.sh.
set(FARMRACE_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, Bullet, FreeType, stb, GLM and nlohmann-json for wasm")
if(NOT FARMRACE_WEB_PREFIX)
  message(FATAL_ERROR "Set FARMRACE_WEB_PREFIX to the wasm libraries (tools/web/build.sh does)")
endif()
set(web_dir ${PROJECT_SOURCE_DIR}/tools/web)

# Only the prefix: the host's pkg-config files and emscripten's own SDL2 config (which would
# download a port) must not be found.
list(APPEND CMAKE_FIND_ROOT_PATH ${FARMRACE_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${FARMRACE_WEB_PREFIX})
set(SDL2_DIR ${FARMRACE_WEB_PREFIX}/lib/cmake/SDL2)
set(ENV{PKG_CONFIG_LIBDIR} ${FARMRACE_WEB_PREFIX}/lib/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Content and font are packed into farmrace.data under these paths.
set(FARMRACE_CONTENT_DIR "/content")
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# What is packed under that path: the font itself, or a smaller cut of it (tools/web/build.sh
# packs only the scripts a nickname is likely to be written in).
set(FARMRACE_WEB_FONT ${web_font} CACHE FILEPATH "The font file packed as ${web_font}")

# The game throws and catches (content errors, routine failures); emcc leaves exceptions off
# unless asked. The <coroutine> shim is for this build only.
add_compile_options(-fexceptions)
# The shim hands clang 14 the experimental coroutine types, which it names as deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${web_dir}/include)

# The sounds are downloaded packed, a quarter of their bytes, under their own names.
include(${PROJECT_SOURCE_DIR}/cmake/PackSounds.cmake)
set(web_sounds ${CMAKE_BINARY_DIR}/web-sounds)
farmrace_pack_sounds(farmrace_web_sounds ${web_sounds})

set(CMAKE_EXECUTABLE_SUFFIX ".js")
add_link_options(
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  # SDL's audio and main loop call these from JavaScript; without them sound fails at run time.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json"
  "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/Sounds/*.wav"
  "SHELL:--preload-file ${web_sounds}@/content/Sounds"
  "SHELL:--preload-file ${FARMRACE_WEB_FONT}@${web_font}")

# The page script and the packed files are read at link time: a change to any relinks.
function(farmrace_web_program target)
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web_dir}/pre.js ${web_dir}/library_funcs.json ${FARMRACE_WEB_FONT} ${packed} ${farmrace_web_sounds_files})
  add_dependencies(${target} farmrace_web_sounds)
endfunction()
