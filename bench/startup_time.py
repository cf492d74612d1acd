#!/usr/bin/env python3
"""Times windowed starts of farmrace up to the first frame of the main menu on screen.

    bench/startup_time.py FARMRACE [RUNS] [--vs OTHER_FARMRACE]

Each run is a fresh process with a fresh data directory on the offscreen video driver
(SDL_VIDEODRIVER=offscreen, as the screenshots use), started with --startup-times, which prints
how long each step took. Cold runs get an empty shader cache of the graphics driver, warm runs
one that a first start filled; the two kinds take turns, and with --vs so do the two programs.
Printed: the median of each step over the runs, and 'before-main' (process start to main),
'total' (process start to the first frame on screen) and 'exit' (the frame to the end of the
process). Medians are in milliseconds.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(program, cache, work, index):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", MESA_SHADER_CACHE_DIR=cache)
    env.pop("MESA_SHADER_CACHE_DISABLE", None)
    data = os.path.join(work, f"data-{index}")
    started = time.time_ns()
    done = subprocess.run([program, "--startup-times", "--data-dir", data], env=env, capture_output=True, text=True)
    ended = time.time_ns()
    if done.returncode != 0:
        sys.exit(f"startup_time: {program} failed ({done.returncode}):\n{done.stderr}")
    steps, main_at = {}, None
    for line in done.stdout.splitlines():
        words = line.split()
        if len(words) >= 3 and words[0] == "startup":
            if words[1] == "main-at-unix-ns":
                main_at = int(words[2])
            else:
                steps[words[1]] = float(words[2])
    if main_at is None or "total" not in steps:
        sys.exit(f"startup_time: {program} printed no start-up times:\n{done.stdout}")
    before = (main_at - started) / 1e6
    steps["before-main"] = before
    steps["exit"] = (ended - started) / 1e6 - before - steps["total"]
    steps["total"] += before
    return steps


def main(argv):
    args = [a for a in argv if a != "--vs"]
    other = argv[argv.index("--vs") + 1] if "--vs" in argv else None
    if other:
        args.remove(other)
    if not args or not os.access(args[0], os.X_OK):
        sys.exit(__doc__)
    programs = [args[0]] + ([other] if other else [])
    runs = int(args[1]) if len(args) > 1 else 11
    with tempfile.TemporaryDirectory() as work:
        results = {(p, kind): [] for p in programs for kind in ("cold", "warm")}
        warm = {}
        for p in programs:
            warm[p] = os.path.join(work, f"cache-warm-{programs.index(p)}")
            run(p, warm[p], work, f"prime-{programs.index(p)}")
        for i in range(runs):
            for p in programs:
                cold = os.path.join(work, f"cache-cold-{i}-{programs.index(p)}")
                results[(p, "cold")].append(run(p, cold, work, f"cold-{i}-{programs.index(p)}"))
                results[(p, "warm")].append(run(p, warm[p], work, f"warm-{i}-{programs.index(p)}"))
    names = list(results[(programs[0], "cold")][0].keys())
    names = ["before-main"] + [n for n in names if n not in ("before-main", "total", "exit")] + ["total", "exit"]
    columns = [(p, kind) for p in programs for kind in ("cold", "warm")]
    print(f"medians of {runs} runs, ms")
    print(f"{'step':16}" + "".join(f"{kind + ' ' + chr(ord('A') + programs.index(p)):>12}" for p, kind in columns))
    for n in names:
        cells = []
        for c in columns:
            values = [r.get(n) for r in results[c]]
            cells.append(f"{statistics.median(values):12.1f}" if None not in values else f"{'-':>12}")
        print(f"{n:16}" + "".join(cells))
    for c in columns:
        totals = sorted(r["total"] for r in results[c])
        print(f"total {c[1]} {chr(ord('A') + programs.index(c[0]))}: min {totals[0]:.1f}, max {totals[-1]:.1f}")
    for i, p in enumerate(programs):
        print(f"{chr(ord('A') + i)} = {p}")


if __name__ == "__main__":
    main(sys.argv[1:])
