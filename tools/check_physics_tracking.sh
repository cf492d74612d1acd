#!/usr/bin/env bash
# Races a few seeds with a farmrace build twice, once as it is and once with every collider
# compared in every physics sync (FARMRACE_PHYSICS_COMPARE_ALL=1), and wants the traces equal:
# the physics world's change tracking must never alter a race.
# Usage: tools/check_physics_tracking.sh FARMRACE [FIRST_SEED [COUNT]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 FARMRACE [FIRST_SEED [COUNT]]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# compare_traces.sh takes programs, so the switch goes into a small one of its own, which
# finds the build through the environment (no path is pasted into its text).
cat >"$work/compare-all" <<'WRAPPER'
#!/bin/sh
FARMRACE_PHYSICS_COMPARE_ALL=1 exec "$FARMRACE_TRACKED_PROGRAM" "$@"
WRAPPER
chmod +x "$work/compare-all"
export FARMRACE_TRACKED_PROGRAM=$program
bash "$root/bench/compare_traces.sh" "$program" "$work/compare-all" "${2:-1}" "${3:-3}"
