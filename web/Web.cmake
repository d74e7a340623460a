# The browser build (the `web` preset, through Debian's emscripten): the same sources as the
# desktop, against the libraries scripts/web-deps.sh builds into build/web-deps/prefix. The targets
# below carry the desktop's package names, so src/CMakeLists.txt links them unchanged.
set(NEWSPROOF_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries of the browser build")
if(NOT EXISTS "${NEWSPROOF_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build's libraries are missing from ${NEWSPROOF_WEB_DEPS}: run bash scripts/web.sh")
endif()
set(NEWSPROOF_TESTS OFF CACHE BOOL "" FORCE)
set(NEWSPROOF_BENCH OFF CACHE BOOL "" FORCE)

# The optimisation level of the game's own code and of the link (binaryen's passes): -Oz, the
# smallest download; a busy round's frame time was measured no worse than at -O3 (README).
set(NEWSPROOF_WEB_OPT "-Oz" CACHE STRING "Optimisation level of the browser build (-O3, -Os, -Oz)")
set(CMAKE_CXX_FLAGS_RELEASE "${NEWSPROOF_WEB_OPT} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${NEWSPROOF_WEB_OPT} -DNDEBUG")

# libc++ 13 gaps (coroutines, ranges algorithms, floating charconv): small headers found first.
include_directories(BEFORE "${CMAKE_SOURCE_DIR}/web/compat")
# Exceptions are thrown and caught by the store, the options and the JSON reader: WebAssembly's own
# (Debian's frozen cache ships libc++, libc++abi and libunwind built for them, the "-except" ones),
# smaller and faster than emscripten's JavaScript-based ones, which route every call that may throw
# through JavaScript. Every C++ library linked must be built with the same flag (web-deps.sh does).
# Coroutines' symmetric transfer needs tail calls. The two warnings are clang's alone.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-mismatched-tags -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)

set(web_include "${NEWSPROOF_WEB_DEPS}/include")
set(web_lib "${NEWSPROOF_WEB_DEPS}/lib")

function(newsproof_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${web_lib}/${file}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

newsproof_web_library(SQLite::SQLite3 libsqlite3.a)
newsproof_web_library(SQLiteCpp libSQLiteCpp.a)
set_property(TARGET SQLiteCpp PROPERTY INTERFACE_LINK_LIBRARIES SQLite::SQLite3)

foreach(header_only nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}"
                                                INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY;SPDLOG_FMT_EXTERNAL")

# SDL2 with its image, font and sound parts, under the name the desktop's pkg-config gives them.
newsproof_web_library(web_sdl2 libSDL2.a)
newsproof_web_library(web_sdl2_image libSDL2_image.a)
newsproof_web_library(web_sdl2_ttf libSDL2_ttf.a)
newsproof_web_library(web_sdl2_mixer libSDL2_mixer.a)
newsproof_web_library(web_freetype libfreetype.a)
# GNU gettext's runtime, which the catalogs are read with (scripts/web-deps.sh says why not musl's).
newsproof_web_library(Intl::Intl libintl.a)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2"
  INTERFACE_LINK_LIBRARIES "web_sdl2_image;web_sdl2_ttf;web_freetype;web_sdl2_mixer;web_sdl2")

# The page: newsproof.js, .wasm and .data (the content and the two fonts) beside our own index.html.
# The content is packed as /content, where ContentDir's fallback "content" finds it from the page's
# working folder "/".
function(newsproof_web_page target)
  set(page "${CMAKE_BINARY_DIR}/page")
  set(fonts /usr/share/fonts/truetype/dejavu)
  # The two faces cut down to the scripts a player may meet (Latin, Greek, Cyrillic, punctuation,
  # currency, arrows), their hinting kept: 160 KB gzipped instead of 740, a third of the first
  # download. Debian's python3 has fontTools; another python3 on PATH may not.
  find_program(NEWSPROOF_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  execute_process(COMMAND "${NEWSPROOF_FONT_PYTHON}" -c "import fontTools.subset" RESULT_VARIABLE no_fonttools
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_fonttools)
    message(FATAL_ERROR "fontTools is missing from /usr/bin/python3 (apt-get install python3-fonttools): the page's fonts are cut down with it")
  endif()
  set(glyphs "U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+FFFD")
  set(cut "${CMAKE_BINARY_DIR}/fonts")
  set(cut_faces)
  foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${fonts}/${face}")
      message(FATAL_ERROR "${fonts}/${face} is missing: install fonts-dejavu-core")
    endif()
    add_custom_command(OUTPUT "${cut}/${face}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${cut}"
      COMMAND "${NEWSPROOF_FONT_PYTHON}" -m fontTools.subset "${fonts}/${face}" "--unicodes=${glyphs}"
              "--layout-features=*" "--output-file=${cut}/${face}"
      DEPENDS "${fonts}/${face}" VERBATIM)
    list(APPEND cut_faces "${cut}/${face}")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${cut_faces})
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${cut_faces})
  # SDL's audio reaches these through the JS library; CMake would mangle the $ on a command line.
  file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.txt" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.txt"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']"
    "SHELL:-s FETCH=1"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${cut}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  # The package is rebuilt when any content file changes.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content})
  # Then the page's own files are stamped (web/stamp.js, the target TARGET_page): hashed copies of
  # what it loads, the app icons, index.html, sw.js and the manifest; and each language's catalog and
  # its script's fonts (script-fonts/<script>.ttf, where the font cutting puts them), fetched by the
  # page only when that language is chosen, so they stay out of the first download.
  find_program(NEWSPROOF_NODE NAMES node nodejs REQUIRED)
  find_program(NEWSPROOF_RSVG rsvg-convert)
  if(NOT NEWSPROOF_RSVG)
    message(FATAL_ERROR "rsvg-convert is missing (apt-get install librsvg2-bin): the page's icons are drawn with it")
  endif()
  set(page_sources boot.js index.html sw.js manifest.webmanifest stamp.js)
  list(TRANSFORM page_sources PREPEND "${CMAKE_SOURCE_DIR}/web/")
  file(GLOB catalog_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
  add_custom_command(OUTPUT "${page}/index.html" "${page}/sw.js" "${page}/manifest.webmanifest"
    COMMAND ${NEWSPROOF_NODE} "${CMAKE_SOURCE_DIR}/web/stamp.js" "${CMAKE_SOURCE_DIR}/web"
            "${CMAKE_SOURCE_DIR}/packaging/newsproof.svg" "${page}" "${CMAKE_BINARY_DIR}/locale" "${CMAKE_BINARY_DIR}/script-fonts"
    DEPENDS ${target} catalogs ${catalog_sources} "${CMAKE_SOURCE_DIR}/po/LINGUAS" ${page_sources} "${CMAKE_SOURCE_DIR}/packaging/newsproof.svg"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS "${page}/index.html" "${page}/sw.js")
endfunction()
