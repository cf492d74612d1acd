#!/usr/bin/env bash
# Plays races on data folders prepared by someone else: each round plants symbolic links under
# the names the game writes (its files, their backups, temporaries, damaged copies, the lock),
# pointing at files, missing names and folders outside, then plays a race there. No file outside
# may change or appear, whatever is planted; the game may refuse a folder or a file, never write
# through a link.
#
#   tools/planted_links.sh FARMRACE [ROUNDS] [FIRST_SEED]
set -euo pipefail
program=$1 rounds=${2:-20} seed=${3:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/farmrace-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
outside="$work/outside"
mkdir -p "$outside/folder"
echo "the player's other file" >"$outside/file"
echo "another" >"$outside/folder/inside"
snapshot() { (cd "$outside" && find . -printf '%p %y %s %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)
stamp=$(date +%Y%m%d)
names=(preferences.json preferences.json.backup reminders.json reminders.json.backup analytics.jsonl farmrace.lock)
RANDOM=$seed
failed=0
for round in $(seq 1 "$rounds"); do
  data="$work/data-$round"
  mkdir -p "$data"
  planted=()
  # The temporaries of the next process numbers, in the old predictable form and the new one.
  for pid in $(seq $(( $$ + 1 )) $(( $$ + 40 ))); do
    [ $((RANDOM % 4)) -eq 0 ] && planted+=("preferences.json.tmp-$pid" "reminders.json.tmp-$pid" "preferences.json.backup.tmp-$pid")
  done
  for name in "${names[@]}" "preferences.json.damaged-$stamp-000000"; do
    [ $((RANDOM % 2)) -eq 0 ] && planted+=("$name")
  done
  for name in "${planted[@]}"; do
    case $((RANDOM % 3)) in
      0) ln -s "$outside/file" "$data/$name" ;;
      1) ln -s "$outside/missing-$name" "$data/$name" ;;
      2) ln -s "$outside/folder" "$data/$name" ;;
    esac
  done
  # Now and then a good preference file to start from, so that a win is written.
  if [ ! -L "$data/preferences.json" ] && [ $((RANDOM % 2)) -eq 0 ]; then
    echo '{"int": {"CurrentLevel": 4}, "real": {}, "text": {}}' >"$data/preferences.json"
  fi
  rc=0
  "$program" --headless --autoplay --races 1 --seed $((seed + round)) --data-dir "$data" >"$work/out" 2>"$work/err" || rc=$?
  now=$(snapshot)
  if [ "$now" != "$before" ]; then
    echo "round $round: a file outside changed (planted: ${planted[*]})"
    diff <(echo "$before") <(echo "$now") || true
    failed=1
    before=$now
  fi
  # A race that could not be played is a failure too, unless the game said why.
  if [ "$rc" -ne 0 ] && ! grep -q '^farmrace: ' "$work/err"; then
    echo "round $round: exit $rc without a message"
    failed=1
  fi
done
# The data folder itself a link: refused, and the race played in memory.
ln -s "$outside/folder" "$work/linked-data"
rc=0
"$program" --headless --autoplay --races 1 --seed "$seed" --data-dir "$work/linked-data" >"$work/out" 2>"$work/err" || rc=$?
grep -q 'symbolic link' "$work/err" || { echo "a linked data folder was not refused"; cat "$work/err"; failed=1; }
[ "$(snapshot)" = "$before" ] || { echo "a linked data folder was written to"; failed=1; }
echo "planted links: $rounds rounds and a linked folder, $([ $failed -eq 0 ] && echo "nothing outside touched" || echo FAILED)"
exit $failed
