#!/usr/bin/env bash
# Tests of the browser build: builds it (tools/web/build.sh), plays whole races headless under
# node with the wasm build, then loads the page in headless Chromium (tools/web/browser_test.py).
# Screenshots go to build/web/test-shots.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bash "$root/tools/web/build.sh"
site="$root/build/web/site"

echo "== headless races under node"
# Node 18 and later fetch the wasm with their own fetch, which cannot read local files.
log="$root/build/web/node-races.log"
status=0
# Seed 1, as the desktop's whole-race test (the same seed plays a different race here than
# natively: the maths library differs). Bounded in time.
(cd "$site" && timeout 600 node --no-experimental-fetch farmrace.js --headless --autoplay --races 2 --seed 1) \
  >"$log" 2>&1 || status=$?
cat "$log"
won=$(grep -c '^race [0-9]*: .* won after' "$log" || true)
if [ "$status" -ne 0 ] || [ "$won" -ne 2 ]; then
  echo "node: headless races failed (exit $status, $won of 2 races won)"
  node_ok=0
else
  node_ok=1
fi

echo "== the page in headless Chromium"
browser_status=0
python3 "$root/tools/web/browser_test.py" "$site" "$root/build/web/test-shots" || browser_status=$?

passed=$((node_ok)); failed=$((1 - node_ok))
[ "$browser_status" -eq 0 ] && passed=$((passed + 1)) || failed=$((failed + 1))
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
