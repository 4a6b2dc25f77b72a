# Before the browser build looks for its libraries (built by web/build-libs.sh).
# SDL2_image reads PNG with its own stb decoder there, yet its installed package file
# still asks for libpng whenever PNG is on; an empty stand-in answers that request.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
