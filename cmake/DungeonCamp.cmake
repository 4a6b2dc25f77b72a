# Small helpers so each folder's CMakeLists.txt stays a few lines long.

# dc_library(<target> <dir> [EXCLUDE <subdir>...] [DEPS ...]): a static library of every
# .cpp under <dir>, less those under the EXCLUDE folders (libraries of their own).
function(dc_library target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${x}/")
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# dc_test(<name> <dir> [RESOURCES] [DEPS ...]): one GoogleTest executable of every .cpp
# under <dir>; RESOURCES makes it wait for the generated art and sound.
function(dc_test name dir)
  cmake_parse_arguments(ARG "RESOURCES" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dc_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_RESOURCES)
    add_dependencies(${name} resources)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
