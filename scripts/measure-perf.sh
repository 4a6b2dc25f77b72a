#!/usr/bin/env bash
# Figures of the executable run headless, for a phone-class budget:
#   - start-up to the first frame (wall time of a one-frame run, median of 15);
#   - peak resident memory on a floor of the Dark, on SDL's dummy audio device;
#   - the worst frame entering floors and taking stairs is in bench/ (floor_bench).
# EXE=path/to/dungeoncamp picks another build's executable.
set -euo pipefail
cd "$(dirname "$0")/.."
EXE=${EXE:-build/dungeoncamp}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
docs=$(mktemp -d)
trap 'rm -rf "$docs"' EXIT
# One unmeasured run fills the documents folder: the measured ones are ordinary starts.
"$EXE" --headless --frames 1 --documents "$docs" --seed 7 >/dev/null 2>&1

times=()
for _ in $(seq 15); do
  start=$(date +%s%N)
  "$EXE" --headless --frames 1 --documents "$docs" --seed 7 >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 8p)
printf 'start-up to first frame (process start to exit): %d.%03d ms (median of 15)\n' $((median / 1000)) $((median % 1000))

for map in map_d1_1 map_d1_6; do
  /usr/bin/time -o "$docs/rss" -f '%M' "$EXE" --headless --frames 600 --documents "$docs" --seed 7 --map "$map" >/dev/null 2>&1
  rss=$(tail -1 "$docs/rss")
  printf 'peak resident memory, 600 frames on %s: %d.%d MB\n' "$map" $((rss / 1024)) $(( (rss % 1024) * 10 / 1024 ))
done
