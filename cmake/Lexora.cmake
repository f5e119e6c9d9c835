# Module helpers: one shared library per module folder, its tests in <folder>/tests.

set(LEXORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every file but the batch's own is "included", and GCC then warns of each file-local type
  # a class or coroutine frame holds.
  list(APPEND LEXORA_WARNINGS -Wno-subobject-linkage)
endif()
set(LEXORA_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang 14's function-type check emits relocations it cannot assemble for inline functions.
  list(APPEND LEXORA_SAN_FLAGS -fno-sanitize=function)
endif()
set(LEXORA_SAN_COMPILE_FLAGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC lets its heap double between collections on a machine with memory to spare: an instrumented
  # batch of the menu's tests then peaks above 6 GiB. Collecting at 40 % growth takes a quarter of that
  # off every compile for a tenth more compile time.
  list(APPEND LEXORA_SAN_COMPILE_FLAGS --param=ggc-min-expand=40)
endif()

# Every test runs with these. Mesa's software renderer starts a thread per core in each process that
# draws; the suite runs many such processes at once, where the threads only contend, and they are
# still alive when LeakSanitizer stops the world at exit, which now and then crashes its tracer.
set(LEXORA_TEST_ENVIRONMENT_MODIFICATION "LP_NUM_THREADS=set:0")

# Every CTest entry runs under TestHome.sh, with a home and XDG folders of its own under this folder.
set(LEXORA_TEST_HOME ${PROJECT_SOURCE_DIR}/cmake/TestHome.sh)
set(LEXORA_TEST_HOMES ${PROJECT_BINARY_DIR}/test-homes)

# lexora_test(NAME <name> COMMAND <program> [args...]): one CTest entry in folders of its own.
function(lexora_test)
  cmake_parse_arguments(T "" "NAME" "COMMAND" ${ARGN})
  list(POP_FRONT T_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${T_NAME} COMMAND /bin/sh ${LEXORA_TEST_HOME} ${LEXORA_TEST_HOMES}/${T_NAME} ${program} ${T_COMMAND})
endfunction()

# lexora_gtest(<target> [OWN_PROCESS <gtest filter>] [ENVIRONMENT <var=value>...]): the CTest entries
# of a GoogleTest program, made when CTest starts (cmake/GTestEntries.cmake): the processes that share
# its tests (cmake/TestShards.cmake says how many; 0: one for each test), and an entry for each test
# matching OWN_PROCESS.
include(${CMAKE_CURRENT_LIST_DIR}/TestShards.cmake)
function(lexora_gtest target)
  cmake_parse_arguments(T "" "OWN_PROCESS" "ENVIRONMENT" ${ARGN})
  set(T_SHARDS 1)
  if(DEFINED LEXORA_TEST_SHARDS_${target})
    set(T_SHARDS ${LEXORA_TEST_SHARDS_${target}})
  endif()
  set(args TARGET ${target} EXECUTABLE $<TARGET_FILE:${target}> SHARDS ${T_SHARDS} OWN_PROCESS "${T_OWN_PROCESS}"
    WORKING_DIR ${CMAKE_CURRENT_BINARY_DIR} HOMES ${LEXORA_TEST_HOMES} WRAPPER ${LEXORA_TEST_HOME}
    ENVIRONMENT ${T_ENVIRONMENT} ENVIRONMENT_MODIFICATION ${LEXORA_TEST_ENVIRONMENT_MODIFICATION})
  set(call "")
  foreach(arg IN LISTS args)
    string(APPEND call " [==[${arg}]==]")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
  file(GENERATE OUTPUT ${file} CONTENT
    "include([==[${PROJECT_SOURCE_DIR}/cmake/GTestEntries.cmake]==])\nlexora_gtest_entries(${call})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

function(lexora_apply_flags target)
  target_compile_options(${target} PRIVATE ${LEXORA_WARNINGS})
  if(LEXORA_SANITIZE)
    target_compile_options(${target} PRIVATE ${LEXORA_SAN_FLAGS} ${LEXORA_SAN_COMPILE_FLAGS})
    target_link_options(${target} PRIVATE ${LEXORA_SAN_FLAGS})
  endif()
endfunction()

# The test framework's headers are the heaviest part of every test file: parsed once, in one
# precompiled header that every test executable reuses (their compile flags are the same).
function(lexora_test_pch target)
  if(NOT TARGET lexora_test_pch)
    # An executable, so that the header is built for position-independent executables like the tests.
    file(WRITE ${CMAKE_BINARY_DIR}/lexora_test_pch.cpp "int main() { return 0; }\n")
    add_executable(lexora_test_pch ${CMAKE_BINARY_DIR}/lexora_test_pch.cpp)
    target_link_libraries(lexora_test_pch PRIVATE GTest::gtest GTest::gmock)
    lexora_apply_flags(lexora_test_pch)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(lexora_test_pch PRIVATE -Wno-subobject-linkage)
    endif()
    target_compile_definitions(lexora_test_pch PRIVATE LEXORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_precompile_headers(lexora_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM lexora_test_pch)
endfunction()

# Test files share most of their headers: compiled in batches of four, a test executable parses them
# and emits their inline code a few times instead of once per file. Names local to a test file must
# therefore not repeat in its siblings. The heaviest (cmake/HeavySources.cmake) compile alone.
include(${CMAKE_CURRENT_LIST_DIR}/HeavySources.cmake)
# lexora_compile_alone(<target> <paths...>): the target's sources named (relative to the project) keep
# out of its batches.
function(lexora_compile_alone target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST ARGN)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
function(lexora_batch_tests target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  lexora_compile_alone(${target} ${LEXORA_HEAVY_SOURCES})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every file but the batch's own counts as included, and GCC then warns of each test
    # fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A library's sources are compiled in small batches too: most of a file's compile time is the headers
# it shares with its neighbours. Names local to a source file must not repeat in its folder.
# Files whose local names do repeat a neighbour's are compiled alone: cmake/SoloSources.cmake lists them.
include(${CMAKE_CURRENT_LIST_DIR}/SoloSources.cmake)
function(lexora_batch_sources target)
  if(NOT LEXORA_BATCH_SOURCES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LEXORA_BATCH_SOURCES})
  lexora_compile_alone(${target} ${LEXORA_SOLO_SOURCES} ${LEXORA_HEAVY_SOURCES})
endfunction()

# lexora_module(NAME <target> [LAYER engine|architecture|framework|game] [RECURSIVE] [DEPS ...] [PRIVATE_DEPS ...]
#               [TEST_DEPS ...] [OWN_TEST_FLAGS])
# Sources: every *.cpp directly in the folder. Tests: every *.cpp in tests/, one executable <target>_tests.
# RECURSIVE (the game's folders): the sources of the subfolders too, and the tests of every tests/ below.
# OWN_TEST_FLAGS: the tests' dependencies add defines (SDL's _REENTRANT) the shared precompiled header
# was not built with, so these tests parse the test framework themselves.
function(lexora_module)
  cmake_parse_arguments(M "RECURSIVE;OWN_TEST_FLAGS" "NAME;LAYER" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXTRA_SOURCES" ${ARGN})
  if(M_RECURSIVE)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(srcs ${all})
    list(FILTER srcs EXCLUDE REGEX "/tests/")
    set(tsrcs ${all})
    list(FILTER tsrcs INCLUDE REGEX "/tests/[^/]*\\.cpp$")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  list(APPEND srcs ${M_EXTRA_SOURCES})
  if(srcs)
    add_library(${M_NAME} SHARED ${srcs})
    set(vis PUBLIC)
  else()
    add_library(${M_NAME} INTERFACE)
    set(vis INTERFACE)
  endif()
  target_include_directories(${M_NAME} ${vis} ${PROJECT_SOURCE_DIR})
  if(M_DEPS)
    target_link_libraries(${M_NAME} ${vis} ${M_DEPS})
  endif()
  if(M_PRIVATE_DEPS AND srcs)
    target_link_libraries(${M_NAME} PRIVATE ${M_PRIVATE_DEPS})
  endif()
  if(srcs)
    lexora_apply_flags(${M_NAME})
    target_link_options(${M_NAME} PRIVATE -Wl,--no-as-needed)
    lexora_batch_sources(${M_NAME})
  endif()
  if(M_LAYER)
    set_property(GLOBAL APPEND PROPERTY LEXORA_LAYER_${M_LAYER} ${M_NAME})
  endif()
  if(LEXORA_TESTS)
    if(tsrcs)
      add_executable(${M_NAME}_tests ${tsrcs})
      target_link_libraries(${M_NAME}_tests PRIVATE ${M_NAME} ${M_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      target_link_options(${M_NAME}_tests PRIVATE -Wl,--no-as-needed)
      lexora_apply_flags(${M_NAME}_tests)
      lexora_batch_tests(${M_NAME}_tests)
      target_compile_definitions(${M_NAME}_tests PRIVATE LEXORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      if(NOT M_OWN_TEST_FLAGS)
        lexora_test_pch(${M_NAME}_tests)
      endif()
      lexora_gtest(${M_NAME}_tests ENVIRONMENT LEXORA_DATA_DIR=${PROJECT_SOURCE_DIR}/data)
    endif()
  endif()
endfunction()

# One aggregate target per layer: engine, architecture, framework, game.
function(lexora_layer_targets)
  foreach(layer engine architecture framework game)
    get_property(mods GLOBAL PROPERTY LEXORA_LAYER_${layer})
    if(NOT TARGET ${layer})
      add_library(${layer} INTERFACE)
      if(mods)
        target_link_libraries(${layer} INTERFACE ${mods})
      endif()
    endif()
  endforeach()
endfunction()
