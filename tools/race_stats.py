#!/usr/bin/env python3
"""Plays one autoplayed headless race per seed, several at once, and prints how the races went.

    python3 tools/race_stats.py                      # seeds 1 to 40, level 1
    python3 tools/race_stats.py --seeds 1001-1040 --level 2 --jobs 6 --per-race
    python3 tools/race_stats.py --level 1,10,25 --seeds 500-523   # one report per level

Each race runs `farmrace --headless --autoplay --races 1 --seed S --trace FILE` in a fresh data
directory (so it plays the level asked for, 1 unless --level says otherwise) and is read back from
its trace. Printed: races undecided, the median, 90th percentile and longest race time (an
undecided race counts with the time it was given up at), the median time a contestant spends in each
step (of those that finished it, and of the winner), knock-overs per contestant and race (and
in which step), the longest stretch in which a contestant neither delivered an item that counted
nor changed step, hand-overs at a drop area of another food (and the still-needed items lost so, against the
deliveries), knock-overs per contestant and minute and the longest chain of them (falls 5 s or
less apart), the wins of each contestant, the loose items left at the end (and how many of those
no contestant can reach), and hanging fruit knocked away from its tree. Exits 1 if a run could
not be made or read.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            low, high = part.split("-", 1)
            seeds.extend(range(int(low), int(high) + 1))
        elif part:
            seeds.append(int(part))
    if not seeds:
        raise argparse.ArgumentTypeError("no seeds in " + repr(text))
    return seeds


def percentile(values, fraction):
    """Nearest-rank percentile: the smallest value with at least `fraction` of them at or below it."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * fraction // 1))  # ceil without floats going astray
    return ordered[int(rank) - 1]


# Falls this close after the one before belong to the same chain.
CHAIN_GAP = 5.0


def run_race(binary, seed, level, timeout, time_limit=None):
    with tempfile.TemporaryDirectory(prefix=f"race-stats-{seed}-") as data:
        if level != 1:
            Path(data, "preferences.json").write_text(
                json.dumps({"int": {"CurrentLevel": level}, "real": {}, "text": {}}))
        trace = Path(data, "trace.jsonl")
        command = [str(binary), "--headless", "--autoplay", "--races", "1", "--seed", str(seed),
                   "--data-dir", data, "--trace", str(trace)]
        if time_limit is not None:
            command += ["--time-limit", str(time_limit)]
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return {"seed": seed, "error": f"no end within {timeout} s of wall time"}
        if not trace.exists():
            return {"seed": seed, "error": f"no trace (exit {done.returncode}): {done.stderr.strip()[:200]}"}
        lines = [json.loads(line) for line in trace.read_text().splitlines() if line.strip()]
    return summarise(seed, lines, level)


