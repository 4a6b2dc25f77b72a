#!/usr/bin/env bash
# The browser test: builds the browser version (libraries from the cache once built),
# serves it on 127.0.0.1, and drives Debian's headless chromium through it
# (tests/web/browser-test.mjs). Screenshots and figures land in build-web/test/.
# WEB_PACING_SECONDS sets the length of the timed play (default 60). Run cold (no
# libraries in DC_WEB_CACHE, no ccache) it takes about half an hour, most of it
# SDL2's configure checks and the game's own compile; with the libraries cached,
# the build and about two and a half minutes of Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}
./scripts/web.sh

# puppeteer-core only (no browser download), at the version the lock file pins.
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

out=$WEB_BUILD_DIR/test
rm -rf "$out"
mkdir -p "$out"
DC_SERVE_QUIET=1 python3 web/serve.py "$WEB_BUILD_DIR/dist" --bind 127.0.0.1 --port 0 >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$out/server.log" || true)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$out/server.log"; exit 1; }
node tests/web/browser-test.mjs "$url" "$out" --pacing-seconds "${WEB_PACING_SECONDS:-60}"
