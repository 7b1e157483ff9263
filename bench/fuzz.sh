#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a while or for a number of executions, one after
# the other, and prints a table: seconds taken, executions, executions per second, coverage
# (edges and features), corpus size and findings.
#
#   bench/fuzz.sh [SECONDS] [TARGET...]          e.g. bench/fuzz.sh 600 settings textbuffer
#   bench/fuzz.sh --runs N [TARGET...]           each target until N executions (SECONDS ignored)
#   FUZZ_SECONDS=60 bench/fuzz.sh
#   FUZZ_RUNS=10000000 nice -n 19 bench/fuzz.sh
#
# Builds the fuzz preset first (incrementally; build/fuzz). Each target grows its own corpus in
# build/fuzz/work/<target>, started from fuzz/corpus/<target>, so a later run goes on from there;
# findings (the inputs that broke a property or crashed) go to build/fuzz/findings/<target>.
# fuzz/fuzz_<target>.options, where there is one, holds more libFuzzer flags of the target, one a
# line (# begins a comment). Exit status 1 when anything was found.
#
# AddressSanitizer records no allocation stacks here (malloc_context_size=0): recording them cost
# a fifth of the time of the fast targets and changes nothing of what is detected. Run a finding
# again as the table says for the full report; ASAN_OPTIONS set by the caller come last and win.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${FUZZ_RUNS:-}
if [ "${1:-}" = "--runs" ]; then
  runs=${2:?usage: bench/fuzz.sh --runs N [TARGET...]}
  shift 2
fi
seconds=${FUZZ_SECONDS:-60}
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# The flags of fuzz/fuzz_<target>.options.
target_flags() {
  local file=$root/fuzz/fuzz_$1.options
  [ -f "$file" ] && sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$file"
  return 0
}

cmake --preset fuzz >/dev/null
nice cmake --build --preset fuzz >/dev/null

export ASAN_OPTIONS="detect_leaks=1:malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
if [ -n "$runs" ]; then
  limit=(-runs="$runs")
else
  limit=(-max_total_time="$seconds")
fi

bin=$root/build/fuzz/fuzz
printf '%-15s %8s %12s %9s %7s %8s %8s %9s\n' target seconds executions exec/s edges features corpus findings
found=0
for t in "${targets[@]}"; do
  work=$root/build/fuzz/work/$t
  findings=$root/build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  log=$root/build/fuzz/work/$t.log
  touch "$log.start"
  mapfile -t flags < <(target_flags "$t")
  start=$(date +%s)
  status=0
  (cd "$findings" && nice "$bin/fuzz_$t" "${limit[@]}" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix="$findings/" "${flags[@]}" \
      "$work" "$root/fuzz/corpus/$t") >"$log" 2>&1 || status=$?
  took=$(($(date +%s) - start))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "${rate:-0}" = 0 ] && [ -n "$execs" ] && [ "$took" -gt 0 ]; then rate=$((execs / took)); fi
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$work" -type f | wc -l)
  n=$(find "$findings" -type f -newer "$log.start" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  if [ "$status" -ne 0 ] && [ "$n" -eq 0 ]; then n="error"; fi
  [ "$n" != 0 ] && found=1
  printf '%-15s %8s %12s %9s %7s %8s %8s %9s\n' "$t" "$took" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "$corpus" "$n"
  if [ "$n" != 0 ]; then
    grep -m3 -E 'property broken|ERROR: |runtime error' "$log" | sed 's/^/    /' || true
    echo "    log: $log; inputs: $findings"
    echo "    again, with the full report: $bin/fuzz_$t ${flags[*]} INPUT"
  fi
done
exit "$found"
