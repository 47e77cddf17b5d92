#!/usr/bin/python3
"""Synthesises the framework's sound effects and encodes them as MP3.

    sounds.py <lame> <package root>

Everything is computed from fixed formulas (the noise comes from a seeded
generator), and lame writes no tags or dates, so a run always gives the same
bytes.  lame -b 64 writes its gapless header, so decoders get the exact length.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100


def noise(seed):
    state = seed
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state / 0x3FFFFFFF - 1.0


def click():
    # A soft wooden "tock": two damped partials with a tiny noise transient.
    n = int(RATE * 0.09)
    rnd = noise(7)
    out = []
    for i in range(n):
        t = i / RATE
        body = math.sin(2 * math.pi * 1250 * t) * math.exp(-t * 70) + 0.5 * math.sin(2 * math.pi * 2630 * t) * math.exp(-t * 110)
        tick = next(rnd) * math.exp(-t * 900) * 0.4
        out.append(0.55 * (body + tick))
    return out


def photo():
    # A camera shutter: two filtered noise bursts.
    n = int(RATE * 0.32)
    rnd = noise(11)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += 0.35 * (next(rnd) - low)
        env = math.exp(-t * 60) + (math.exp(-(t - 0.14) * 45) if t > 0.14 else 0.0) * 0.8
        out.append(0.6 * low * env)
    return out


SOUNDS = {
    "zlsounds/click.mp3": click,
    "zlsounds/photo.mp3": photo,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    lame, root = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in SOUNDS.items():
            wav = os.path.join(tmp, "in.wav")
            write_wav(wav, make())
            out = os.path.join(root, name)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run([lame, "--quiet", "-b", "64", "-m", "m", "--resample", "44.1", wav, out + ".tmp"], check=True)
            os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
