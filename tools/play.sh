#!/usr/bin/env bash
# Builds the game and starts it; arguments go to farmrace (try --help).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target farmrace
exec "$root/build/src/app/farmrace" "$@"
