#!/usr/bin/env bash
# Builds everything and runs every test: once in an optimised build (with clang-tidy on the
# changed sources, and a few races whose traces must not change when the physics compares
# every collider), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (a leak or undefined behaviour fails), then
# each fuzz target for a few seconds from its seeds (tools/fuzz.sh; a finding fails).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARMRACE_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
# clang-tidy on the sources changed since main (or in main's last commit); a finding fails.
bash "$root/tools/tidy.sh" "$root/build"
# The physics change tracking against comparing every collider, on whole races.
bash "$root/tools/check_physics_tracking.sh" "$root/build/src/app/farmrace" 1 3

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFARMRACE_WERROR=ON \
  -DFARMRACE_SANITIZE=ON -DFARMRACE_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
bash "$root/tools/fuzz.sh" 5
echo "All tests passed."
