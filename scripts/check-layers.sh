#!/usr/bin/env bash
# Checks that the game's folders stay in their layers: no rule folder (or anything
# below the scene) includes a header of the game scene, GameScene.h is included only
# by the scene and the start-up, and the game's libraries link without a circle.
#
#   scripts/check-layers.sh            # BUILD_DIR (default build) must be configured
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bad=0

upward=$(grep -rnE '#include "game/scene/' game/core game/data game/anim game/map game/floor game/combat \
  game/camp game/menu game/levels game/scenes || true)
if [[ -n "$upward" ]]; then
  echo "includes of the game scene from below it:"; echo "$upward"; bad=1
fi
outside=$(grep -rln '#include "game/scene/GameScene.h"' game | grep -vE '^game/(scene|startup)/' || true)
if [[ -n "$outside" ]]; then
  echo "GameScene.h included outside the scene and the start-up:"; echo "$outside"; bad=1
fi

# The libraries' own links, from CMake's graph of the targets.
dot=$(mktemp -d)
trap 'rm -rf "$dot"' EXIT
cmake --graphviz="$dot/g.dot" "$build" > /dev/null
python3 - "$dot/g.dot" <<'PY' || bad=1
import re, sys
names, edges = {}, {}
for line in open(sys.argv[1]):
    m = re.match(r'\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', line)
    if m:
        names[m.group(1)] = m.group(2)
        continue
    m = re.match(r'\s*"(node\d+)"\s*->\s*"(node\d+)"', line)
    if m:
        edges.setdefault(m.group(1), set()).add(m.group(2))
game = {n for n, label in names.items() if label.startswith("game_") and label != "game_all"}
state, stack = {}, []
def visit(n):
    state[n] = 1
    stack.append(n)
    for m in sorted(edges.get(n, ())):
        if m not in game:
            continue
        if state.get(m) == 1:
            cycle = stack[stack.index(m):] + [m]
            print("the game's libraries link in a circle: " + " -> ".join(names[c] for c in cycle))
            sys.exit(1)
        if m not in state:
            visit(m)
    stack.pop()
    state[n] = 2
for n in sorted(game):
    if n not in state:
        visit(n)
PY
(( bad )) && exit 1
echo "the game's folders keep their layers"
