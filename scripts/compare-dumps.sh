#!/usr/bin/env bash
# Plays a fixed set of runs of the built game (tower floors, a boss floor, the camp
# and its services; fixed seeds, date and touches) and keeps their --dump files, so a
# change that should not change what the game does can be checked against the game
# before it:
#
#   scripts/compare-dumps.sh record /tmp/golden     # with the game before the change
#   ... change, rebuild ...
#   scripts/compare-dumps.sh check /tmp/golden      # plays the same runs, diffs each dump
#
# BUILD_DIR (default build) picks the game; DC_BIN overrides the executable itself.
# Exits 1 when a dump differs or a run fails, naming them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
out=${2:-}
if [[ ( "$mode" != record && "$mode" != check ) || -z "$out" ]]; then
  echo "usage: $0 record|check DIR" >&2
  exit 2
fi
build=${BUILD_DIR:-build}
bin=${DC_BIN:-$build/dungeoncamp}
[[ -x "$bin" ]] || { echo "no game at $bin" >&2; exit 2; }
bin=$(realpath "$bin")

# Touch-script helpers, as a player presses: each appends lines and moves the frame on.
# The d-pad's arrows and the Attack button of the locked pad; the free corner that
# moves the dialogue box on.
RIGHT="115 220"; LEFT="25 220"; UP="60 165"; DOWN="60 270"; ATTACK="387 262"; FREE="470 312"
frame=60
script=""
emit() { script+="$1 $2 $3 $4 $5"$'\n'; }
tap() { local x=$1 y=$2 after=${3:-10}; emit "$frame" began 2 "$x" "$y"; emit "$frame" ended 2 "$x" "$y"; frame=$((frame + after)); }
hold() { local x=$1 y=$2 n=$3; emit "$frame" began 1 "$x" "$y"; emit $((frame + n)) ended 1 "$x" "$y"; frame=$((frame + n + 10)); }
readlines() { local i; for ((i = 0; i < 2 * ${1:-1}; i++)); do tap $FREE 5; done; frame=$((frame + 5)); }
wait_() { frame=$((frame + $1)); }
swings() { local i; for ((i = 0; i < $1; i++)); do tap $ATTACK 25; done; }
start() { frame=60; script=""; }

# Each run: a name, the game's options, then the frames dumped. The touches are in
# $script when the run is declared.
runs=()
# A run may start from saves: "saved" is what a first start of one frame writes,
# with the camp's story scenes seen (the hero is free to walk), "rich" that with
# 5000 gold and two potions (the camp's services have something to sell and buy).
declare -A opts touches dumps setup
run() {
  local name=$1 args=$2 at=$3
  runs+=("$name"); opts[$name]=$args; touches[$name]=$script; dumps[$name]=$at; setup[$name]=${4:-fresh}
}

start; run camp_idle "--map map_camp --seed 5" "1 60 300 900"
start; hold $RIGHT 110; tap $ATTACK 20; readlines; tap 59 162 30; tap 200 48 30; tap 59 194 30; tap 59 226 30; tap 59 290; readlines
run camp_merchant "--map map_camp --seed 5" "120 200 260 330 $frame $((frame + 60))" rich
start; hold $RIGHT 60; hold $UP 100; tap $ATTACK 20; readlines 27; tap $ATTACK 20; tap 85 146 20; tap 85 146 20; tap 160 190 120
run camp_enchanter "--map map_camp --seed 5" "240 300 $((frame - 130)) $((frame - 60)) $frame $((frame + 120))" rich
start; hold $UP 90; wait_ 20; tap 240 251 120
run camp_dungeon_board "--map map_camp --seed 5" "120 170 $frame $((frame + 120))" saved
start; hold $LEFT 80; hold $DOWN 60; tap $ATTACK 20; readlines 3; hold $RIGHT 200; tap $ATTACK 20; readlines 3
run camp_walkabout "--map map_camp --seed 9" "150 300 450 $frame" saved
start; swings 6; hold $RIGHT 60; swings 6; hold $UP 60; swings 6; hold $LEFT 90; swings 6; hold $DOWN 60; swings 6
run tower_a1_2 "--map map_a1_2 --seed 5" "60 300 600 $frame $((frame + 300))"
start; hold $RIGHT 120; swings 8; hold $DOWN 120; swings 8; hold $LEFT 120; swings 8
run tower_a1_3 "--map map_a1_3 --floor 3 --seed 11" "60 400 $frame $((frame + 300))"
start; hold $UP 90; swings 10; hold $LEFT 90; swings 10
run tower_a2_4 "--map map_a2_4 --floor 4 --seed 7" "60 300 $frame $((frame + 400))"
start; hold $DOWN 90; swings 10; hold $RIGHT 90; swings 10
run tower_a3_2 "--map map_a3_2 --floor 2 --seed 13" "60 300 $frame $((frame + 400))"
start; wait_ 300; for i in $(seq 40); do tap 240 160 8; done; swings 30; hold $UP 60; swings 20
run boss_floor1 "--map map_floor1_5 --seed 3" "300 600 960 1200 $frame"
start; swings 10; hold $RIGHT 90; swings 10
run dark_d1_1 "--map map_d1_1 --seed 4" "60 300 $frame"
start; swings 10; hold $UP 90; swings 10
run item_world "--map map_item_1 --seed 8" "60 300 $frame"
start; swings 10; hold $LEFT 90; swings 10
run bounty_q_1 "--map map_q_1 --seed 6" "60 300 $frame"

