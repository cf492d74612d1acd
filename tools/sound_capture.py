#!/usr/bin/env python3
"""Checks a capture of the game's sound against the clips the game says it started.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=race.raw \\
        farmrace --headless --autoplay --audio --seed 5 > played.txt
    python3 tools/sound_capture.py race.raw played.txt

The capture is what SDL's disk driver wrote: 32-bit float stereo at 48 kHz. played.txt holds
the run's "sound TIME CLIP" lines. A 10 ms window of the capture is loud when its peak stands
above the background tune's; each started one-shot should be heard (a loud window) soon after
its time, and no loud window should come without a clip playing at the time (the
capture starts when the device opens, a moment before the game's time 0, so the offset between
the two is found first, with its slow drift). Sound events are runs of loud windows apart by 50 ms or more, so a
burst of pickups counts as one. Standard library only.
"""
import math
import sys
import wave
from array import array
from pathlib import Path

RATE = 48000
WINDOW = RATE // 100  # 10 ms
TUNE_PEAK = 0.5 * 0.35  # the tune's normalised peak times its source's volume
# A clip reaches the file a device buffer (21 ms) or so after the game started it, and the
# driver's clock wanders within a stretch too; this much is allowed.
LATE = 0.1
SEGMENT = 10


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


def clip_seconds(clip):
    """The clip's length, from its file under content/Sounds."""
    path = Path(__file__).resolve().parent.parent / "content" / "Sounds" / f"{clip}.wav"
    with wave.open(str(path)) as w:
        return w.getnframes() / w.getframerate()


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    peaks, rms = windows(sys.argv[1])
    played = []
    with open(sys.argv[2]) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "sound":
                played.append((float(parts[1]), parts[2].removeprefix("Sounds/")))
    seconds = len(peaks) / 100
    # The file ends when the device closes, a moment after the game's last frame: clips started
    # in the last two seconds (the offset's range) may not be in it.
    shots = [(t, c) for t, c in played if c != "tune" and t < seconds - 2.0]
    late = sum(1 for t, c in played if c != "tune") - len(shots)
    threshold = TUNE_PEAK * 1.15
    found = events(peaks, threshold)
    loud = [p > threshold for p in peaks]

    def heard(t):
        """A loud window within LATE s of the start."""
        i = round(t * 100)
        return any(loud[j] for j in range(max(i - 2, 0), min(i + round(LATE * 100) + 1, len(loud))))

    lengths = {c: clip_seconds(c) for c in {c for _, c in shots}}

    # The disk driver keeps time by sleeping, so on a busy machine the file falls behind or runs
    # ahead of the game by a few tenths of a second over a race: the offset is found anew for
    # each stretch of SEGMENT seconds, the one under which the most of its one-shots are heard.
    def best_offset(part):
        return max((k / 100 for k in range(-100, 200)), key=lambda o: sum(heard(t + o) for t, _ in part))

    offsets = {}
    for start in range(0, int(seconds) + 1, SEGMENT):
        part = [(t, c) for t, c in shots if start <= t < start + SEGMENT]
        if part:
            offsets[start] = best_offset(part)
    placed = [(t + offsets[int(t // SEGMENT) * SEGMENT], c) for t, c in shots]
    hits = sum(heard(t) for t, _ in placed)
    spans = [(t, lengths[c] + LATE) for t, c in placed]
    # Loud windows that no clip playing at the time explains: sound from nowhere.
    strays = sum(1 for i, l in enumerate(loud) if l and not any(-0.02 <= i / 100 - s <= n for s, n in spans))
    quiet = sorted(rms)[len(rms) // 2]
    print(f"capture: {seconds:.1f} s, peak {db(max(peaks)):.1f} dBFS, median window RMS {db(quiet):.1f} dBFS")
    print(f"started: {len(played)} clips ({len(shots) + late} one-shots and the tune)")
    counts = {}
    for _, c in played:
        counts[c] = counts.get(c, 0) + 1
    print("  " + ", ".join(f"{c} {n}" for c, n in sorted(counts.items())))
    print(f"heard: {len(found)} sound events above the tune; {hits} of {len(shots)} one-shots (leaving out the {late} "
          f"started in the last 2 s) are heard within "
          f"{LATE * 1000:.0f} ms of their start (capture offset from "
          f"{min(offsets.values()):+.2f} to {max(offsets.values()):+.2f} s over the run)")
    print(f"  {strays} loud windows that no clip playing explains")
    for clip in sorted(counts):
        if clip == "tune":
            continue
        times = [t for t, c in shots if c == clip]
        shown = ", ".join(f"{t:.1f}" for t in times[:8]) + (" ..." if len(times) > 8 else "")
        print(f"  {clip}: {shown}")


if __name__ == "__main__":
    main()