def summarise(seed, lines, level):
    begin = next((l for l in lines if l["event"] == "state" and l["state"] == "IN_GAME"), None)
    end = next((l for l in lines if l["event"] == "end"), None)
    if begin is None or end is None:
        return {"seed": seed, "error": "the trace has no race start or no race end"}
    if begin["level"] != level:
        return {"seed": seed, "error": f"the race was played at level {begin['level']}, not {level}"}
    start = begin["time"]
    finish = start + end["raceSeconds"]
    contestants = [l["contestant"] for l in lines if l["event"] == "spawn"]
    # The search replaces the bots twenty times; the last of each name is the one that raced.
    names = sorted(set(contestants))
    falls = {n: 0 for n in names}
    falls_by_step = {}
    step_of = {n: "STEP_1" for n in names}
    last_progress = {n: start for n in names}
    longest_idle = {n: 0.0 for n in names}
    wrong = 0
    basket = {n: 0 for n in names}
    complete = {n: set() for n in names}
    deliveries = 0
    lost_needed = 0
    fall_times = {n: [] for n in names}
    step_begun = {n: start for n in names}
    step_seconds = {}
    winner_steps = {}
    # A contestant's quota foods are those it delivered at all; a food of no quota (the fruit a
    # level leaves out) is not needed.
    quota_foods = {n: {l["food"] for l in lines if l["event"] == "delivery" and l["contestant"] == n} for n in names}
    for l in lines:
        if l["time"] < start or l["time"] > finish:
            continue
        who = l.get("contestant")
        event = l["event"]
        if event == "pickup":
            basket[who] = l["basket"]
        elif event == "fall":
            falls[who] += 1
            fall_times[who].append(l["time"])
            basket[who] = 0
            falls_by_step[step_of[who]] = falls_by_step.get(step_of[who], 0) + 1
        elif event in ("delivery", "step"):
            longest_idle[who] = max(longest_idle[who], l["time"] - last_progress[who])
            last_progress[who] = l["time"]
            if event == "step":
                step_seconds.setdefault(step_of[who], []).append(l["time"] - step_begun[who])
                winner_steps.setdefault(who, {})[step_of[who]] = [l["time"] - step_begun[who]]
                step_begun[who] = l["time"]
                step_of[who] = l["step"]
                basket[who] = 0
            else:
                deliveries += 1
                basket[who] = max(0, basket[who] - 1)
                if l["complete"]:
                    complete[who].add(l["food"])
        elif event == "wrongDropArea":
            wrong += 1
            if l["food"] in quota_foods[who] and l["food"] not in complete[who]:
                lost_needed += max(0, basket[who] - l["basket"])
            basket[who] = l["basket"]
    for n in names:
        longest_idle[n] = max(longest_idle[n], finish - last_progress[n])
    winner = next((l["contestant"] for l in lines if l["event"] == "winner"), None)
    winner_steps = winner_steps.get(winner, {})
    chain = 0
    for times in fall_times.values():
        run = 0
        for i, t in enumerate(times):
            run = run + 1 if i and t - times[i - 1] <= CHAIN_GAP else 1
            chain = max(chain, run)
    return {
        "seed": seed, "decided": end["decided"], "seconds": end["raceSeconds"], "winner": winner,
        "falls": falls, "fallsByStep": falls_by_step, "longestIdle": longest_idle, "wrongDropArea": wrong,
        "deliveries": deliveries, "lostNeeded": lost_needed, "longestChain": chain, "stepSeconds": step_seconds,
        "winnerSteps": winner_steps,
        "loose": end.get("looseItems"), "outOfReach": end.get("outOfReach"), "stray": end.get("strayHanging"),
    }


def by_step_of(races, key):
    """The seconds every race lists under `key`, gathered by step, in step order."""
    gathered = {}
    for r in races:
        for step, seconds in r[key].items():
            gathered.setdefault(step, []).extend(seconds)
    return sorted(gathered.items())


