#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
exec "${BUILD_DIR:-build}/dungeoncamp" "$@"
