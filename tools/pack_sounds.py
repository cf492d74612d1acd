#!/usr/bin/env python3
"""Packs the game's 16-bit PCM WAV clips as 4-bit IMA ADPCM WAV files, a quarter of the bytes.

The browser build downloads these in place of content/Sounds; the desktop keeps the originals.
Each file has the same name as its original, whole blocks of 512 bytes a channel, and a fact
chunk with the true number of frames (the game's loader trims the last block's padding to it).
A clip the format cannot follow closely (sharp edges, as in a sawtooth: its step size lags each
jump and then decays slowly) is copied as it is; a line for each clip says which it got.
The same input gives the same bytes. Standard library only.
Usage: python3 tools/pack_sounds.py SOURCE_DIR OUTPUT_DIR
"""

import math
import shutil
import struct
import sys
import wave
from array import array
from pathlib import Path

BLOCK_BYTES = 512  # per channel
# Below this signal-to-error ratio a clip keeps its 16-bit samples.
MIN_SNR_DB = 20.0

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
    73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
    449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
    2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
    32767,
]
INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]


# A block starts with each channel's first sample and step index (four bytes), then two
# samples to a byte.
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1


class Channel:
    """One channel's predictor and step index, moved exactly as a decoder moves them."""

    def __init__(self):
        self.predicted = 0
        self.index = 0

    def code(self, sample):
        """The nibble nearest to sample, and the predictor moved by it."""
        step = STEPS[self.index]
        diff = sample - self.predicted
        nibble = 8 if diff < 0 else 0
        diff = abs(diff)
        # The magnitude m stands for (2m + 1) / 8 steps: the nearest is floor(4 diff / step).
        magnitude = min(7, diff * 4 // step)
        nibble |= magnitude
        delta = step >> 3
        if magnitude & 4:
            delta += step
        if magnitude & 2:
            delta += step >> 1
        if magnitude & 1:
            delta += step >> 2
        self.predicted = max(-32768, min(32767, self.predicted - delta if nibble & 8 else self.predicted + delta))
        self.index = max(0, min(88, self.index + INDEX_MOVES[magnitude]))
        return nibble


def encode(frames, channels):
    """frames: interleaved 16-bit samples. The data chunk's bytes, padded to whole blocks, and
    the samples a decoder gets back."""
    per_block = SAMPLES_PER_BLOCK
    count = len(frames) // channels
    state = [Channel() for _ in range(channels)]
    out = bytearray()
    decoded = array("h", frames)
    for start in range(0, count, per_block):
        for c, ch in enumerate(state):
            ch.predicted = frames[start * channels + c]
            out += struct.pack("<hBB", ch.predicted, ch.index, 0)
        # Then groups of eight samples, four bytes a channel in turn, low nibble first.
        for group in range(start + 1, start + per_block, 8):
            for c, ch in enumerate(state):
                nibbles = []
                for f in range(group, group + 8):
                    sample = frames[f * channels + c] if f < count else ch.predicted
                    nibbles.append(ch.code(sample))
                    if f < count:
                        decoded[f * channels + c] = ch.predicted
                out += bytes(nibbles[i] | nibbles[i + 1] << 4 for i in range(0, 8, 2))
    return bytes(out), decoded


def snr_db(original, decoded):
    signal = sum(s * s for s in original)
    error = sum((a - b) ** 2 for a, b in zip(original, decoded))
    return math.inf if error == 0 else 10 * math.log10(max(signal, 1) / error)


def pack(source, target):
    with wave.open(str(source)) as w:
        channels, width, rate, count = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise SystemExit(f"{source}: only 16-bit PCM is packed, not {8 * width}-bit")
        frames = array("h")
        frames.frombytes(w.readframes(count))
    if sys.byteorder == "big":
        frames.byteswap()
    data, decoded = encode(frames, channels)
    snr = snr_db(frames, decoded)
    if snr < MIN_SNR_DB:
        shutil.copyfile(source, target)
        return f"kept, packed it would be {snr:.1f} dB"
    block_align = BLOCK_BYTES * channels
    per_block = SAMPLES_PER_BLOCK
    fmt = struct.pack("<HHIIHHHH", 0x11, channels, rate, block_align * rate // per_block, block_align, 4, 2,
                      per_block)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, count) + b"data" +
              struct.pack("<I", len(data)) + data)
    target.write_bytes(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)
    return f"packed, {snr:.1f} dB"


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, target = Path(sys.argv[1]), Path(sys.argv[2])
    target.mkdir(parents=True, exist_ok=True)
    for path in sorted(source.glob("*.wav")):
        print(f"{path.name}: {pack(path, target / path.name)}")


if __name__ == "__main__":
    main()
