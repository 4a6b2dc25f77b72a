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

# dc_test(<name> <dir> [RESOURCES] [GAME] [SHUFFLE_SHARDS n] [SHUFFLE_SKIP filter] [DEPS ...]):
# one GoogleTest executable of every .cpp under <dir>; RESOURCES makes it wait for
# the generated art and sound; GAME resets the game's state before each test as
# well as the engine's. The shuffled run of a long binary may be split into n
# processes, and leave out (a gtest filter) tests that only drive the built game
# from outside and so share nothing with the tests beside them.
function(dc_test name dir)
  cmake_parse_arguments(ARG "RESOURCES;GAME" "SHUFFLE_SHARDS;SHUFFLE_SKIP" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(ARG_GAME)
    set(test_main dc_game_test_main dc_game_test_support)
  else()
    set(test_main dc_engine_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${test_main} ${ARG_DEPS} dc_test_support GTest::gtest GTest::gmock)
  if(ARG_RESOURCES)
    add_dependencies(${name} resources)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
  # The whole binary once more, shuffled and twice over: a test that leans on what
  # another left behind fails here (the seed is printed). `ctest -LE shuffled` skips it.
  if(NOT ARG_SHUFFLE_SHARDS)
    set(ARG_SHUFFLE_SHARDS 1)
  endif()
  set(skip)
  if(ARG_SHUFFLE_SKIP)
    set(skip "--gtest_filter=-${ARG_SHUFFLE_SKIP}")
  endif()
  math(EXPR last "${ARG_SHUFFLE_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(t ${name}.shuffled)
    if(ARG_SHUFFLE_SHARDS GREATER 1)
      set(t ${name}.shuffled.${shard})
    endif()
    add_test(NAME ${t} COMMAND ${name} --gtest_shuffle --gtest_repeat=2 --gtest_brief=1 ${skip}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${t} PROPERTIES LABELS shuffled ENVIRONMENT
      "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${ARG_SHUFFLE_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
