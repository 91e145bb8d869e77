# Helpers that keep each folder's CMakeLists.txt to a few lines.

include(${CMAKE_CURRENT_LIST_DIR}/Precompiled.cmake)

# Folders that are not written yet are skipped, so the tree builds at every step.
function(dunmarrow_add_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# A static library from every .cpp below the current folder (excluding given subfolders).
# Usage: dunmarrow_library(NAME DEPS dep1 dep2 ... [EXCLUDE sub1 sub2] [PCH_GROUP group])
# Targets whose dependencies define macros of their own (pkg-config flags) need a PCH_GROUP of
# their own: a precompiled header is only usable under the macros it was made with.
function(dunmarrow_library name)
  cmake_parse_arguments(ARG "" "PCH_GROUP" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  dunmarrow_precompile(${name} library "${ARG_PCH_GROUP}")
endfunction()

# A GoogleTest executable from every .cpp below the current folder; each test is its own CTest case.
# Tests run with the source tree as working directory so fixtures under tests/ are found.
# Usage: dunmarrow_test(NAME DEPS dep1 ... [LABELS label ...] [PCH_GROUP group])
function(dunmarrow_test name)
  cmake_parse_arguments(ARG "" "PCH_GROUP" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  dunmarrow_precompile(${name} test "${ARG_PCH_GROUP}")
  target_compile_definitions(${name} PRIVATE
    DUNMARROW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    DUNMARROW_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  # Case names carry a readable suffix; the raw bytes of a parameter would only clutter them.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} NO_PRETTY_VALUES
    PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
endfunction()
