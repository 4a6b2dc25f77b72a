# The browser build (emcmake cmake, see scripts/web.sh): the engine and the game as
# for the desktop, linked into dungeoncamp.js + dungeoncamp.wasm. The resources are
# not generated here: the page loads a desktop build's, packed by scripts/web.sh and
# found in the browser's file system under /resources.
set(DC_RESOURCE_DIR /resources)
add_custom_target(resources)

# The game catches the JSON library's exceptions; the browser's libc++ has them only
# when asked (emscripten's own exception support: no port, no download).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The libraries are static here; the engine names them as the desktop's shared ones.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

add_subdirectory(engine)
add_subdirectory(game)

# emcc runs every compile through Python and the JSON library's header is heavy:
# each library parses the common headers once (game_data has no JSON).
foreach(t engine_core engine_physics engine_sprite engine_widgets engine_audio game_core game_anim
    game_map game_scene game_combat game_levels game_menu game_camp game_scenes game_editor game_startup)
  get_target_property(type ${t} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_precompile_headers(${t} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map>
      <optional> <algorithm>)
  endif()
endforeach()

set_target_properties(dungeoncamp PROPERTIES SUFFIX .js)
target_link_options(dungeoncamp PRIVATE
  -lidbfs.js
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  # The packed resources (resources.js, made by file_packager) fill the file system
  # through these before the game starts.
  -sEXPORTED_RUNTIME_METHODS=[FS,FS_createPath,FS_createDataFile,addRunDependency,removeRunDependency])
set_property(TARGET dungeoncamp APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pre.js)
