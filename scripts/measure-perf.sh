#!/usr/bin/env bash
# Figures of the executable run headless, for a phone-class budget:
#   - start-up to the first frame: a one-frame run from process start to exit
#     (wall and processor time, median of 15), and the parts of it: the process
#     with its libraries loaded and gone again ("--help"), and the game's own
#     start to its first frame drawn, in the process (bench/first_frame_bench);
#     the rest of a one-frame run is the exit, the audio device's close above all
#     (SDL lets the last two buffers play out);
#   - peak resident memory on a floor of the Dark, on SDL's dummy audio device;
#   - the worst frame of a stairs change is in bench/ (stairs_bench).
# On a shared machine the wall times grow with its load: say the load beside them.
# EXE=path/to/dungeoncamp picks another build's executable.
set -euo pipefail
cd "$(dirname "$0")/.."
EXE=${EXE:-build/dungeoncamp}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
docs=$(mktemp -d)
trap 'rm -rf "$docs"' EXIT
# One unmeasured run fills the documents folder: the measured ones are ordinary starts.
"$EXE" --headless --frames 1 --documents "$docs" --seed 7 >/dev/null 2>&1

# The median of 15 runs of the command: wall, and user + system time, in microseconds.
median_run() {
  read -r wall cpu < <(python3 - "$@" <<'PY'
import resource, statistics, subprocess, sys, time
walls, cpus = [], []
for _ in range(15):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    walls.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpus.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
print(int(statistics.median(walls) * 1e6), int(statistics.median(cpus) * 1e6))
PY
)
}
ms() { printf '%d.%03d ms' $(($1 / 1000)) $(($1 % 1000)); }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
median_run "$EXE" --headless --frames 1 --documents "$docs" --seed 7
echo "one-frame run, process start to exit: $(ms "$wall") wall, $(ms "$cpu") processor (median of 15)"
median_run "$EXE" --help
echo "  of it the process alone, libraries loaded and unloaded (--help): $(ms "$wall") wall, $(ms "$cpu") processor"
first=${BUILD_DIR:-build}/bench/first_frame_bench
if [ -x "$first" ]; then
  "$first" 2>/dev/null | awk '/BM_StartToFirstFrame/ { print "  of it the game'"'"'s start to its first frame, in the process: " $2 " " $3 " wall" }'
fi

for map in map_d1_1 map_d1_6; do
  /usr/bin/time -o "$docs/rss" -f '%M' "$EXE" --headless --frames 600 --documents "$docs" --seed 7 --map "$map" >/dev/null 2>&1
  rss=$(tail -1 "$docs/rss")
  printf 'peak resident memory, 600 frames on %s: %d.%d MB\n' "$map" $((rss / 1024)) $(( (rss % 1024) * 10 / 1024 ))
done
