#!/usr/bin/env bash
# Runs every benchmark program once, briefly, so one that crashes or reports an
# error fails the build. The figures are not the point here: each program's own
# comment says how to measure properly.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Headless: no window, and a device that plays nothing but mixes as a real one does.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
failed=0
for exe in "$BUILD_DIR"/bench/*_bench; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  out=$(mktemp)
  only=()
  # The 512 x 512 cases take minutes by themselves: the small map runs the same code.
  case "$name" in editor_bench | map_decode_bench) only=("--benchmark_filter=/(side:)?64(/|$)") ;; esac
  if ! "$exe" --benchmark_min_time=0.001 "${only[@]}" >"$out" 2>&1 || grep -q "ERROR OCCURRED" "$out"; then
    echo "bench: $name failed"
    tail -20 "$out"
    failed=1
  else
    echo "bench: $name ran"
  fi
  rm -f "$out"
done
exit $failed
