#!/usr/bin/env bash
# Runs one headless autoplayed race per seed with two builds of farmrace and compares their
# traces line for line: a change meant only to make the game faster must leave every line as
# it was. Usage: bench/compare_traces.sh OLD_FARMRACE NEW_FARMRACE [FIRST_SEED [COUNT]]
# Exits 0 when every pair is identical, 1 at the first difference (printed), 2 on bad use or
# when a race fails or writes no trace (two empty traces would otherwise compare as the same).
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 OLD_FARMRACE NEW_FARMRACE [FIRST_SEED [COUNT]]" >&2
    exit 2
fi
old=$1
new=$2
first=${3:-1}
count=${4:-10}
for program in "$old" "$new"; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is not a program" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

race() {
    # A fresh data directory for each run, so both start as a first launch.
    local program=$1 seed=$2 out=$3
    local data
    data=$(mktemp -d "$work/data.XXXXXX")
    "$program" --headless --autoplay --races 1 --seed "$seed" --data-dir "$data" --trace "$out" >/dev/null
}

finished() {
    # Waits for one side's race; a failed race or an empty trace ends the comparison.
    local side=$1 pid=$2
    if ! wait "$pid"; then
        echo "seed $seed: the $side build's race failed" >&2
        exit 2
    fi
    if [[ ! -s $work/$side-$seed.jsonl ]]; then
        echo "seed $seed: the $side build wrote no trace" >&2
        exit 2
    fi
}

status=0
for ((seed = first; seed < first + count; ++seed)); do
    race "$old" "$seed" "$work/old-$seed.jsonl" &
    old_race=$!
    race "$new" "$seed" "$work/new-$seed.jsonl" &
    new_race=$!
    finished old "$old_race"
    finished new "$new_race"
    if cmp -s "$work/old-$seed.jsonl" "$work/new-$seed.jsonl"; then
        echo "seed $seed: same ($(wc -l <"$work/new-$seed.jsonl") lines)"
    else
        echo "seed $seed: DIFFERENT"
        diff "$work/old-$seed.jsonl" "$work/new-$seed.jsonl" | head -n 6
        status=1
    fi
done
exit $status
