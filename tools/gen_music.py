#!/usr/bin/env python3
"""Writes the game's music loop to assets/audio/Theme.wav.

Eight bars of a calm I-vi-IV-V progression (pad, arpeggio, bass, a small tune and a soft shaker),
synthesised here with the standard library only. The loop is seamless: every note that rings past
the last bar is mixed back into the first, so the end flows into the start with no click.

The file is IMA ADPCM (4 bits a sample, mono), which the engine's WAV loader decodes; the encoder
is below. The sample count is a whole number of ADPCM blocks, so no padding of silence sits at the
loop point. Re-run after changing the recipe: python3 tools/gen_music.py
"""

import math
import random
import struct
from pathlib import Path

# The engine's mixing rate: a clip at another rate is resampled once when it loads, and that
# resampling treats what lies past either end as silence, which would put a click at the seam.
RATE = 48000
BLOCK_ALIGN = 1024                             # bytes per ADPCM block (mono)
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 4) * 2 + 1  # 2041: the header sample plus two per byte
BEAT = SAMPLES_PER_BLOCK * 14                  # 28574 samples, about 100 beats a minute
BARS = 8
BEATS_PER_BAR = 4
LENGTH = BARS * BEATS_PER_BAR * BEAT           # a whole number of blocks
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"

# MIDI note numbers: C major's I-vi-IV-V, twice.
CHORDS = [(48, 52, 55), (45, 48, 52), (41, 45, 48), (43, 47, 50)] * 2
# The tune, as (beat, length in beats, note); it rests on the chord tones.
TUNE = [
    (0, 1.5, 76), (1.5, 0.5, 74), (2, 2, 72),
    (4, 1, 72), (5, 1, 76), (6, 2, 79),
    (8, 1.5, 77), (9.5, 0.5, 76), (10, 2, 72),
    (12, 2, 74), (14, 2, 71),
    (16, 1.5, 76), (17.5, 0.5, 79), (18, 2, 81),
    (20, 1, 79), (21, 1, 76), (22, 2, 72),
    (24, 1.5, 77), (25.5, 0.5, 76), (26, 2, 74),
    (28, 3, 72), (31, 1, 74),
]


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def add_note(track, start, seconds, hz, volume, attack, decay, harmonics, release=0.05):
    """Mixes one note into the circular track: a few harmonics under an attack, an exponential
    decay and a short release at its end."""
    n = int(seconds * RATE)
    norm = sum(harmonics)
    step = [2.0 * math.pi * hz * (k + 1) / RATE for k in range(len(harmonics))]
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t) * min(1.0, (seconds - t) / release)
        s = 0.0
        for k, a in enumerate(harmonics):
            s += a * math.sin(step[k] * i)
        track[(start + i) % LENGTH] += volume * env * s / norm


def compose():
    track = [0.0] * LENGTH
    bar = BEAT * BEATS_PER_BAR
    bar_seconds = bar / RATE
    beat_seconds = BEAT / RATE
    for b, chord in enumerate(CHORDS):
        start = b * bar
        # Pad: the chord held across the bar, slow in and out, slightly detuned pairs.
        for note in chord:
            for detune in (0.998, 1.002):
                add_note(track, start, bar_seconds * 1.1, freq(note + 12) * detune, 0.045,
                         attack=0.6, decay=0.25, harmonics=(1.0, 0.25), release=0.6)
        # Bass on beats one and three.
        for beat in (0, 2):
            add_note(track, start + beat * BEAT, beat_seconds * 1.8, freq(chord[0] - 12), 0.22,
                     attack=0.01, decay=1.6, harmonics=(1.0, 0.45, 0.1))
        # Arpeggio in eighths, up and down the chord an octave above the pad.
        pattern = [0, 1, 2, 1, 0, 1, 2, 1]
        for k, idx in enumerate(pattern):
            add_note(track, start + k * BEAT // 2, 0.7, freq(chord[idx] + 24), 0.07,
                     attack=0.004, decay=5.0, harmonics=(1.0, 0.35, 0.12))
    for beat, length, note in TUNE:
        add_note(track, int(beat * BEAT), length * beat_seconds + 0.25, freq(note), 0.12,
                 attack=0.02, decay=1.2, harmonics=(1.0, 0.2, 0.06), release=0.2)
    # A soft shaker on the off-beats: short bursts of smoothed noise.
    rng = random.Random(15)
    for beat in range(BARS * BEATS_PER_BAR):
        start = beat * BEAT + BEAT // 2
        smooth = 0.0
        for i in range(int(0.06 * RATE)):
            smooth = 0.6 * smooth + 0.4 * rng.uniform(-1.0, 1.0)
            track[(start + i) % LENGTH] += 0.03 * math.exp(-60.0 * i / RATE) * (rng.uniform(-1.0, 1.0) - smooth)
    return track


STEP_TABLE = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
    73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
    449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
    2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
    32767,
]
INDEX_TABLE = [-1, -1, -1, -1, 2, 4, 6, 8]


def encode_ima_adpcm(pcm):
    """Mono 16-bit samples to IMA ADPCM blocks of BLOCK_ALIGN bytes: each block starts with its
    first sample exact, then packs the rest two to a byte, low nibble first."""
    assert len(pcm) % SAMPLES_PER_BLOCK == 0
    out = bytearray()
    index = 0
    for b in range(0, len(pcm), SAMPLES_PER_BLOCK):
        block = pcm[b:b + SAMPLES_PER_BLOCK]
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        nibbles = []
        for sample in block[1:]:
            step = STEP_TABLE[index]
            diff = sample - predictor
            nibble = 0
            if diff < 0:
                nibble = 8
                diff = -diff
            delta = step >> 3
            if diff >= step:
                nibble |= 4
                diff -= step
                delta += step
            step >>= 1
            if diff >= step:
                nibble |= 2
                diff -= step
                delta += step
            step >>= 1
            if diff >= step:
                nibble |= 1
                delta += step
            predictor = predictor - delta if nibble & 8 else predictor + delta
            predictor = max(-32768, min(32767, predictor))
            index = max(0, min(88, index + INDEX_TABLE[nibble & 7]))
            nibbles.append(nibble)
        for k in range(0, len(nibbles), 2):
            out.append(nibbles[k] | (nibbles[k + 1] << 4))
    return bytes(out)


def write(name, samples):
    peak = max(abs(s) for s in samples)
    pcm = [int(round(max(-1.0, min(1.0, 0.8 * s / peak)) * 32767)) for s in samples]
    data = encode_ima_adpcm(pcm)
    byte_rate = RATE * BLOCK_ALIGN // SAMPLES_PER_BLOCK
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, byte_rate, BLOCK_ALIGN, 4, 2, SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(pcm))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", len(fact)) + fact
            + b"data" + struct.pack("<I", len(data)) + data)
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / f"{name}.wav"
    path.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)
    print(f"{path}: {len(pcm) / RATE:.2f} s, {path.stat().st_size} bytes, IMA ADPCM mono {RATE} Hz")


if __name__ == "__main__":
    write("Theme", compose())
