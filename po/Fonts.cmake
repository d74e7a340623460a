# The Noto faces for the scripts DejaVu does not draw (Arabic, Devanagari, Chinese), cut with
# fonttools' pyftsubset to the characters the texts of po/ use (tools/i18n/glyphs.py) into
# <build>/fonts, where the game finds them (NEWSPROOF_FONT_DIR), and installed with the content.
# Every layout feature stays, so Arabic still joins and Devanagari still stacks.
set(NEWSPROOF_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "A python3 with fontTools (Debian's python3-fonttools)")
execute_process(COMMAND "${NEWSPROOF_FONT_PYTHON}" -c "import fontTools.subset" RESULT_VARIABLE no_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "fontTools is missing from ${NEWSPROOF_FONT_PYTHON} (apt-get install python3-fonttools): the fonts are cut with it")
endif()

set(font_dir "${CMAKE_BINARY_DIR}/fonts")
set(glyphs "${font_dir}/glyphs.txt")
file(GLOB catalogs_in_work CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.po")
set(texts "${CMAKE_CURRENT_SOURCE_DIR}/newsproof.pot" ${catalogs_in_work})
add_custom_command(OUTPUT "${glyphs}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${font_dir}"
  COMMAND "${NEWSPROOF_FONT_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/i18n/glyphs.py" "${CMAKE_CURRENT_SOURCE_DIR}" "${glyphs}"
  DEPENDS ${texts} "${CMAKE_SOURCE_DIR}/tools/i18n/glyphs.py" VERBATIM)

# file shipped (named apart from the full faces, as Debian wants), source face, its place in a collection
set(noto_faces
  "NotoSansArabic-Regular-cut.ttf|/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf|0"
  "NotoSansArabic-Bold-cut.ttf|/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf|0"
  "NotoSansDevanagari-Regular-cut.ttf|/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf|0"
  "NotoSansDevanagari-Bold-cut.ttf|/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf|0"
  "NotoSansCJKsc-Regular-cut.otf|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|2"
  "NotoSansCJKsc-Bold-cut.otf|/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc|2")
set(cut_fonts)
foreach(entry IN LISTS noto_faces)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  list(GET parts 2 number)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: install fonts-noto-core and fonts-noto-cjk")
  endif()
  add_custom_command(OUTPUT "${font_dir}/${name}"
    COMMAND "${NEWSPROOF_FONT_PYTHON}" -m fontTools.subset "${source}" "--font-number=${number}"
            "--text-file=${glyphs}" "--layout-features=*" "--output-file=${font_dir}/${name}"
    DEPENDS "${glyphs}" "${source}" VERBATIM)
  list(APPEND cut_fonts "${font_dir}/${name}")
endforeach()
add_custom_target(cut_fonts ALL DEPENDS ${cut_fonts})
install(FILES ${cut_fonts} DESTINATION ${CMAKE_INSTALL_DATADIR}/newsproof/content/fonts)
