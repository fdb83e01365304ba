# With VANTREL_UNITY, each area library and test program compiles its sources in groups, one
# translation unit a group, so the common headers are parsed once a group rather than once a source.
# Two sources that define the same file-local name must not share a group: cmake/unity_groups.py reads
# the sources and groups them so, at the end of configuring (vantrel_assign_unity_groups).
function(vantrel_unity_group target)
  list(JOIN ARGN "|" joined)
  set_property(GLOBAL APPEND PROPERTY VANTREL_UNITY_TARGETS "${target}\t${joined}")
endfunction()

function(vantrel_assign_unity_groups batch_size)
  get_property(targets GLOBAL PROPERTY VANTREL_UNITY_TARGETS)
  if(NOT VANTREL_UNITY OR NOT targets)
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_FOUND)
    message(STATUS "No Python 3: each source compiles on its own")
    return()
  endif()
  list(JOIN targets "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/unity-targets.txt "${text}\n")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py ${CMAKE_BINARY_DIR}/unity-targets.txt
            ${batch_size}
    OUTPUT_VARIABLE assignment RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake/unity_groups.py failed: configure with -DVANTREL_UNITY=OFF to build without groups")
  endif()
  string(REPLACE "\n" ";" lines "${assignment}")
  set(grouped)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^\t]+)\t([^\t]+)\t([0-9]+)$")
      set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${CMAKE_MATCH_1}
        PROPERTIES UNITY_GROUP "${CMAKE_MATCH_1}_${CMAKE_MATCH_3}")
      list(APPEND grouped ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES grouped)
  set_target_properties(${grouped} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes a source included into a group for a header, and warns of every class in an unnamed
  # namespace that a class of external linkage derives from (each test fixture's test).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(target IN LISTS grouped)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endforeach()
  endif()
endfunction()

# One static library per area: every .cpp directly in the listed folders.
# An area with no sources yet is skipped, so areas can be filled one at a time.
function(vantrel_area name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  # Simulations are installed by the program, the tests and the benchmarks; no area may link one, so
  # that a real platform's implementation could be linked in its place.
  if(NOT name MATCHES "^platform_")
    foreach(dep IN LISTS A_DEPS)
      if(dep MATCHES "_sim$")
        message(FATAL_ERROR "vantrel_${name} links the simulation ${dep}: only app/, tests and benchmarks may")
      endif()
    endforeach()
  endif()
  add_library(vantrel_${name} STATIC ${sources})
  vantrel_unity_group(vantrel_${name} ${sources})
  target_include_directories(vantrel_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  foreach(dep IN LISTS A_DEPS)
    if(TARGET ${dep} OR dep MATCHES "::")
      target_link_libraries(vantrel_${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# Tests one CTest runs in one process. A sanitized test program takes about half a second to start, so
# starting it once per test would cost more than many of the tests themselves.
set(VANTREL_TESTS_PER_SHARD 25 CACHE STRING "GoogleTest tests per CTest shard")

# One GoogleTest executable per area: every .cpp in tests/<dir>. CTest runs it as shards named
# <area>.<index>, labelled with the area, each running every n-th test (GoogleTest's own sharding).
# LARGE takes GoogleTest filter patterns of the tests whose input is large only to exercise scale: they
# leave the shards and run together as <area>.large, labelled "large", which the sanitized pass skips.
function(vantrel_tests name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS;LARGE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  vantrel_unity_group(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  foreach(lib IN LISTS A_LIBS)
    if(TARGET ${lib})
      target_link_libraries(test_${name} PRIVATE ${lib})
    endif()
  endforeach()
  target_sources(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(test_${name} PRIVATE vantrel_platform_sim GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE VANTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")

  # The shard count follows the number of tests written, read from the sources at configure time
  # (CONFIGURE_DEPENDS above reconfigures when a file comes or goes, not when a test is added).
  set(count 0)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} defined REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH defined n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  math(EXPR shards "(${count} + ${VANTREL_TESTS_PER_SHARD} - 1) / ${VANTREL_TESTS_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()

  set(filter "*")
  if(A_LARGE)
    list(JOIN A_LARGE ":" large)
    set(filter "*-${large}")
    add_test(NAME ${name}.large COMMAND test_${name} --gtest_filter=${large} --gtest_brief=1)
    # A pattern that no longer names a test would quietly drop it from both passes.
    set_tests_properties(${name}.large PROPERTIES LABELS "${name};large"
      FAIL_REGULAR_EXPRESSION "\\] 0 tests from")
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}.${index} COMMAND test_${name} --gtest_filter=${filter} --gtest_brief=1)
    set_tests_properties(${name}.${index} PROPERTIES LABELS ${name}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# One Google Benchmark program per area, bench_<name>: every .cpp in bench/<name> with one benchmark_main,
# linked with the area libraries listed (the ones the tests and the program build anyway) and the
# simulations. Its sources compile in unity groups as a test program's do.
function(vantrel_bench name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${name}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "bench/${name} holds no benchmark source")
  endif()
  add_executable(bench_${name} ${sources})
  vantrel_unity_group(bench_${name} ${sources})
  # The tests' fixtures and generators ("support/SyntheticBoard.h", "geometry/CopperLayers.h") and the
  # benchmarks' own shared helpers ("support/PlacedAssembly.h", in bench/support).
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
  foreach(lib IN LISTS A_LIBS)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "bench_${name} links ${lib}, which is no target")
    endif()
    target_link_libraries(bench_${name} PRIVATE ${lib})
  endforeach()
  target_link_libraries(bench_${name} PRIVATE vantrel_platform_sim benchmark::benchmark benchmark::benchmark_main)
  vantrel_link_fast_allocator(bench_${name})
endfunction()

# The fast allocator, with its settings, for an executable that runs whole boards, when the build has one.
function(vantrel_link_fast_allocator target)
  if(TARGET vantrel_fast_allocator)
    target_link_libraries(${target} PRIVATE vantrel_fast_allocator)
  endif()
endfunction()

# Refuses, at configure time, an area library that reaches a simulation through any of its links.
function(vantrel_check_no_simulation_links)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/src PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(target MATCHES "^vantrel_platform_" OR NOT target MATCHES "^vantrel_")
      continue()
    endif()
    set(pending ${target})
    set(seen)
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen OR NOT TARGET ${current})
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "_sim$")
        message(FATAL_ERROR "${target} links the simulation ${current}: only app/, tests and benchmarks may")
      endif()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endwhile()
  endforeach()
endfunction()
