#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz and runs each for
# a few seconds, one after the other, on a working corpus grown from its seed
# corpus. Skips with a message when clang or libFuzzer is missing.
#
#   LYR_FUZZ_SECONDS   time per target (default 5)
#   LYR_FUZZ_ONLY      run only the target of this name
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${LYR_FUZZ_SECONDS:-5}
build=build/fuzz

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "Fuzzing skipped: clang is not installed."
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
  >/dev/null 2>&1; then
  echo "Fuzzing skipped: clang has no libFuzzer runtime (Debian package libclang-rt-dev)."
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLYR_FUZZ=ON -DLYR_SANITIZE=ON -DLYR_TESTS=OFF >/dev/null
cmake --build "$build" --target lyr_fuzzers

# A small quarantine keeps the memory of a run low on a small machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:quarantine_size_mb=64"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
while IFS=$'\t' read -r name program seeds dict; do
  [ -n "$name" ] || continue
  if [ -n "${LYR_FUZZ_ONLY:-}" ] && [ "$name" != "$LYR_FUZZ_ONLY" ]; then continue; fi
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/logs/$name.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
  if [ -n "$dict" ] && [ "$dict" != "-" ]; then options+=(-dict="$dict"); fi
  # New inputs go to the working corpus; the seed corpus is only read.
  if "$program" "${options[@]}" "$work" "$seeds" >"$log" 2>&1; then
    runs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 || true)
    echo "fuzz $name: ok (${runs:-#0} runs in ${seconds} s)"
  else
    failed=1
    echo "fuzz $name: FAILED; the input is in $artifacts, the log in $log"
    tail -n 40 "$log"
  fi
done <"$build/fuzzers.txt"

exit "$failed"
