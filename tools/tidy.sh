#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ sources changed since BASE, and fails
# on any finding. The whole tree takes several minutes, so only what changed is looked at: the
# .cpp files, and for a changed header the .cpp of the same name beside it.
#   tools/tidy.sh BUILD_DIR [BASE]
# BASE defaults to where HEAD left main; on main itself, the last commit. TIDY_ALL=1 checks
# every source instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: tools/tidy.sh BUILD_DIR [BASE]}
if [[ ! -f $build/compile_commands.json ]]; then
    echo "tidy: $build/compile_commands.json is missing; configure the build first" >&2
    exit 2
fi
cd "$root"

all=${TIDY_ALL:-0}
base=${2:-}
if [[ $all != 1 ]] && ! command -v git >/dev/null; then
    echo "tidy: git is not installed, so what changed is unknown; checking every source"
    all=1
fi
if [[ $all != 1 && -z $base ]]; then
    base=$(git merge-base HEAD main 2>/dev/null || true)
    if [[ -z $base || $base == "$(git rev-parse HEAD 2>/dev/null)" ]]; then base=HEAD~1; fi
fi
if [[ $all != 1 ]] && ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
    # A shallow clone or an export: nothing to compare with, so everything is checked.
    echo "tidy: no commit $base to compare with; checking every source"
    all=1
fi
if [[ $all == 1 ]]; then
    mapfile -t files < <(cd "$root/src/.." && find src tests bench -name '*.cpp' | sort)
else
    changed=$( (git diff --name-only "$base" -- src tests bench; git ls-files --others --exclude-standard src tests bench) | sort -u)
    files=()
    while IFS= read -r f; do
        case $f in
            *.cpp) [[ -f $f ]] && files+=("$f") ;;
            *.h) [[ -f ${f%.h}.cpp ]] && files+=("${f%.h}.cpp") ;;
        esac
    done <<<"$changed"
fi
# Only what the build compiles (a fuzz target outside this build has no compile command).
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | while IFS= read -r f; do
    [[ -n $f ]] && grep -qF "\"$root/$f\"" "$build/compile_commands.json" && echo "$f"
done)
if [[ ${#files[@]} -eq 0 ]]; then
    echo "tidy: no changed C++ source to check"
    exit 0
fi
echo "tidy: checking ${#files[@]} files"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# clang-tidy's own status also counts a file it could not read; the report says which.
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$report" 2>&1 || status=$?
if grep -E '(warning|error):' "$report"; then
    echo "tidy: findings above (fix them, or suppress one with NOLINT(check) and the reason)" >&2
    exit 1
fi
if [[ $status -ne 0 ]]; then
    cat "$report" >&2
    echo "tidy: clang-tidy failed" >&2
    exit 1
fi
echo "tidy: no findings"
