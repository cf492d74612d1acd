#!/usr/bin/env bash
# Plays many autoplayed headless races on a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer, optimised so that many races fit in an hour; build-soak/ unless -b
# names another), several processes at once, each on its own seed and data directory, and
# reports what went wrong: sanitizer findings, runs that failed (non-zero exit or a failure
# message) and races that were not decided.
#
#   tools/soak.sh [-n RACES] [-j PROCESSES] [-r RACES_PER_PROCESS] [-s FIRST_SEED] [-b BUILD_DIR]
#
# The logs of every run that found something are kept under the printed directory.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
races=100 jobs=4 per=5 seed=1 build="$root/build-soak"
while getopts "n:j:r:s:b:" opt; do
  case $opt in
    n) races=$OPTARG ;; j) jobs=$OPTARG ;; r) per=$OPTARG ;; s) seed=$OPTARG ;; b) build=$OPTARG ;;
    *) sed -n 2,10p "$0"; exit 2 ;;
  esac
done
if [ ! -x "$build/src/app/farmrace" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARMRACE_SANITIZE=ON -DFARMRACE_BENCH=OFF \
    -DFARMRACE_WERROR=OFF >/dev/null
  cmake --build "$build" --target farmrace -j "$jobs"
fi
program="$build/src/app/farmrace"
out=$(mktemp -d "${TMPDIR:-/tmp}/farmrace-soak.XXXXXX")
runs=$(( (races + per - 1) / per ))

# One process: $1 is its number; plays $per races from its own seed.
one() {
  local n=$1 s=$((seed + $1)) dir="$out/run-$1" rc=0
  mkdir -p "$dir"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=99 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0 \
    "$program" --headless --autoplay --races "$per" --seed "$s" --data-dir "$dir/data" \
    >"$dir/stdout" 2>"$dir/stderr" || rc=$?
  local findings failures undecided played
  findings=$(grep -cE 'runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer' "$dir/stderr" || true)
  failures=$(grep -cE '^farmrace: .*(failed|error|cannot)' "$dir/stderr" || true)
  undecided=$(grep -c 'undecided' "$dir/stdout" || true)
  played=$(grep -cE '^race [0-9]+:' "$dir/stdout" || true)
  # A run that exits non-zero for an undecided race alone is counted once, as that race.
  [ "$rc" -ne 0 ] && [ "$failures" -eq 0 ] && [ "$undecided" -eq 0 ] && failures=1
  # One short line in one write: processes never tear each other's lines.
  echo "$n $s $rc $played $findings $failures $undecided" >>"$out/summaries"
  if [ "$findings" -eq 0 ] && [ "$failures" -eq 0 ] && [ "$undecided" -eq 0 ]; then rm -rf "$dir"; else rm -rf "$dir/data"; fi
  return 0
}
export -f one
export out program per seed

start=$(date +%s)
seq 0 $((runs - 1)) | xargs -P "$jobs" -I{} bash -c 'one {}'
elapsed=$(( $(date +%s) - start ))
total_played=0 findings=0 failures=0 undecided=0 bad=()
if [ -f "$out/summaries" ]; then
  while read -r n s rc played f fl u; do
    total_played=$((total_played + played)) findings=$((findings + f)) failures=$((failures + fl)) undecided=$((undecided + u))
    [ $((f + fl + u)) -gt 0 ] && bad+=("seed $s (exit $rc)")
  done <"$out/summaries"
fi
echo "soak: $runs processes x $per races, $jobs at once, seeds $((seed))..$((seed + runs - 1)), ${elapsed} s"
echo "soak: races played: $total_played (asked for $((runs * per)))"
echo "soak: sanitizer findings: $findings"
echo "soak: failed runs: $failures"
echo "soak: undecided races: $undecided"
for b in "${bad[@]}"; do echo "soak:   $b: logs in $out"; done
[ "$findings" -eq 0 ] && [ "$failures" -eq 0 ] && [ "$undecided" -eq 0 ] && [ "$total_played" -eq $((runs * per)) ]