def report(races, level):
    n = len(races)
    times = [r["seconds"] for r in races]
    contestants = sum(len(r["falls"]) for r in races)
    falls = sum(sum(r["falls"].values()) for r in races)
    by_step = {}
    for r in races:
        for step, count in r["fallsByStep"].items():
            by_step[step] = by_step.get(step, 0) + count
    idle = [(max(r["longestIdle"].values()), r["seed"], max(r["longestIdle"], key=r["longestIdle"].get)) for r in races]
    worst_idle = max(idle)
    most_falls = max((max(r["falls"].values()), r["seed"]) for r in races)
    each = [count for r in races for count in r["falls"].values()]
    loose = [r["loose"] for r in races]
    reach = [r["outOfReach"] for r in races]
    print(f"level {level}, {n} races (seeds {races[0]['seed']}..{races[-1]['seed']})")
    print(f"  undecided:            {sum(not r['decided'] for r in races)}")
    print(f"  race time:            median {statistics.median(times):.0f} s, 90th percentile "
          f"{percentile(times, 0.9):.0f} s, longest {max(times):.0f} s (seed {max(races, key=lambda r: r['seconds'])['seed']})")
    steps = ", ".join(f"{s} {c / n:.1f}" for s, c in sorted(by_step.items()))
    print(f"  knock-overs:          {falls / max(contestants, 1):.2f} per contestant and race "
          f"(per race by step: {steps or 'none'})")
    print(f"                        one contestant in one race: median {statistics.median(each):.0f}, 90th percentile "
          f"{percentile(each, 0.9)}, most {most_falls[0]} (seed {most_falls[1]}); never knocked over "
          f"{sum(c == 0 for c in each)} of {len(each)}")
    minutes = sum(r["seconds"] * len(r["falls"]) for r in races) / 60
    chains = [(r["longestChain"], r["seed"]) for r in races]
    print(f"                        {falls / max(minutes, 1e-9):.2f} per contestant and minute; longest chain "
          f"{max(chains)[0]} (seed {max(chains)[1]}), races with a chain of three or more "
          f"{sum(c >= 3 for c, _ in chains)}")
    print("  time in each step:    " + ", ".join(
        f"{s} median {statistics.median(v):.0f} s ({len(v)} done)" for s, v in by_step_of(races, "stepSeconds")))
    print("  the winner's steps:   " + ", ".join(
        f"{s} median {statistics.median(v):.0f} s" for s, v in by_step_of(races, "winnerSteps")))
    print(f"  no progress:          longest {worst_idle[0]:.0f} s ({worst_idle[2]}, seed {worst_idle[1]}), "
          f"median of each race's longest {statistics.median(i[0] for i in idle):.0f} s")
    deliveries = sum(r["deliveries"] for r in races)
    lost = sum(r["lostNeeded"] for r in races)
    print(f"  wrong drop area:      {sum(r['wrongDropArea'] for r in races) / n:.1f} hand-overs per race; "
          f"still-needed items lost there {lost} ({100 * lost / max(deliveries, 1):.2f}% of {deliveries} deliveries)")
    wins = {}
    for r in races:
        if r["decided"]:
            wins[r["winner"]] = wins.get(r["winner"], 0) + 1
    print(f"  wins:                 " + (", ".join(f"{w} {c}" for w, c in sorted(wins.items())) or "none"))
    print(f"  loose items at end:   median {statistics.median(loose):.0f}, most {max(loose)}; "
          f"out of reach median {statistics.median(reach):.0f}, most {max(reach)}")
    stray = [r["stray"] or 0 for r in races]
    print(f"  hanging fruit astray: {sum(s > 0 for s in stray)} races with fruit knocked away from its tree "
          f"(most {max(stray)} in one race)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seeds", type=parse_seeds, default=list(range(1, 41)), help="e.g. 1-40 or 3,7,100-120")
    parser.add_argument("--level", type=parse_seeds, default=[1], help="a level or levels, e.g. 10 or 1,10,25")
    parser.add_argument("--jobs", type=int, default=6, help="races at once (default 6)")
    parser.add_argument("--binary", type=Path, default=ROOT / "build/src/app/farmrace")
    parser.add_argument("--timeout", type=float, default=600, help="wall seconds one run may take")
    parser.add_argument("--time-limit", type=float, help="simulated seconds a race may run (the game's own limit "
                        "follows the level)")
    parser.add_argument("--json", type=Path, help="also write every race's summary to this file")
    parser.add_argument("--per-race", action="store_true", help="also print one line per race")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"race_stats: no program at {args.binary}; build first or give --binary")
    if min(args.level) < 1:
        sys.exit("race_stats: --level takes numbers of 1 or more")

    jobs = [(level, seed) for level in args.level for seed in args.seeds]
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda j: dict(run_race(args.binary, j[1], j[0], args.timeout, args.time_limit),
                                                level=j[0]), jobs))
    if args.json:
        args.json.write_text(json.dumps(results, indent=1) + "\n")
    failed = [r for r in results if "error" in r]
    for r in failed:
        print(f"level {r['level']} seed {r['seed']}: {r['error']}", file=sys.stderr)
    for level in args.level:
        races = [r for r in results if "error" not in r and r["level"] == level]
        print_level(races, level, args.per_race)
    return 1 if failed or not results else 0


def print_level(races, level, per_race):
    if per_race:
        for r in races:
            falls = sum(r["falls"].values())
            print(f"seed {r['seed']:>5}: {'won by ' + r['winner'] if r['decided'] else 'undecided':<20} "
                  f"{r['seconds']:6.0f} s, {falls:3d} knock-overs, longest no progress "
                  f"{max(r['longestIdle'].values()):4.0f} s, {r['loose']} loose items ({r['outOfReach']} out of reach)")
    if races:
        report(races, level)


if __name__ == "__main__":
    sys.exit(main())
