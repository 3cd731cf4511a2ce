#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz and runs each on a
# working corpus grown from its seed corpus. Skips with a message when clang
# or libFuzzer is missing.
#
#   scripts/run-fuzzers.sh                  the short run of ./test.sh and CI:
#                                           LYR_FUZZ_SECONDS (default 5) each,
#                                           one after the other
#   scripts/run-fuzzers.sh --long SECONDS [--jobs N] [TARGET...]
#                                           SECONDS each (N targets at a time,
#                                           default 1), then a table of the
#                                           figures (runs, runs a second,
#                                           coverage, findings) in
#                                           build/fuzz/long-run.md
#
#   LYR_FUZZ_SECONDS   time per target of the short run (default 5)
#   LYR_FUZZ_ONLY      run only the target of this name
#
# A seed outside the sizes a target looks at (MIN_LEN and MAX_LEN of
# lyr_add_fuzzer) never runs: the script names it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${LYR_FUZZ_SECONDS:-5}
long=0
jobs=1
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long)
      long=1
      seconds=${2:?--long needs a time per target in seconds}
      shift 2
      ;;
    --jobs)
      jobs=${2:?--jobs needs a number}
      shift 2
      ;;
    -h | --help)
      sed -n '2,19p' "$0"
      exit 0
      ;;
    -*)
      echo "run-fuzzers: unknown option $1" >&2
      exit 2
      ;;
    *)
      only+=("$1")
      shift
      ;;
  esac
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "run-fuzzers: the time per target and the number of jobs are whole numbers above 0" >&2
  exit 2
fi
if [ -n "${LYR_FUZZ_ONLY:-}" ]; then only+=("$LYR_FUZZ_ONLY"); fi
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

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Line tables are all that a failure's stack needs, and cheaper to build
# than full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DLYR_FUZZ=ON -DLYR_SANITIZE=ON -DLYR_TESTS=OFF >/dev/null
cmake --build "$build" --target lyr_fuzzers

# A small quarantine keeps the memory of a run low on a small machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:quarantine_size_mb=64"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  local o
  for o in "${only[@]}"; do [ "$o" = "$1" ] && return 0; done
  return 1
}

# Names each seed the target never looks at.
check_seeds() {
  local name=$1 seeds=$2 min=$3 max=$4 f n
  while IFS= read -r -d '' f; do
    n=$(stat -c %s "$f")
    if [ "$n" -lt "$min" ] || { [ "$max" != "-" ] && [ "$n" -gt "$max" ]; }; then
      echo "fuzz $name: seed ${f#"$seeds"/} is skipped: $n bytes, the target looks at ${min} to ${max} bytes"
    fi
  done < <(find "$seeds" -type f -print0 | sort -z)
}

# Runs one target; its log's last lines give the figures.
run_one() {
  local name=$1 program=$2 seeds=$3 dict=$4 max=$5 more=$6
  local work="$build/corpus/$name" artifacts="$build/artifacts/$name" log="$build/logs/$name.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="$artifacts/" -print_final_stats=1)
  if [ -n "$dict" ] && [ "$dict" != "-" ]; then options+=(-dict="$dict"); fi
  if [ "$max" != "-" ]; then options+=(-max_len="$max"); fi
  # The target's own options (OPTIONS of lyr_add_fuzzer).
  if [ -n "$more" ] && [ "$more" != "-" ]; then
    local extra
    read -r -a extra <<<"$more"
    options+=("${extra[@]}")
  fi
  # New inputs go to the working corpus; the seed corpus is only read.
  if "$program" "${options[@]}" "$work" "$seeds" >"$log" 2>&1; then
    echo ok >"$log.status"
  else
    echo failed >"$log.status"
  fi
}

# One line of figures from a target's log.
figures() {
  local name=$1 log="$build/logs/$1.log"
  local runs rate cov ft corp status findings
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -Eo ' cov: [0-9]+' "$log" | tail -1 | grep -Eo '[0-9]+' || true)
  ft=$(grep -Eo ' ft: [0-9]+' "$log" | tail -1 | grep -Eo '[0-9]+' || true)
  corp=$(grep -Eo ' corp: [0-9]+' "$log" | tail -1 | grep -Eo '[0-9]+' || true)
  status=$(cat "$log.status" 2>/dev/null || echo failed)
  findings=0
  [ "$status" = ok ] || findings=1
  echo "| \`$name\` | ${runs:-0} | ${rate:-0} | ${cov:-0} | ${ft:-0} | ${corp:-0} | $findings |"
}

names=()
programs=()
seedss=()
dicts=()
maxs=()
mores=()
while IFS=$'\t' read -r name program seeds dict min max more; do
  [ -n "$name" ] || continue
  wanted "$name" || continue
  check_seeds "$name" "$seeds" "${min:-0}" "${max:--}"
  names+=("$name")
  programs+=("$program")
  seedss+=("$seeds")
  dicts+=("$dict")
  maxs+=("${max:--}")
  mores+=("${more:--}")
done <"$build/fuzzers.txt"

failed=0
report() {
  local name=$1 log="$build/logs/$1.log" runs
  if [ "$(cat "$log.status")" = ok ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $name: ok (${runs:-0} runs in ${seconds} s)"
  else
    failed=1
    echo "fuzz $name: FAILED; the input is in $build/artifacts/$name, the log in $log"
    tail -n 40 "$log"
  fi
}

running=()
for i in "${!names[@]}"; do
  if [ "$long" = 1 ]; then echo "fuzz ${names[$i]}: running for $seconds s"; fi
  run_one "${names[$i]}" "${programs[$i]}" "${seedss[$i]}" "${dicts[$i]}" "${maxs[$i]}" "${mores[$i]}" &
  running+=("$!:$i")
  if [ ${#running[@]} -ge "$jobs" ]; then
    wait "${running[0]%%:*}"
    report "${names[${running[0]#*:}]}"
    running=("${running[@]:1}")
  fi
done
for r in "${running[@]}"; do
  wait "${r%%:*}"
  report "${names[${r#*:}]}"
done

if [ "$long" = 1 ]; then
  table="$build/long-run.md"
  {
    echo "Long run of $(date -u +%Y-%m-%d), $seconds s a target, $jobs at a time:"
    echo
    echo "| target | runs | runs/s | cov | ft | corpus | findings |"
    echo "|---|---:|---:|---:|---:|---:|---:|"
    for name in "${names[@]}"; do figures "$name"; done
  } >"$table"
  cat "$table"
fi

exit "$failed"
