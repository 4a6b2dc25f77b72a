#!/usr/bin/env bash
# Installs the Debian packages the browser build and its test need: Debian's
# emscripten (3.1.6, with clang-14), dpkg-dev (apt-get source unpacks with it) and
# chromium for the browser test. Packages already present are skipped.
set -euo pipefail
PACKAGES=(emscripten dpkg-dev python3 gzip chromium)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web setup: installing ${missing[*]}"
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