dest=$out
if [[ "$mode" == check ]]; then
  [[ -d "$out" ]] || { echo "no recorded dumps in $out" >&2; exit 2; }
  dest=$(mktemp -d)
  trap 'rm -rf "$dest"' EXIT
fi
mkdir -p "$dest"

# One run into $dest/NAME: its touches, its documents and its dumps. The documents
# folder has the same path in both modes, so nothing that names it can differ.
play() {
  local name=$1 dir=$dest/$1 docs=/tmp/dc-compare-docs-$(id -u)/$1
  rm -rf "$dir" "$docs"; mkdir -p "$dir" "$docs"
  printf '%s' "${touches[$name]}" > "$dir/touches.txt"
  local env=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
  if [[ ${setup[$name]} != fresh ]]; then
    "${env[@]}" "$bin" --headless --documents "$docs" --date 2026-03-10T12:00:00 --frames 1 > "$dir/setup.txt" 2>&1
    python3 - "$docs" "${setup[$name]}" content/items.json <<'PY'
import json, pathlib, re, sys
docs, kind = pathlib.Path(sys.argv[1]), sys.argv[2]
settings = docs / "defaults"
text = settings.read_text()
for key in ("Tutorial", "Intro Self", "Intro Seen"):
    text = re.sub("^" + key + "=.*$", key + "=true", text, flags=re.M)
settings.write_text(text)
player = docs / "PlayerData.json"
p = json.loads(player.read_text())
p["CompassUnlocked"] = True
if kind == "rich":
    p["Gold"] = 5000
    p["EnchanterIntro"] = True
    potion = [i for i in json.loads(pathlib.Path(sys.argv[3]).read_text()) if i.get("Name") == "Potion"]
    p["Inventory"] = [dict(potion[0], Amount=2, Saved="true")] if potion else []
player.write_text(json.dumps(p))
PY
  fi
  local args=() last=0 f
  for f in ${dumps[$name]}; do args+=(--dump "$f:$dir/$f.json"); (( f > last )) && last=$f; done
  # shellcheck disable=SC2086
  if ! "${env[@]}" "$bin" --headless --documents "$docs" \
      --date 2026-03-10T12:00:00 ${opts[$name]} --frames $((last + 1)) --input "$dir/touches.txt" \
      "${args[@]}" > "$dir/log.txt" 2>&1; then
    echo "run $name failed (see $dir/log.txt)" >&2
    return 1
  fi
}
failed=0
pids=()
for name in "${runs[@]}"; do
  play "$name" & pids+=($!)
  if (( ${#pids[@]} >= 4 )); then wait "${pids[0]}" || failed=1; pids=("${pids[@]:1}"); fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done

if [[ "$mode" == record ]]; then
  echo "recorded ${#runs[@]} runs in $out"
  exit $failed
fi
differ=0
for name in "${runs[@]}"; do
  for f in ${dumps[$name]}; do
    if ! cmp -s "$out/$name/$f.json" "$dest/$name/$f.json"; then
      echo "differs: $name frame $f" >&2
      diff <(python3 -m json.tool "$out/$name/$f.json" 2>/dev/null) \
           <(python3 -m json.tool "$dest/$name/$f.json" 2>/dev/null) | head -20 >&2 || true
      differ=1
    fi
  done
done
(( failed || differ )) && exit 1
echo "all ${#runs[@]} runs give the same dumps"
