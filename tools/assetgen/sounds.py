#!/usr/bin/python3
"""Synthesises the framework's and the game's sounds and encodes them as MP3.

    sounds.py <lame> <espeak-ng> <package root>

The spoken colour names come from espeak-ng (English), trimmed of silence
and spoken faster where needed to stay within 0.8 s.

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


# ---- the game's effects and music

def render(length, parts):
    """Mixes (start, samples) pairs into `length` seconds of silence."""
    out = [0.0] * int(RATE * length)
    for start, samples in parts:
        i0 = int(RATE * start)
        for i, v in enumerate(samples):
            if i0 + i < len(out):
                out[i0 + i] += v
    return out


def tone(freq, length, volume=0.5, attack=0.005, decay=8.0, harmonics=(1.0, 0.3, 0.1), glide=0.0):
    """A plucked tone; `glide` bends the pitch by that factor over its length."""
    n = int(RATE * length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / length)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay) * min(1.0, (length - t) / 0.01)
        out.append(volume * env * sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics)))
    return out


def chirp(f0, f1, length, volume=0.4):
    """A bird's peep: a fast sine sweep with a soft bell envelope."""
    n = int(RATE * length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        out.append(volume * math.sin(math.pi * t) ** 2 * math.sin(phase))
    return out


def filtered_noise(length, seed, smooth, env):
    """Noise through a one-pole low-pass (`smooth` 0..1, lower is darker)."""
    n = int(RATE * length)
    rnd = noise(seed)
    out, low = [], 0.0
    for i in range(n):
        low += smooth * (next(rnd) - low)
        out.append(low * env(i / RATE))
    return out


def burst(length, seed, smooth=0.5, decay=40.0, volume=0.6):
    return filtered_noise(length, seed, smooth, lambda t: volume * math.exp(-t * decay) * min(1.0, t / 0.002))


def note_freq(semitone):
    return 440.0 * 2 ** ((semitone - 9) / 12.0)  # 0 = middle C


def tune(melody, beat, volume, harmonics, decay):
    """(beat, semitone, beats) triples as plucked notes."""
    return [(b * beat, tone(note_freq(s), d * beat + 0.15, volume, decay=decay, harmonics=harmonics)) for b, s, d in melody]


def looped(length, parts):
    """Like render, but what rings past the end comes round to the start, so
    the file loops without a click."""
    n = int(RATE * length)
    out = [0.0] * n
    for start, samples in parts:
        i0 = int(RATE * start)
        for i, v in enumerate(samples):
            out[(i0 + i) % n] += v
    return out


def bg():
    # 16 bars of a light tune at 120 bpm over a bouncing bass: 32 s would be
    # long to synthesise, so 8 bars of 2 s each, looping.
    beat = 0.5
    melody = [(0, 12, 1), (1, 16, 1), (2, 19, 1), (3, 16, 1), (4, 17, 1), (5, 21, 1), (6, 19, 2),
              (8, 16, 1), (9, 14, 1), (10, 12, 1), (11, 14, 1), (12, 16, 1), (13, 12, 1), (14, 14, 2),
              (16, 12, 1), (17, 16, 1), (18, 19, 1), (19, 24, 1), (20, 21, 1), (21, 19, 1), (22, 17, 2),
              (24, 16, 1), (25, 17, 1), (26, 14, 1), (27, 11, 1), (28, 12, 4)]
    bass = []
    roots = [0, 5, 7, 0, 0, 5, 7, 0]
    for bar, root in enumerate(roots):
        for k in range(4):
            bass.append((bar * 4 + k, root - 12 + (7 if k % 2 else 0), 1))
    parts = tune(melody, beat, 0.28, (1.0, 0.25, 0.08), 5.0) + tune(bass, beat, 0.22, (1.0, 0.5, 0.2), 7.0)
    # A soft shaker on the off-beats.
    parts += [((k + 0.5) * beat, burst(0.06, 100 + k, 0.9, 70, 0.08)) for k in range(32)]
    return looped(16.0, parts)


def bonus_bg():
    beat = 0.3
    melody = []
    scale = [12, 14, 16, 19, 21, 24]
    for k in range(36):
        melody.append((k, scale[(k * 3 + k // 6) % 6], 1))
    bass = [(k * 2, (0, 7, 5, 7)[(k // 2) % 4] - 12, 2) for k in range(18)]
    parts = tune(melody, beat, 0.25, (1.0, 0.1, 0.3), 6.0) + tune(bass, beat, 0.22, (1.0, 0.5), 4.0)
    parts += [(k * beat, burst(0.05, 300 + k, 0.9, 80, 0.1)) for k in range(36)]
    return render(12.0, parts)


def fanfare(notes, step, length, volume=0.22):
    return render(length, [(i * step, tone(note_freq(s), length - i * step, volume, decay=3.0, harmonics=(1.0, 0.5, 0.3, 0.15)))
                           for i, s in enumerate(notes)])


def flaps(length, rate_hz, seed):
    # Wing beats: soft low noise swells, with a whoosh over the whole flight.
    return filtered_noise(length, seed, 0.08,
                          lambda t: (0.5 + 0.5 * math.sin(2 * math.pi * rate_hz * t)) ** 3 * 0.9 * min(1.0, t / 0.3, (length - t) / 0.4))


def scratch():
    return render(1.0, [(0.12 * k, burst(0.09, 40 + k, 0.6, 25, 0.45)) for k in range(8)])


def laugh():
    # "Ha-ha-ha": vowel-like bursts falling in pitch.
    parts = []
    for k in range(5):
        f = 520 - 30 * k
        parts.append((0.22 * k, tone(f, 0.16, 0.35, attack=0.01, decay=10, harmonics=(0.6, 1.0, 0.5, 0.3))))
    return render(1.2, parts)


def boing():
    return tone(180, 0.7, 0.5, attack=0.004, decay=4.0, harmonics=(1.0, 0.4), glide=2.5)


def splat():
    return render(0.32, [(0, burst(0.3, 51, 0.25, 18, 0.6)), (0, tone(140, 0.2, 0.3, decay=20, glide=-0.4))])


def dip():
    return render(0.25, [(0, tone(300, 0.22, 0.45, attack=0.003, decay=12, harmonics=(1.0,), glide=1.2))])


def pop():
    return render(0.2, [(0, tone(700, 0.06, 0.5, attack=0.001, decay=50, harmonics=(1.0,), glide=-0.5)), (0, burst(0.05, 61, 0.8, 120, 0.4))])


def egg_break():
    return render(1.2, [(t, burst(0.05, 70 + k, 0.95, 160, 0.7)) for k, t in enumerate((0.0, 0.18, 0.31, 0.55, 0.62, 0.8, 0.95))])


def peeps():
    return render(0.8, [(0.0, chirp(2400, 3200, 0.12)), (0.2, chirp(2500, 3400, 0.12)), (0.45, chirp(2300, 3600, 0.18))])


def paper(seed):
    def make():
        return filtered_noise(0.35, seed, 0.7, lambda t: 0.5 * (0.5 + 0.5 * math.sin(2 * math.pi * 23 * t)) * math.exp(-t * 6) * min(1.0, t / 0.01))
    return make


def rattle():
    return render(0.5, [(0.045 * k, burst(0.04, 80 + k, 0.7, 90, 0.5)) for k in range(11)])


def drop_in():
    return render(0.6, [(0, tone(1400, 0.4, 0.3, decay=3, harmonics=(1.0,), glide=-0.6)), (0.4, tone(900, 0.18, 0.4, decay=25))])


def buzz():
    return tone(150, 0.4, 0.35, attack=0.01, decay=2, harmonics=(1.0, 0.7, 0.5, 0.4, 0.3))


GAME_SOUNDS = {
    "sounds/bg.mp3": bg,
    "sounds/bonus-bg.mp3": bonus_bg,
    "sounds/bonus-effect.mp3": lambda: fanfare([12, 16, 19, 24], 0.12, 1.5),
    "sounds/effect-prilet.mp3": lambda: flaps(3.0, 6.0, 21),
    "sounds/effect-koukanahoru.mp3": lambda: render(0.6, [(0, chirp(1800, 2600, 0.18)), (0.25, chirp(2000, 3000, 0.25))]),
    "sounds/effect-stoji-mrka.mp3": lambda: render(0.5, [(0, tone(1500, 0.08, 0.25, decay=40)), (0.2, tone(1700, 0.08, 0.25, decay=40))]),
    "sounds/skrabani.mp3": scratch,
    "sounds/idle-mavajici.mp3": lambda: render(1.2, [(0.25 * k, chirp(2000 + 200 * (k % 2), 2800, 0.15)) for k in range(4)]),
    "sounds/idle-smich.mp3": laugh,
    "sounds/idle-vyskok.mp3": boing,
    "sounds/odmena.mp3": lambda: fanfare([12, 16, 19, 24, 28], 0.1, 1.4),
    "sounds/nabarveni-vajicka.mp3": splat,
    "sounds/namoceni-prstu.mp3": dip,
    "sounds/pop-popu.mp3": pop,
    "sounds/egg-break.mp3": egg_break,
    "sounds/mlade-without-egg.mp3": peeps,
    "sounds/paper1.mp3": paper(91),
    "sounds/paper2.mp3": paper(92),
    "sounds/paper3.mp3": paper(93),
    "sounds/paper4.mp3": paper(94),
    "sounds/hrkani.mp3": rattle,
    "sounds/spadnuti-objektu-do-ikony.mp3": drop_in,
    "sounds/nelze-neco-udelat.mp3": buzz,
}

# The names the game speaks for a part's colour ("sounds/colors/NAME.mp3");
# white has no name and no file.
COLOUR_NAMES = ["red", "blue", "yellow", "orange", "purple", "green", "dark-orange", "gold", "pink", "indigo", "turquoise",
                "light-green", "brown"]
MAX_NAME_SECONDS = 0.78


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    return rate, [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]


def spoken(espeak, text, tmp):
    """The name at the slowest speed that fits, silence trimmed, at 44.1 kHz."""
    for speed in (190, 215, 240, 270, 300, 340):
        path = os.path.join(tmp, "name.wav")
        subprocess.run([espeak, "-v", "en", "-s", str(speed), "-w", path, text], check=True)
        rate, samples = read_wav(path)
        loud = [i for i, v in enumerate(samples) if abs(v) > 0.02]
        if not loud:
            raise SystemExit("espeak-ng said nothing for " + text)
        start, end = max(0, loud[0] - rate // 100), min(len(samples), loud[-1] + rate // 50)
        samples = samples[start:end]
        if len(samples) / rate <= MAX_NAME_SECONDS:
            break
    else:
        raise SystemExit("cannot say %s within %.2f s" % (text, MAX_NAME_SECONDS))
    # Linear resampling to the game's rate, with short fades at both ends.
    n = int(len(samples) * RATE / rate)
    out = []
    for i in range(n):
        x = i * rate / RATE
        k = int(x)
        a = samples[min(k, len(samples) - 1)]
        b = samples[min(k + 1, len(samples) - 1)]
        fade = min(1.0, i / 220, (n - 1 - i) / 220)
        out.append((a + (b - a) * (x - k)) * fade * 0.95)
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def encode(lame, tmp, samples, out):
    wav = os.path.join(tmp, "in.wav")
    write_wav(wav, samples)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run([lame, "--quiet", "-b", "64", "-m", "m", "--resample", "44.1", wav, out + ".tmp"], check=True)
    os.replace(out + ".tmp", out)


def main():
    lame, espeak, root = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in list(SOUNDS.items()) + list(GAME_SOUNDS.items()):
            encode(lame, tmp, make(), os.path.join(root, name))
        for name in COLOUR_NAMES:
            encode(lame, tmp, spoken(espeak, name.replace("-", " "), tmp), os.path.join(root, "sounds/colors", name + ".mp3"))


if __name__ == "__main__":
    main()
