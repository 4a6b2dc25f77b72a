#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
# freetype, Box2D, and nlohmann-json's headers) with emcc, from Debian's own source packages of the very versions the
# desktop build links against, and prints the folder they were installed into.
#
#   prefix=$(web/build-libs.sh)      # first run: ~15 min, most of it SDL2's configure checks; then instant
#
# The sources come through apt-get with a private configuration (web/apt/sources.list,
# lists and cache under the cache folder), so the machine's own apt setup is never read
# for sources nor changed. Everything lands in ~/.cache/dungeoncamp-web/<versions>/; a
# folder with a "done" stamp is reused as it is, so a change of any version (Debian's
# or emscripten's) builds afresh beside the old one. Each library installed leaves a
# stamp of its own, so a run that was stopped goes on from the next library.
#
# Emscripten's ports fetch from the network and are never used: every option below that
# picks a decoder picks one built into the library's own sources (stb_image for PNG,
# dr_mp3 and dr_wav for the sounds), so no libpng, libmpg123 or libvorbis is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${WEB_JOBS:-$(nproc)}

# Debian source package -> the -dev package whose installed version we must match.
packages=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev box2d:libbox2d-dev nlohmann-json3:nlohmann-json3-dev)

declare -A version
key="emscripten-$(emcc -dumpversion)"
for p in "${packages[@]}"; do
  src=${p%%:*} dev=${p#*:}
  version[$src]=$(dpkg-query -W -f='${source:Version}' "$dev")
  key+="_${src}-${version[$src]}"
done
root=${DC_WEB_CACHE:-$HOME/.cache/dungeoncamp-web}/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web libs: $*" >&2; }
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/stamps" "$prefix"
rm -rf "$root/src" "$root/build"
mkdir -p "$root/src" "$root/build"

apt_opts=(-q -o Dir::Etc::SourceList="$here/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$root/apt/lists" -o Dir::Cache="$root/apt/cache" -o APT::Sandbox::User=root)
listed=0
lists() {
  [ $listed -eq 1 ] && return 0
  log "fetching Debian's source lists"
  apt-get "${apt_opts[@]}" update >&2
  listed=1
}
# The source package, unpacked with Debian's patches applied (by dpkg-source).
fetch() {
  local src=$1
  log "fetching $src ${version[$src]}"
  (cd "$root/src" && apt-get "${apt_opts[@]}" source "$src=${version[$src]}" >&2)
  find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$src-[0-9]*" | head -1
}

# Every library installs into one prefix, and finds the ones before it there.
cmake_lib() {
  local name=$1 src=$2
  shift 2
  [ -f "$root/stamps/$name" ] && return 0
  local dir
  lists
  dir=$(fetch "$src")
  log "building $name"
  emcmake cmake -S "$dir" -B "$root/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >&2
  cmake --build "$root/build/$name" -j "$jobs" >&2
  cmake --install "$root/build/$name" >&2
  touch "$root/stamps/$name"
}

cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# The sources and objects are not needed once installed.
rm -rf "$root/src" "$root/build"
touch "$root/done"
log "installed into $prefix"
echo "$prefix"
