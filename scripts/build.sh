#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
# The default is an optimised build without debug information (small and quick to link);
# BUILD_TYPE=RelWithDebInfo BUILD_DIR=build-debug ./scripts/build.sh gives full debug info.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "${launcher[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
