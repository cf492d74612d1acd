#!/usr/bin/env bash
# A headless run stopped by SIGINT or SIGTERM ends at a frame's end with the results so far, its
# data written, and the shell's status for the signal.
#   stop_signal_test.sh FARMRACE
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for sig in INT TERM; do
  want=$([ $sig = INT ] && echo 130 || echo 143)
  data="$work/data-$sig"
  "$program" --headless --autoplay --races 1000 --seed 5 --data-dir "$data" >"$work/out" 2>"$work/err" &
  pid=$!
  # Until the first race is won: its level is then in the preference file.
  for _ in $(seq 600); do
    grep -q '"CurrentLevel": 2' "$data/preferences.json" 2>/dev/null && break
    sleep 0.1
  done
  kill -s $sig $pid
  rc=0
  wait $pid || rc=$?
  [ "$rc" -eq "$want" ] || { echo "SIG$sig: exit $rc, wanted $want"; cat "$work/err"; exit 1; }
  grep -q "stopped by SIG$sig after [0-9]* of 1000 races" "$work/err" || { echo "SIG$sig: no message"; cat "$work/err"; exit 1; }
  grep -q '^race 1: .* won after' "$work/out" || { echo "SIG$sig: no results line"; cat "$work/out"; exit 1; }
  grep -q 'of simulated time' "$work/out" || { echo "SIG$sig: no summary"; cat "$work/out"; exit 1; }
  grep -q '"CurrentLevel": [2-9]' "$data/preferences.json" || { echo "SIG$sig: the level was not kept"; exit 1; }
done
echo "stop signals: both stopped cleanly"
