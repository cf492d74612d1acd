#!/usr/bin/env python3
"""Checks a capture of the game's sound against the clips the game says it started.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=race.raw \\
        farmrace --headless --autoplay --audio --seed 5 > played.txt
    python3 tools/sound_capture.py race.raw played.txt

The capture is what SDL's disk driver wrote: 32-bit float stereo at 48 kHz. played.txt holds
the run's "sound TIME CLIP" lines. A 10 ms window of the capture is loud when its peak stands
above the background tune's; each started one-shot should be heard (a loud window) soon after
its time, and no loud window should come without a clip started in the second before it (the
capture starts when the device opens, a moment before the game's time 0, so the offset between
the two is found first, with its slow drift). Sound events are runs of loud windows apart by 50 ms or more, so a
burst of pickups counts as one. Standard library only.
"""
import math
import sys
from array import array

RATE = 48000
WINDOW = RATE // 100  # 10 ms
TUNE_PEAK = 0.5 * 0.35  # the tune's normalised peak times its source's volume
# The disk driver keeps time by sleeping between buffers, so a clip can reach the file this much
# after the game started it.
LATE = 0.25


def windows(path):
    """Peak and RMS of every 10 ms window, both channels together."""
    data = array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    peaks, rms = [], []
    step = WINDOW * 2
    for i in range(0, len(data) - step + 1, step):
        chunk = data[i:i + step]
        peaks.append(max(max(chunk), -min(chunk)))
        rms.append(math.sqrt(sum(x * x for x in chunk[::8]) / (step // 8)))
    return peaks, rms


def events(peaks, threshold):
    """Start times (s) of runs of loud windows; a gap of 50 ms or more starts a new run."""
    out, last = [], -10
    for i, p in enumerate(peaks):
        if p > threshold:
            if i - last > 5:
                out.append(i / 100)
            last = i
    return out


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    peaks, rms = windows(sys.argv[1])
    played = []
    for line in open(sys.argv[2]):
        parts = line.split()
        if len(parts) == 3 and parts[0] == "sound":
            played.append((float(parts[1]), parts[2].removeprefix("Sounds/")))
    shots = [(t, c) for t, c in played if c != "tune"]
    found = events(peaks, TUNE_PEAK * 1.15)

    threshold = TUNE_PEAK * 1.15
    loud = [p > threshold for p in peaks]

    def heard(t):
        """A loud window within LATE s of the start."""
        i = round(t * 100)
        return any(loud[j] for j in range(max(i - 2, 0), min(i + round(LATE * 100) + 1, len(loud))))

    def matched(fit):
        a, b = fit
        return sum(heard(t + a + b * t) for t, _ in shots)

    # The device's clock runs a little apart from the game's, so the offset drifts: fit it as a
    # line, offset a at time 0 and b seconds more per second.
    fit = max(((k / 100, d / 10000) for k in range(0, 200) for d in range(-30, 31)), key=matched)
    hits = matched(fit)
    offset = fit[0]
    seconds = len(peaks) / 100
    quiet = sorted(rms)[len(rms) // 2]
    print(f"capture: {seconds:.1f} s, peak {db(max(peaks)):.1f} dBFS, median window RMS {db(quiet):.1f} dBFS")
    print(f"started: {len(played)} clips ({len(shots)} one-shots and the tune)")
    counts = {}
    for _, c in played:
        counts[c] = counts.get(c, 0) + 1
    print("  " + ", ".join(f"{c} {n}" for c, n in sorted(counts.items())))
    # Loud windows that no clip started in the second before explains: sound from nowhere.
    starts = sorted(t + fit[0] + fit[1] * t for t, _ in shots)
    stray = sum(1 for i, l in enumerate(loud) if l and not any(0 <= i / 100 - s <= 1.0 for s in starts))
    print(f"heard: {len(found)} sound events above the tune; {hits} of {len(shots)} one-shots are heard within "
          f"{LATE * 1000:.0f} ms of their start (capture offset {offset:.2f} s, drifting {fit[1] * 1000:+.1f} ms/s); {stray} loud windows that no clip explains")
    for clip in sorted(counts):
        if clip == "tune":
            continue
        times = [t for t, c in shots if c == clip]
        shown = ", ".join(f"{t:.1f}" for t in times[:8]) + (" ..." if len(times) > 8 else "")
        print(f"  {clip}: {shown}")


if __name__ == "__main__":
    main()
