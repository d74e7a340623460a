# Compiles each folder's sources of a target as one unit (NEWSPROOF_UNITY, on in CI's builds). The
# sources of one folder share their headers, so this halves the compile time of a clean build (CI
# builds several configurations from scratch on two cores).
#
# Files of one unit share one anonymous namespace and one set of macros, so two files that both
# define `Art()` or `kCardSize` in theirs cannot be in the same unit. unity_groups.py reads the
# sources when the build is configured and splits a folder into as many units as it takes (a
# folder's second unit is <folder>_2, and so on); a new file needs nothing here. Editing a source
# configures the build again, so a name added later is seen too.
#
# If a unity build still fails where the files compile alone (a "redefinition of", "conflicting
# declaration" or "is ambiguous" error "In file included from .../Unity/unity_<folder>_cxx.cxx"),
# the reading missed a clash: add the file the error is in to NEWSPROOF_UNITY_ALONE below (its path
# from the top of the tree), and it is compiled on its own. Renaming the clashing name works too.
set(NEWSPROOF_UNITY_ALONE
)

function(newsproof_unity_by_folder)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(list "")
  set(all_sources "")
  foreach(target IN LISTS ARGN)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
      file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
      if(relative IN_LIST NEWSPROOF_UNITY_ALONE)
        set_source_files_properties("${source}" DIRECTORY "${dir}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        continue()
      endif()
      get_filename_component(folder "${relative}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" group)
      string(APPEND list "${group}\t${path}\n")
      list(APPEND all_sources "${path}")
      set_property(GLOBAL APPEND PROPERTY newsproof_unity_${target} "${path}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # GCC warns of a type from a source's anonymous namespace used by one with linkage only outside
    # the main file, which in a unit every source is (in a file of its own it is fine).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()

  set(list_file "${CMAKE_BINARY_DIR}/unity-sources.txt")
  set(units_file "${CMAKE_BINARY_DIR}/unity-units.txt")
  file(WRITE "${list_file}" "${list}")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/unity_groups.py" "${list_file}" "${units_file}"
                  RESULT_VARIABLE status ERROR_VARIABLE problem)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake/unity_groups.py could not split the sources into units: ${problem}")
  endif()
  file(STRINGS "${units_file}" units)
  foreach(line IN LISTS units)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 path)
    list(GET fields 1 unit)
    set(unit_of_${path} ${unit})
  endforeach()
  foreach(target IN LISTS ARGN)
    get_target_property(dir ${target} SOURCE_DIR)
    get_property(paths GLOBAL PROPERTY newsproof_unity_${target})
    foreach(path IN LISTS paths)
      set_source_files_properties("${path}" DIRECTORY "${dir}" PROPERTIES UNITY_GROUP "${unit_of_${path}}")
    endforeach()
  endforeach()
  # A new anonymous-namespace name in an edited file may move it to another unit.
  list(REMOVE_DUPLICATES all_sources)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${all_sources} "${CMAKE_SOURCE_DIR}/cmake/unity_groups.py")
endfunction()

# Every target defined in DIR and the folders below it.
function(newsproof_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    newsproof_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
