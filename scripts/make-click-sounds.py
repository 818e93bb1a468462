#!/usr/bin/env python3
"""Writes the default sounds into resources/sounds: the click sounds clickdown.wav and clickup.wav
(short synthetic clicks: a decaying tone with a little noise at its start) and the notification
sounds success.wav (two rising tones), error.wav (two low tones) and frame_saved.wav (a shutter
click). All are 16-bit mono at 48000 Hz. Run it again only to change the sounds; the files are
kept in the repository.
"""
import math
import os
import random
import struct
import wave

RATE = 48000


def click(frequency, length_ms, decay_ms, gain, seed):
    rng = random.Random(seed)
    samples = []
    for n in range(int(RATE * length_ms / 1000)):
        t = n / RATE
        envelope = math.exp(-t * 1000.0 / decay_ms)
        noise = rng.uniform(-1.0, 1.0) * math.exp(-t * 1000.0 / 1.5)
        value = gain * envelope * (0.8 * math.sin(2 * math.pi * frequency * t) + 0.35 * noise)
        samples.append(max(-32767, min(32767, int(value * 32767))))
    return samples


def tones(parts, gain):
    """Tones one after the other: (frequency, length in ms) pairs, each faded in and out."""
    samples = []
    for frequency, length_ms in parts:
        count = int(RATE * length_ms / 1000)
        fade = int(RATE * 0.008)
        for n in range(count):
            envelope = min(1.0, n / fade, (count - n) / fade)
            value = gain * envelope * math.sin(2 * math.pi * frequency * n / RATE)
            samples.append(int(value * 32767))
    return samples


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")
os.makedirs(folder, exist_ok=True)
write(os.path.join(folder, "clickdown.wav"), click(1800.0, 45, 9.0, 0.7, 1))
write(os.path.join(folder, "clickup.wav"), click(2600.0, 30, 6.0, 0.45, 2))
write(os.path.join(folder, "success.wav"), tones([(880.0, 110), (1320.0, 170)], 0.45))
write(os.path.join(folder, "error.wav"), tones([(330.0, 160), (0.0, 40), (262.0, 220)], 0.5))
write(os.path.join(folder, "frame_saved.wav"), click(1200.0, 70, 14.0, 0.6, 3) + click(2200.0, 40, 8.0, 0.4, 4))
