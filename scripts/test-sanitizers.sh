#!/usr/bin/env bash
# Builds the game and its tests a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-asan/, or $ASAN_BUILD_DIR) and runs every
# test there once. Any report fails the step: in a test binary, in the game the
# executable tests launch, or in a build tool that runs during the build.
#
# The "*.shuffled" entries are left out: they catch state one test leaves to the
# next, which the plain build's run already checks, and would double the time.
# The tests that launch the game hundreds of times run fewer launches here
# (DC_FUZZ_SCALE): a sanitized start costs several times a plain one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
flags="-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer"

# Every report lands in a file of its own as well as on stderr, so one from a
# launched game fails the step even where its test did not look at its output.
reports="$PWD/$BUILD_DIR/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"

# A game under the sanitizers starts a few times slower: the tests' hang limits
# stretch by this much.
export DC_TIME_LIMIT_SCALE=${DC_TIME_LIMIT_SCALE:-5}

start=$(date +%s)
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Sanitize "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS_SANITIZE="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
  -DDC_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
built=$(date +%s)

status=0
DC_FUZZ_SCALE=${DC_FUZZ_SCALE:-0.2} ctest --test-dir "$BUILD_DIR" -LE shuffled -E '^LetterboxWindow\.' -j "$JOBS" \
  --output-on-failure || status=$?
# A real window loads the X and D-Bus client libraries, whose own allocations outlive
# the process: leaks are not looked for there, every other report still is.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --test-dir "$BUILD_DIR" -R '^LetterboxWindow\.' \
  --output-on-failure || status=$?
done_at=$(date +%s)
echo "sanitizers: build $((built - start)) s, tests $((done_at - built)) s"

if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizers: reports found:"
  for f in "$reports"/*; do
    echo "== $f"
    head -n 60 "$f"
  done
  exit 1
fi
exit "$status"
