#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then runs the fuzzers for a few seconds each. Ends with what each step took.
set -euo pipefail
cd "$(dirname "$0")"

# The time of each step, printed at the end (docs/testing.md, "Build times").
steps=()
mark=$(date +%s)
step_done() {
  local now
  now=$(date +%s)
  steps+=("$1 $((now - mark)) s")
  mark=$now
}
begin=$mark

./scripts/install-deps.sh
step_done "set-up"

build=build/test
mkdir -p build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLYR_SANITIZE=ON -DLYR_WERROR=ON >/dev/null

# The real lexicon and the two voices, once (their tests, labelled realdata
# and voicedata, skip without them), beside the test build: their release
# build shares the cores, and much of the rest is programs that use one.
data_start=$(date +%s)
(
  ./scripts/build-lexicon.sh
  ./scripts/build-voices.sh
  echo "data set-up time (s): $(($(date +%s) - data_start))"
) >build/data-setup.log 2>&1 &
data=$!
cmake --build "$build"
step_done "build"
data_status=0
wait "$data" || data_status=$?
cat build/data-setup.log
if [ "$data_status" -ne 0 ]; then
  echo "The data set-up failed (build/data-setup.log)." >&2
  exit "$data_status"
fi
step_done "data (after the build; it ran beside it: $(sed -n 's/^data set-up time (s): //p' build/data-setup.log) s in all)"

jobs=$(nproc 2>/dev/null || echo 2)
# intercept_tls_get_addr=0: see scripts/xvfb-test.sh (the leak check's
# tracer and dynamic TLS blocks of libraries loaded at run time).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The libFuzzer targets first, a few seconds each and one a core (skipped
# without clang), so that ctest's summary is what the run ends with.
fuzz=0
./scripts/run-fuzzers.sh --jobs "$jobs" 2>&1 | tee build/fuzz-summary.log || fuzz=${PIPESTATUS[0]}
step_done "fuzz"

tests=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || tests=$?
step_done "tests"
# The data set-up's times, where the end of the output shows them.
grep -h 'set-up time' build/data-setup.log || true
printf 'Steps: %s; in all %d s.\n' "$(IFS=';'; echo "${steps[*]}" | sed 's/;/, /g')" "$(($(date +%s) - begin))"
if [ "$fuzz" -ne 0 ]; then
  # Again at the end, where a short tail of the output still shows it.
  grep -A 40 'FAILED' build/fuzz-summary.log | tail -n 60 >&2 || true
  echo "A fuzz target failed (see above)." >&2
  exit "$fuzz"
fi
exit "$tests"
