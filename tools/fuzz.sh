#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (build-fuzz/) and runs each for
# SECONDS (default 5) from its committed seeds. New inputs go to a scratch corpus, never into the
# seeds; a crash leaves its input in build-fuzz/findings/. Prints executions and findings per
# target and fails when any target found something.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-5}
shift || true
build="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipping the fuzz targets"
  exit 0
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARMRACE_FUZZ=ON \
  -DFARMRACE_WERROR=OFF -DFARMRACE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_preferences fuzz_reminders fuzz_content fuzz_audio fuzz_mesh_expansion fuzz_template_expansion)
mkdir -p "$build/findings"
# The stores write through with fsync; on a memory file system that costs nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=0
for t in "${targets[@]}"; do
  corpus=$(mktemp -d)
  log="$build/findings/$t.log"
  status=0
  # Sounds do harm only when large (a few MB made gigabytes), so their inputs may be that large.
  extra=()
  [ "$t" = fuzz_audio ] && extra=(-max_len=$((4 << 20)))
  # -rss_limit_mb: an input that makes a loader ask for far more memory than it holds is a finding.
  # -close_fd_mask=2: the loaders' messages would drown libFuzzer's own (which it keeps).
  ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
    -close_fd_mask=2 "${extra[@]}" \
    -artifact_prefix="$build/findings/$t-" "$corpus" "$root/tests/fuzz/seeds/$t" >"$log" 2>&1 || status=$?
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  [ -z "$runs" ] && runs=$(grep -oE "^#[0-9]+" "$log" | tail -1 | tr -d "#" || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $t: ${runs:-?} inputs in ${seconds} s, no findings"
  else
    echo "fuzz: $t: FINDING after ${runs:-?} inputs (see $log)"
    tail -30 "$log"
    failed=1
  fi
  rm -rf "$corpus"
done
exit $failed
