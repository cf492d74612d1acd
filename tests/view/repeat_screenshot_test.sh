#!/usr/bin/env bash
# One build, one seed, one moment: every run draws the same picture, byte for byte, and an
# offscreen run without a desktop session (no display, no XDG_RUNTIME_DIR) prints no error.
#   repeat_screenshot_test.sh FARMRACE
set -euo pipefail
farmrace=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for run in 1 2 3; do
  env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$farmrace" --autoplay --seed 5 --data-dir "$work/data$run" --screenshot "$work/shot$run.png" --at 40 \
    --size 540x960 >"$work/out$run" 2>"$work/err$run" || fail "run $run: $(cat "$work/err$run")"
  if grep -i "error" "$work/err$run"; then fail "run $run printed an error"; fi
done
for run in 2 3; do
  cmp -s "$work/shot1.png" "$work/shot$run.png" || fail "run $run drew another picture than run 1"
done
echo "three runs, one picture, nothing alarming said"
