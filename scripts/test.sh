#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: each one on its own,
# then every test binary whole, shuffled and repeated (the "*.shuffled" entries);
# the game's layers; every benchmark once, briefly; the browser build in Chromium;
# and every test again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
./scripts/check-layers.sh
./scripts/test-bench.sh
./scripts/test-web.sh
./scripts/test-sanitizers.sh
