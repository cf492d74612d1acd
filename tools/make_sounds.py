#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/Sounds/ as 16-bit mono WAV files.

Everything is made from sine tones and seeded noise, so running it again gives the same bytes.
Usage: python3 tools/make_sounds.py [output directory]
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK = 0.8  # headroom for several clips mixed at once


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(into, clip, start=0.0):
    """Mixes clip into `into` from `start` seconds, growing it when needed."""
    offset = int(start * RATE)
    if len(into) < offset + len(clip):
        into.extend([0.0] * (offset + len(clip) - len(into)))
    for i, s in enumerate(clip):
        into[offset + i] += s


def tone(freq, seconds, attack=0.005, decay=4.0, harmonics=(1.0,)):
    """A struck tone: quick attack, exponential decay; harmonics are the overtone weights."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = sum(w * math.sin(2 * math.pi * freq * (k + 1) * t) for k, w in enumerate(harmonics))
        out.append(env * s)
    return out


def noise(rng, seconds, smooth):
    """White noise through a one-pole low-pass; smooth in (0, 1), higher is darker."""
    out, last = [], 0.0
    for _ in range(int(seconds * RATE)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last)
    return out


def clap(rng):
    """One hand clap: a few milliseconds of bright noise with a fast decay."""
    n = int(0.03 * RATE)
    return [rng.uniform(-1, 1) * math.exp(-i / (0.006 * RATE)) for i in range(n)]


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade_out(samples, seconds=0.02):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - 1 - i] *= i / n
    return samples


def victory_applause():
    rng = random.Random(7)
    out = silence(2.6)
    # A fanfare: C5 E5 G5, then a held C6.
    bright = (1.0, 0.45, 0.25, 0.1)
    for start, freq, length in ((0.0, 523.25, 0.25), (0.15, 659.25, 0.25), (0.3, 783.99, 0.3), (0.45, 1046.5, 1.2)):
        add(out, [0.35 * s for s in tone(freq, length, decay=2.5, harmonics=bright)], start)
    # Applause swells in behind it and dies away.
    t = 0.2
    while t < 2.5:
        density = 60 if t < 1.6 else 60 * (2.5 - t) / 0.9 + 5
        level = 0.25 * (min(1.0, (t - 0.2) / 0.4) if t < 0.6 else (1.0 if t < 1.6 else (2.5 - t) / 0.9))
        add(out, [level * rng.uniform(0.5, 1.0) * s for s in clap(rng)], t)
        t += rng.expovariate(density)
    return fade_out(normalise(out))


def perfect():
    out = silence(0.7)
    bell = (1.0, 0.3, 0.12)
    for i, freq in enumerate((880.0, 1108.73, 1318.51, 1760.0)):
        add(out, tone(freq, 0.55 - i * 0.06, decay=6.0, harmonics=bell), i * 0.06)
    return fade_out(normalise(out))


def shake():
    rng = random.Random(11)
    body = noise(rng, 0.45, 0.55)
    out = []
    for i, s in enumerate(body):
        t = i / RATE
        rustle = 0.55 + 0.45 * math.sin(2 * math.pi * 17 * t)  # leaves rattling
        env = min(1.0, t / 0.02) * math.exp(-5.0 * t)
        out.append(s * rustle * env)
    return fade_out(normalise(out))


def complete():
    out = silence(0.6)
    add(out, tone(1318.51, 0.3, decay=9.0, harmonics=(1.0, 0.2)), 0.0)
    add(out, tone(1760.0, 0.45, decay=7.0, harmonics=(1.0, 0.2)), 0.12)
    return fade_out(normalise(out))


CLIPS = {
    "victory-applause": victory_applause,
    "perfect": perfect,
    "shake": shake,
    "complete": complete,
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "Sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    for key, make in CLIPS.items():
        samples = make()
        write(out_dir / f"{key}.wav", samples)
        print(f"{key}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
