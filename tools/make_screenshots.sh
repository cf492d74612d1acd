#!/usr/bin/env bash
# Writes the phone-shaped pictures of docs/images/ (1080 x 1920) from real runs of the game:
#
#     bash tools/make_screenshots.sh [BUILD_DIR]      # default: build
#     bash tools/make_screenshots.sh [BUILD_DIR] --look NAME
#
# The second form writes only the four pictures that compare the game's look from one version to
# the next, docs/images/look-NAME-{race-start,farmer,step3,finish}.png: the race start, two
# farmers close up from the front (the contestant_view tool), step 3, and the won race's finish.
#
# Each picture is one run of farmrace with a fixed seed, the player's farmer steered by the bot
# brain, drawn offscreen at a moment read from a headless run of the same seed (the same frames,
# so the same race). Seeds are tried in turn until one race is won by the player and one by a
# bot; the first of them gives the race start, the tree being shaken and step 3.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$build/src/app/farmrace"
look=""
[ "${2:-}" = --look ] && look="${3:?make_screenshots: --look takes a name}"
[ -x "$game" ] || { echo "make_screenshots: build the game first ($game is missing)" >&2; exit 1; }
out=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

# shot NAME SEED SECONDS [OPTION...]: one picture, from a fresh data directory (level 1).
shot() {
    local name=$1 seed=$2 at=$3
    shift 3
    "$game" --data-dir "$work/data-$name" --seed "$seed" --size 1080x1920 --at "$at" \
        --screenshot "$out/$name.png" "$@" >/dev/null
    echo "$out/$name.png (seed $seed, $at s)"
}

# moments SEED: "START SHAKE STEP3 END WINNER_IS_BOT" of that seed's race, from its trace.
moments() {
    local trace="$work/trace-$1.jsonl"
    "$game" --headless --autoplay --seed "$1" --data-dir "$work/headless-$1" --trace "$trace" >/dev/null
    python3 - "$trace" <<'EOF'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
def first(test):
    return next((e["time"] for e in events if test(e)), None)
start = first(lambda e: e["event"] == "state" and e["state"] == "IN_GAME")
# The farmer shakes the tree just under a second before the first fruit lands in the basket.
shake = first(lambda e: e["event"] == "pickup" and e["contestant"] == "Player")
step3 = first(lambda e: e["event"] == "step" and e["contestant"] == "Player" and e["step"] == "STEP_3")
winner = next((e for e in events if e["event"] == "winner"), None)
if None in (start, shake, step3, winner):
    print("none")
else:
    print(f'{start + 0.6:.3f} {shake - 0.6:.3f} {step3 + 2.5:.3f} {winner["time"]:.3f} {int(winner["bot"])}')
EOF
}

if [ -n "$look" ]; then
    for seed in $(seq 1 40); do
        read -r start shake step3 end bot <<<"$(moments "$seed")"
        [ "$start" = none ] || [ "$bot" = 1 ] && continue
        shot "look-$look-race-start" "$seed" "$start" --autoplay
        shot "look-$look-step3" "$seed" "$step3" --autoplay
        # The fireworks are up and bursting a second after the winner crosses the line.
        shot "look-$look-finish" "$seed" "$(python3 -c "print($end + 1.2)")" --autoplay
        "$build/tools/gallery/contestant_view" "$out/look-$look-farmer.png" close
        echo "$out/look-$look-farmer.png"
        exit 0
    done
    echo "make_screenshots: no seed up to 40 gave a won race" >&2
    exit 1
fi

shot main-menu 1 1.0
won="" lost="" first=""
for seed in $(seq 1 40); do
    read -r start shake step3 end bot <<<"$(moments "$seed")"
    [ "$start" = none ] && continue
    if [ -z "$first" ]; then
        first=$seed
        shot race-start "$seed" "$start" --autoplay
        shot shaking-tree "$seed" "$shake" --autoplay
        shot step3 "$seed" "$step3" --autoplay
    fi
    # The win screen opens 2 s after the finish, the lose screen at once; each asks for a tap a
    # moment later.
    if [ "$bot" = 0 ] && [ -z "$won" ]; then
        won=$seed
        shot win-screen "$seed" "$(python3 -c "print($end + 3.0)")" --autoplay
    elif [ "$bot" = 1 ] && [ -z "$lost" ]; then
        lost=$seed
        shot lose-screen "$seed" "$(python3 -c "print($end + 3.5)")" --autoplay
    fi
    [ -n "$won" ] && [ -n "$lost" ] && exit 0
done
echo "make_screenshots: no seed up to 40 gave both a won and a lost race" >&2
exit 1
