#!/usr/bin/env bash
# Builds the game for a phone's browser into build-web/dist/ (index.html, the .js, the
# .wasm and the packed resources, each with a gzip copy), and with --serve [PORT] serves
# that folder on every address (default port 8080) so a phone on the same network
# can open it.
#
#   ./scripts/web.sh                 # build
#   ./scripts/web.sh --serve 8080    # build, then serve
#
# The libraries are built once from Debian's sources (web/build-libs.sh, cached under
# ~/.cache/dungeoncamp-web/); the resources are the desktop build's (build/resources).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0 port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    *) echo "usage: $0 [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup.sh
web/setup-web.sh

# Debian's emscripten runs its optimiser under node, which finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${WEB_JOBS:-$(nproc)}
BUILD_DIR=${BUILD_DIR:-build}
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}

# The art, sound, fonts and maps come from the desktop build's generators.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "${launcher[@]}" >/dev/null
cmake --build "$BUILD_DIR" --target resources -j "$jobs"

prefix=$(web/build-libs.sh)

emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$WEB_BUILD_DIR" --target dungeoncamp -j "$jobs"

dist=$WEB_BUILD_DIR/dist
mkdir -p "$dist"
cp web/index.html web/page.js "$WEB_BUILD_DIR/dungeoncamp.js" "$WEB_BUILD_DIR/dungeoncamp.wasm" "$dist/"
# Packed again only when a resource changed since the last packing; the sound effects
# travel as ADPCM WAV (web/pack_sounds.py).
if [ ! -f "$dist/resources.data" ] || [ -n "$(find "$BUILD_DIR/resources" -newer "$dist/resources.data" -print -quit)" ]; then
  python3 web/pack_sounds.py "$BUILD_DIR/resources" "$WEB_BUILD_DIR/resources"
  python3 /usr/share/emscripten/tools/file_packager.py "$dist/resources.data" \
    --preload "$WEB_BUILD_DIR/resources@/resources" --js-output="$dist/resources.js" >/dev/null
fi
for f in "$dist"/*; do
  case $f in *.gz) continue ;; esac
  if [ ! -f "$f.gz" ] || [ "$f" -nt "$f.gz" ]; then gzip -6 -n -k -f "$f"; fi
done
echo "web: built $dist ($(du -shc "$dist"/*.gz | tail -1 | cut -f1) compressed)"

if [ $serve -eq 1 ]; then
  exec python3 web/serve.py "$dist" --port "$port"
fi
