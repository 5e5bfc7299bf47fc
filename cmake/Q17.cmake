# Build rules shared by every folder: warnings, test registration, the
# Win32 program and module shapes.
include(GoogleTest)

add_compile_options(-Wall -Wextra -Werror)

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                          _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The win32 build runs its tests under Wine: configure with the win32 preset")
  endif()
  # GoogleTest from the sources Debian ships; no download.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
endif()

option(Q17_FUZZ "Build the libFuzzer targets (clang)" OFF)

# q17_test(NAME SOURCES... LIBS... [PROPERTIES...] [BOTH_LOCALES]): a
# GoogleTest executable whose cases are discovered at test time (under Wine
# for the win32 build). BOTH_LOCALES runs every case twice, under a Japanese
# (ANSI code page 932) and a Latin (1252) locale.
function(q17_test name)
  cmake_parse_arguments(T "BOTH_LOCALES" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  q17_discover_cases(${name} all "${T_BOTH_LOCALES}" "" ${T_PROPERTIES})
endfunction()

# q17_discover_cases(TARGET ROLE BOTH_LOCALES FILTER PROPERTIES...): registers
# the cases of TARGET that the GoogleTest filter FILTER names (every case when
# it is empty) with PROPERTIES, under both locales when BOTH_LOCALES is true.
# ROLE names this share of the cases (one word, unique per target).
function(q17_discover_cases target role both filter)
  set(filtering)
  if(filter)
    set(filtering TEST_FILTER ${filter})
  endif()
  if(both)
    foreach(locale ja_JP.UTF-8 C.UTF-8)
      string(REGEX REPLACE "[._-].*" "" tag ${locale})
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180 ${filtering}
                           TEST_SUFFIX ".${tag}" TEST_LIST ${target}_${role}_${tag}_TESTS
                           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                           PROPERTIES ENVIRONMENT "Q17_LOCALE=${locale}" ${ARGN})
    endforeach()
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180 ${filtering}
                         TEST_LIST ${target}_${role}_TESTS
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ${ARGN})
  endif()
endfunction()

# q17_core_test(NAME ...): a unit test of the portable core, same arguments
# as q17_test (not in the fuzz build). Natively every case is a test of its
# own; the win32 build runs the same binary whole under Wine, once, since the
# deliverables ship the core as i686 code.
function(q17_core_test name)
  if(Q17_FUZZ)
    return()
  endif()
  if(WIN32)
    cmake_parse_arguments(T "BOTH_LOCALES" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    add_test(NAME core.${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    q17_test(${name} ${ARGN})
  endif()
endfunction()

# q17_fuzz_target(NAME SOURCES... LIBS...): a libFuzzer target, built only
# with -DQ17_FUZZ=ON (the fuzz preset).
function(q17_fuzz_target name)
  if(NOT Q17_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# q17_benchmark(NAME SOURCES... LIBS...): a Google Benchmark executable
# (native only, not in the fuzz build; skipped when the library is missing).
function(q17_benchmark name)
  if(WIN32 OR Q17_FUZZ OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# q17_program(NAME OUTPUT_NAME SOURCES...): a Windows GUI program with the
# common manifest and a version resource.
function(q17_program name)
  cmake_parse_arguments(P "" "OUTPUT_NAME;DESCRIPTION" "SOURCES;LIBS" ${ARGN})
  q17_version_resource(${name} "${P_OUTPUT_NAME}.exe" "${P_DESCRIPTION}" 1)
  add_executable(${name} WIN32 ${P_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
  # windres reports no dependencies: a changed manifest rebuilds the resource.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc PROPERTIES
                              OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/program.manifest)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  target_link_options(${name} PRIVATE -municode)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
endfunction()

# q17_module(NAME OUTPUT_NAME DEF SOURCES...): a plug-in DLL with the
# extension ".q17", exporting only what its .def file lists, undecorated.
function(q17_module name)
  cmake_parse_arguments(M "" "OUTPUT_NAME;DEF;DESCRIPTION" "SOURCES;LIBS" ${ARGN})
  q17_version_resource(${name} "${M_OUTPUT_NAME}.q17" "${M_DESCRIPTION}" 2)
  add_library(${name} SHARED ${M_SOURCES} ${M_DEF} ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${M_OUTPUT_NAME} PREFIX "" SUFFIX ".q17")
  target_link_options(${name} PRIVATE -Wl,--kill-at)
  target_link_libraries(${name} PRIVATE ${M_LIBS})
endfunction()

# One version for every binary, from project(), and the copyright line of the
# licence.
function(q17_version_resource name file description filetype)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE Q17_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
  string(APPEND Q17_COPYRIGHT ", MIT License")
  set(Q17_FILE_NAME "${file}")
  set(Q17_FILE_DESCRIPTION "${description}")
  set(Q17_FILE_TYPE ${filetype})
  set(Q17_IS_PROGRAM 0)
  if(filetype EQUAL 1)
    set(Q17_IS_PROGRAM 1)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
endfunction()
