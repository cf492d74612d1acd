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

RATE = 48000  # the mixer's own rate: short clips load without resampling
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


def noise(rng, seconds, cutoff):
    """White noise through a one-pole low-pass at cutoff Hz, the same at any sample rate."""
    smooth = math.exp(-2 * math.pi * cutoff / RATE)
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
    body = noise(rng, 0.45, 4200)  # what a smoothing of 0.55 per sample at 44.1 kHz gave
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


def tap():
    """A short wooden click for buttons."""
    out = tone(1567.98, 0.06, attack=0.001, decay=70.0, harmonics=(1.0, 0.35))
    add(out, [0.5 * s for s in tone(783.99, 0.05, attack=0.001, decay=60.0)])
    return fade_out(normalise(out, 0.5), 0.01)


def pickup():
    """A soft rising blip: heard a hundred times a race, so quiet and quick."""
    n = int(0.09 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (660.0 + 2400.0 * t) / RATE  # glides up a fifth or so
        env = min(1.0, t / 0.004) * math.exp(-28.0 * t)
        out.append(env * (math.sin(phase) + 0.15 * math.sin(2 * phase)))
    return fade_out(normalise(out, 0.3), 0.01)


def beep():
    """A countdown second: a short square-ish beep at A5."""
    out = tone(880.0, 0.16, attack=0.003, decay=10.0, harmonics=(1.0, 0.0, 0.3, 0.0, 0.12))
    return fade_out(normalise(out, 0.6), 0.02)


def go():
    """\"GO !\": the countdown's beep an octave up, longer, with a fifth above it."""
    out = tone(1760.0, 0.45, attack=0.003, decay=5.0, harmonics=(1.0, 0.0, 0.3, 0.0, 0.12))
    add(out, [0.4 * s for s in tone(2637.02, 0.4, attack=0.003, decay=6.0)], 0.02)
    return fade_out(normalise(out, 0.7), 0.03)


def thud():
    """A knock-over: a low falling body blow with a little dull noise."""
    rng = random.Random(23)
    n = int(0.32 * RATE)
    out, phase = [], 0.0
    dust = noise(rng, 0.32, 900)
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (110.0 - 150.0 * t) / RATE  # sags as it lands
        env = min(1.0, t / 0.004) * math.exp(-14.0 * t)
        out.append(env * (math.sin(phase) + 0.6 * dust[i]))
    return fade_out(normalise(out, 0.8))


def buzz():
    """A wrong drop area: a short harsh low buzz, two pulses."""
    out = silence(0.34)
    for start in (0.0, 0.18):
        pulse = []
        for i in range(int(0.14 * RATE)):
            t = i / RATE
            saw = 2.0 * ((150.0 * t) % 1.0) - 1.0
            pulse.append(saw * min(1.0, t / 0.004) * math.exp(-6.0 * t))
        add(out, pulse, start)
    return fade_out(normalise(out, 0.55))


def sting():
    """A lost race: three falling notes, the last one held and sagging."""
    out = silence(1.3)
    warm = (1.0, 0.4, 0.2)
    for i, freq in enumerate((493.88, 440.0, 369.99)):
        held = 0.9 if i == 2 else 0.3
        add(out, tone(freq, held, attack=0.01, decay=3.0 if i == 2 else 6.0, harmonics=warm), i * 0.22)
    return fade_out(normalise(out, 0.7), 0.08)


# The background tune: a four-bar loop in C major at 120 beats a minute, bass and a plucked
# melody, quiet under the effects. Its length is a whole number of beats so the loop is seamless.
TUNE_BEAT = 0.5
TUNE_BASS = [130.81, 130.81, 174.61, 174.61, 196.0, 196.0, 130.81, 196.0]  # C C F F G G C G, two beats each
TUNE_MELODY = [  # (beat, frequency, beats held)
    (0, 523.25, 1), (1, 659.25, 1), (2, 783.99, 1), (3, 659.25, 1),
    (4, 698.46, 1), (5, 880.0, 1), (6, 783.99, 2),
    (8, 783.99, 1), (9, 659.25, 1), (10, 587.33, 1), (11, 493.88, 1),
    (12, 523.25, 1.5), (13.5, 587.33, 0.5), (14, 659.25, 2),
]


def tune():
    beats = 2 * len(TUNE_BASS)
    length = beats * TUNE_BEAT
    out = silence(length)
    for i, freq in enumerate(TUNE_BASS):
        add(out, [0.5 * s for s in tone(freq, 2 * TUNE_BEAT, attack=0.01, decay=2.0, harmonics=(1.0, 0.5, 0.2))],
            2 * i * TUNE_BEAT)
    for beat, freq, held in TUNE_MELODY:
        add(out, [0.35 * s for s in tone(freq, held * TUNE_BEAT, attack=0.004, decay=5.0, harmonics=(1.0, 0.3, 0.1))],
            beat * TUNE_BEAT)
    # Notes ringing past the end wrap round to the start, as they would in the loop.
    tail = out[int(length * RATE):]
    del out[int(length * RATE):]
    for i, s in enumerate(tail):
        out[i] += s
    return normalise(out, 0.5)


CLIPS = {
    "victory-applause": victory_applause,
    "perfect": perfect,
    "shake": shake,
    "complete": complete,
    "tap": tap,
    "pickup": pickup,
    "tune": tune,
    "beep": beep,
    "go": go,
    "thud": thud,
    "buzz": buzz,
    "sting": sting,
}
# The tune is the longest clip and has nothing high in it: a lower rate keeps the package small.
RATES = {"tune": 16000}


def resample(samples, rate):
    """Linear interpolation to another rate; fine for clips with nothing above a few kHz."""
    n = int(len(samples) * rate / RATE)
    out = []
    for i in range(n):
        x = i * RATE / rate
        j = int(x)
        f = x - j
        out.append(samples[j] * (1 - f) + samples[min(j + 1, len(samples) - 1)] * f)
    return out


def write(path, samples, rate=RATE):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "Sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    for key, make in CLIPS.items():
        samples = make()
        rate = RATES.get(key, RATE)
        write(out_dir / f"{key}.wav", samples if rate == RATE else resample(samples, rate), rate)
        print(f"{key}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
