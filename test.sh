#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then runs the fuzzers for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLYR_SANITIZE=ON -DLYR_WERROR=ON >/dev/null
cmake --build "$build"

# The real lexicon, once (its tests, labelled realdata, skip without it).
mkdir -p build
./scripts/build-lexicon.sh | tee build/data-setup.log
# The two voices, once (their tests, labelled voicedata, skip without the databases).
./scripts/build-voices.sh | tee -a build/data-setup.log

jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The libFuzzer targets first, a few seconds each (skipped without clang),
# so that ctest's summary is what the run ends with.
fuzz=0
./scripts/run-fuzzers.sh 2>&1 | tee build/fuzz-summary.log || fuzz=${PIPESTATUS[0]}

ctest --test-dir "$build" --output-on-failure -j "$jobs"
# The data set-up's times, where the end of the output shows them.
grep -h 'set-up time' build/data-setup.log || true
if [ "$fuzz" -ne 0 ]; then
  # Again at the end, where a short tail of the output still shows it.
  grep -A 40 'FAILED' build/fuzz-summary.log | tail -n 60 >&2 || true
  echo "A fuzz target failed (see above)." >&2
  exit "$fuzz"
fi
