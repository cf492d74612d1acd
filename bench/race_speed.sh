#!/usr/bin/env bash
# Plays one headless autoplayed race per seed, one after another, and prints each race's speed
# (simulated seconds per wall second, as farmrace reports it) and the median over the seeds.
# Usage: bench/race_speed.sh FARMRACE [FIRST_SEED [COUNT]]
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 FARMRACE [FIRST_SEED [COUNT]]" >&2
    exit 2
fi
program=$1
first=${2:-1}
count=${3:-30}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

speeds=()
for ((seed = first; seed < first + count; seed++)); do
    data=$(mktemp -d "$work/data.XXXXXX")
    line=$("$program" --headless --autoplay --races 1 --seed "$seed" --data-dir "$data" 2>&1 |
        grep -o '([0-9.]*x real time)' || true)
    speed=${line//[!0-9.]/}
    if [[ -z $speed ]]; then
        echo "seed $seed: no speed reported" >&2
        exit 1
    fi
    echo "seed $seed: ${speed}x"
    speeds+=("$speed")
done
printf '%s\n' "${speeds[@]}" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median over %d seeds: %.0fx (lowest %sx, highest %sx)\n", NR, m, v[1], v[NR] }'
