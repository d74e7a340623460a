# The catalogs' checks (included by tests/CMakeLists.txt): the template is current, every listed
# catalog is complete and keeps its placeholders; and the fixture catalog the engine's tests read.
set(fixture_dir "${CMAKE_BINARY_DIR}/tests/i18n-fixture")
set(fixture_mo "${fixture_dir}/ar/LC_MESSAGES/newsproof.mo")
add_custom_command(OUTPUT "${fixture_mo}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${fixture_dir}/ar/LC_MESSAGES"
  COMMAND ${MSGFMT} --check -o "${fixture_mo}" "${CMAKE_SOURCE_DIR}/tests/platform/i18n/fixture-ar.po"
  DEPENDS "${CMAKE_SOURCE_DIR}/tests/platform/i18n/fixture-ar.po" VERBATIM)
add_custom_target(i18n_fixture DEPENDS "${fixture_mo}")
add_dependencies(engine_tests i18n_fixture)
target_compile_definitions(engine_tests PRIVATE NEWSPROOF_TEST_LOCALE_DIR="${fixture_dir}")

add_test(NAME i18n.template_current COMMAND bash ${CMAKE_SOURCE_DIR}/tools/i18n/update_pot.sh --check)
add_test(NAME i18n.catalogs COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/i18n/check_catalogs.py ${CMAKE_SOURCE_DIR}/po)
set_tests_properties(i18n.template_current i18n.catalogs PROPERTIES LABELS unit)
