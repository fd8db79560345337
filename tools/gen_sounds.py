#!/usr/bin/env python3
"""Writes the game's short sound effects to assets/audio/*.wav.

The sounds are synthesised here (standard library only) so the repository holds no downloaded
audio. Re-run after changing a recipe: python3 tools/gen_sounds.py
"""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"


def tone(freq, seconds, volume=0.5, attack=0.005, decay=8.0, harmonics=(1.0, 0.3, 0.1)):
    """A plucked tone: a few harmonics under a fast attack and an exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(volume * env * s / sum(harmonics))
    return out


def sweep(f0, f1, seconds, volume=0.5, decay=3.0):
    """A glide from f0 to f1 Hz (phase-continuous)."""
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.01) * math.exp(-decay * t)
        out.append(volume * env * (math.sin(phase) + 0.25 * math.sin(3 * phase)) / 1.25)
    return out


def mix_at(track, samples, start_seconds):
    start = int(RATE * start_seconds)
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, s in enumerate(samples):
        track[start + i] += s
    return track


def click():
    return tone(1800.0, 0.045, volume=0.6, attack=0.001, decay=90.0, harmonics=(1.0, 0.5))


def win():
    track = []
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):  # C5 E5 G5 C6
        mix_at(track, tone(f, 0.35, volume=0.35, decay=7.0), 0.09 * k)
    return track


def lose():
    track = []
    for k, f in enumerate((392.0, 349.23, 311.13)):  # G4 F4 Eb4
        mix_at(track, tone(f, 0.3, volume=0.35, decay=6.0), 0.16 * k)
    return mix_at(track, sweep(300.0, 150.0, 0.45, volume=0.3), 0.48)


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1.0, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s / peak)) * 32767)) for s in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{OUT / name}.wav: {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    write("Click", click())
    write("Win", win())
    write("Lose", lose())
