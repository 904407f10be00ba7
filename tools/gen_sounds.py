#!/usr/bin/env python3
"""Synthesises the zoo's music and sound effects as 16-bit mono WAV files.

Outputs, relative to --out (default: the repository root):
  content/music/<name>.wav   one file per sound the game plays by path ("music/<name>"):
    button               soft click of every button
    UIMoneyMusic         coins on a page: bright two-note chime
    SceneMoneyMusic      visit income: a softer, shorter two-note chime (it plays very often)
    PrintInvoceSound     ticket sold: a small printer chirp
    BuildUpButtonMusic   upgrade button: quick rising arpeggio
    BuildOpenMusic       enclosure opened: fuller rising arpeggio that blooms into a chord
    AnimalOpenMusic      new animal: cheerful jingle
    BuildShowMusic       new-animal showcase: short brass fanfare
    zoogame_bgm_01_mp3   background music: a calm 8-bar marimba tune that loops seamlessly

Everything is computed from fixed numbers (noise from a seeded generator), so two runs write
identical bytes. Prints each file's length, peak and RMS level.

Usage: gen_sounds.py [--out DIR]
"""
import argparse
import cmath
import math
import os
import random
import struct
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SR = 22050
TWO_PI = 2.0 * math.pi
# Partials above this are left out rather than folded back as aliases.
TOP = SR * 0.45


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * SR))


def mix_into(dest, src, at, gain=1.0, wrap=False):
    """Adds src into dest from sample `at`; with wrap, what runs past the end comes round to the start."""
    n = len(dest)
    pos = 0
    if wrap:
        at %= n
    elif at >= n:
        return
    while pos < len(src):
        end = min(n, at + len(src) - pos)
        if end <= at:
            break
        dest[at:end] = [d + gain * s for d, s in zip(dest[at:end], src[pos:pos + end - at])]
        pos += end - at
        if not wrap:
            break
        at = 0


def ramp_in(sig, seconds):
    """Raised-cosine fade-in, so nothing starts with a step."""
    n = min(len(sig), max(1, int(seconds * SR)))
    for i in range(n):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return sig


def ramp_out(sig, seconds):
    n = min(len(sig), max(1, int(seconds * SR)))
    for i in range(n):
        sig[len(sig) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return sig


def decaying_partials(freq, parts, seconds):
    """Sum of sines that each die away exponentially: parts are (frequency ratio, amplitude, decay time).

    Each partial is a phasor turned and shrunk by one complex multiply per sample, which is exact
    IEEE arithmetic (and quick)."""
    n = int(seconds * SR)
    out = [0.0] * n
    for ratio, amp, tau in parts:
        f = freq * ratio
        if f >= TOP or amp == 0.0:
            continue
        step = cmath.exp(complex(-1.0 / (tau * SR), TWO_PI * f / SR))
        z = complex(amp, 0.0)
        vals = []
        push = vals.append
        for _ in range(n):
            push(z.imag)
            z *= step
        out = [o + v for o, v in zip(out, vals)]
    return out


# ---- Instruments ------------------------------------------------------------------------------------

_cache = {}


def marimba(midi, ring=1.0):
    """Struck bar: the fundamental rings, the two overtones (about 4x and 10x) fade fast."""
    key = ("marimba", midi, ring)
    if key not in _cache:
        f = hz(midi)
        tau = 0.9 * ring * math.sqrt(440.0 / f)
        parts = [(1.0, 1.0, tau), (3.98, 0.20, tau * 0.18), (9.9, 0.05, tau * 0.06), (2.0, 0.04, tau * 0.3)]
        sig = decaying_partials(f, parts, tau * 5.0)
        _cache[key] = ramp_out(ramp_in(sig, 0.002), 0.02)
    return _cache[key]


def pluck(midi, ring=1.0):
    """Plucked string: harmonics that start bright and mellow as the higher ones die first."""
    key = ("pluck", midi, ring)
    if key not in _cache:
        f = hz(midi)
        tau = 0.8 * ring * (220.0 / f) ** 0.3
        parts = [(k, 1.0 / k ** 1.6, tau / (1.0 + 0.7 * (k - 1))) for k in range(1, 8)]
        sig = decaying_partials(f, parts, tau * 5.0)
        _cache[key] = ramp_out(ramp_in(sig, 0.004), 0.03)
    return _cache[key]


def chime(midi, ring=1.0, bright=1.0):
    """Small bell: harmonic with a little inharmonic shimmer."""
    f = hz(midi)
    tau = 0.32 * ring
    parts = [(1.0, 1.0, tau), (2.0, 0.45 * bright, tau * 0.45), (3.0, 0.22 * bright, tau * 0.25),
             (4.17, 0.10 * bright, tau * 0.12)]
    sig = decaying_partials(f, parts, tau * 5.5)
    return ramp_out(ramp_in(sig, 0.0015), 0.02)


def pad(midis, seconds, attack, release):
    """Soft sustained chord of near-sines, for glue under the tune."""
    key = ("pad", midis, seconds, attack, release)
    if key not in _cache:
        _cache[key] = _pad(midis, seconds, attack, release)
    return _cache[key]


def _pad(midis, seconds, attack, release):
    total = seconds + release
    n = int(total * SR)
    out = [0.0] * n
    for midi in midis:
        for ratio, amp in ((1.0, 1.0), (2.0, 0.12)):
            f = hz(midi) * ratio
            step = cmath.exp(complex(0.0, TWO_PI * f / SR))
            z = complex(amp, 0.0)
            vals = []
            push = vals.append
            for _ in range(n):
                push(z.imag)
                z *= step
            out = [o + v for o, v in zip(out, vals)]
    a = int(attack * SR)
    r = int(release * SR)
    hold = n - r
    for i in range(n):
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < hold:
            g = 1.0
        else:
            g = 0.5 + 0.5 * math.cos(math.pi * (i - hold + 1) / r)
        out[i] *= g
    return out


def brass(midi, seconds, vibrato=0.0):
    """Brassy tone: sawtooth-like harmonics whose upper ones swell in with the attack."""
    f0 = hz(midi)
    release = 0.12
    n = int((seconds + release) * SR)
    harmonics = [k for k in range(1, 11) if f0 * k < TOP]
    attack = 0.035
    def held(t):
        if t < attack:
            x = t / attack
            return x * x * (3.0 - 2.0 * x)
        return 0.85 + 0.15 * math.exp(-(t - attack) / 0.08)

    out = []
    phase = 0.0
    for i in range(n):
        t = i / SR
        if t < seconds:
            env = held(t)
        else:  # the release starts from wherever the note had got to
            env = held(seconds) * (0.5 + 0.5 * math.cos(math.pi * (t - seconds) / release))
        vib = 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t) * min(1.0, max(0.0, (t - 0.15) / 0.2))
        phase += TWO_PI * f0 * vib / SR
        s = 0.0
        for k in harmonics:
            s += env ** (1.0 + 0.35 * (k - 1)) / k * math.sin(k * phase)
        out.append(s)
    return out


def glide(f_from, f_to, seconds, harmonics=((1, 1.0),)):
    """A tone sliding from one frequency to another, with a sine-arch envelope."""
    n = int(seconds * SR)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / n
        f = f_from * (f_to / f_from) ** x
        phase += TWO_PI * f / SR
        env = math.sin(math.pi * x)
        out.append(env * sum(a * math.sin(k * phase) for k, a in harmonics))
    return out


def bandpass_noise(rng, seconds, centre, q, tau):
    """A burst of noise through a resonant band-pass, dying away with decay time tau."""
    n = int(seconds * SR)
    w = TWO_PI * centre / SR
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    decay = math.exp(-1.0 / (tau * SR))
    g = 1.0
    out = []
    for _ in range(n):
        x = rng.uniform(-1.0, 1.0) * g
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        g *= decay
        out.append(y)
    return out


# ---- One-shots --------------------------------------------------------------------------------------

def sound_button(rng):
    out = silence(0.07)
    tick = decaying_partials(1250.0, [(1.0, 1.0, 0.007), (2.63, 0.35, 0.003)], 0.07)
    mix_into(out, ramp_in(tick, 0.0006), 0)
    mix_into(out, ramp_in(bandpass_noise(rng, 0.03, 3200.0, 2.0, 0.002), 0.0006), 0, 1.2)
    return ramp_out(out, 0.01), 0.32


def coin_chime(first, second, gap, length, ring, bright):
    out = silence(length)
    mix_into(out, chime(first, 0.55 * ring, bright), 0, 0.8)
    mix_into(out, chime(second, ring, bright), int(gap * SR))
    return ramp_out(out, 0.03)


def sound_ui_money(rng):
    return coin_chime(83, 88, 0.075, 0.75, 1.1, 1.0), 0.5  # B5 then E6


def sound_scene_money(rng):
    return coin_chime(86, 91, 0.06, 0.45, 0.6, 0.6), 0.36  # D6 then G6, soft: every visit pays


def sound_ticket_printed(rng):
    out = silence(0.42)
    # The head stepping along the ticket...
    for i in range(8):
        at = int((0.012 + i * 0.026) * SR)
        mix_into(out, bandpass_noise(rng, 0.03, 2600.0 + 90.0 * i, 3.0, 0.004), at, 1.0 - 0.05 * i)
    # ...over the feed motor's little whir...
    whir = ramp_out(ramp_in(glide(420.0, 620.0, 0.23, ((1, 1.0), (3, 0.3))), 0.01), 0.02)
    mix_into(out, whir, 0, 0.12)
    # ...and the chirp as the ticket comes out.
    mix_into(out, glide(1700.0, 2600.0, 0.07, ((1, 1.0), (2, 0.15))), int(0.26 * SR), 0.35)
    mix_into(out, glide(2000.0, 3100.0, 0.05, ((1, 1.0),)), int(0.335 * SR), 0.25)
    return ramp_out(out, 0.02), 0.4


def sound_build_up(rng):
    out = silence(0.6)
    for i, note in enumerate((72, 76, 79, 84)):  # C5 E5 G5 C6
        mix_into(out, marimba(note, 0.35), int(i * 0.05 * SR), 0.7 + 0.1 * i)
    return ramp_out(out, 0.05), 0.45


def sound_build_open(rng):
    out = silence(1.6)
    notes = (67, 72, 76, 79, 84, 88)  # G4 C5 E5 G5 C6 E6
    for i, note in enumerate(notes):
        at = int(i * 0.07 * SR)
        mix_into(out, marimba(note, 0.6), at, 0.75)
        mix_into(out, pluck(note - 12, 0.5), at, 0.25)
    bloom_at = int(len(notes) * 0.07 * SR)
    mix_into(out, pad((72, 76, 79), 0.5, 0.05, 0.6), bloom_at, 0.12)
    mix_into(out, chime(96, 1.2, 0.5), bloom_at, 0.25)  # a sparkle on top: C7
    return ramp_out(out, 0.1), 0.55


def sound_animal_open(rng):
    out = silence(1.5)
    step = 0.1
    tune = ((79, 0), (76, 1), (79, 2), (84, 3), (83, 5), (84, 6), (88, 7))  # G E G C' . B C' E'
    for note, slot in tune:
        mix_into(out, marimba(note, 0.5), int(slot * step * SR), 0.8)
    for note, slot in ((60, 0), (55, 4), (60, 7)):  # C4 G3 C4 underneath
        mix_into(out, pluck(note, 0.7), int(slot * step * SR), 0.45)
    for note in (72, 76, 79):
        mix_into(out, marimba(note, 0.8), int(7 * step * SR), 0.3)
    return ramp_out(out, 0.1), 0.55


def sound_fanfare(rng):
    out = silence(1.7)
    pickup = ((67, 0.0), (72, 0.13), (76, 0.26))  # G4 C5 E5
    for note, at in pickup:
        mix_into(out, brass(note, 0.1), int(at * SR), 0.8)
    hold_at = int(0.39 * SR)
    mix_into(out, brass(79, 0.95, vibrato=0.004), hold_at, 1.0)  # G5 held
    for note in (72, 76):  # the C chord under it
        mix_into(out, brass(note, 0.95, vibrato=0.003), hold_at, 0.45)
    # A soft drum under the held chord: a low sine that drops in pitch.
    drum = [math.sin(TWO_PI * 70.0 * (i / SR) - 8.0 * math.exp(-i / (0.03 * SR))) * math.exp(-i / (0.18 * SR))
            for i in range(int(0.8 * SR))]
    mix_into(out, ramp_out(ramp_in(drum, 0.002), 0.05), hold_at, 0.9)
    mix_into(out, chime(91, 1.4, 0.6), hold_at, 0.2)
    return ramp_out(out, 0.12), 0.55


# ---- Background music -------------------------------------------------------------------------------

BPM = 90
BEAT = SR * 60 // BPM  # 14700 samples, so the loop is a whole number of samples
BARS = 8

# One chord a bar: (bass note, Alberti figure low-high-middle-high, pad triad).
CHORDS = {
    "C": (48, (60, 67, 64, 67), (60, 64, 67)),
    "Am": (45, (57, 64, 60, 64), (57, 60, 64)),
    "F": (41, (53, 60, 57, 60), (57, 60, 65)),
    "G": (43, (55, 62, 59, 62), (55, 59, 62)),
    "Dm": (50, (57, 65, 62, 65), (57, 62, 65)),
}
PROGRESSION = ("C", "Am", "F", "G", "C", "Am", "Dm", "G")  # G leads back to C at the loop

# Melody per bar as (note, beats); a question phrase and its answer.
MELODY = (
    ((76, 1), (79, 1), (81, 1), (79, 1)),
    ((76, 2), (72, 1), (74, 1)),
    ((77, 1), (81, 1), (84, 1), (81, 1)),
    ((79, 2), (81, 1), (83, 1)),
    ((84, 1), (79, 1), (76, 1), (79, 1)),
    ((81, 2), (76, 1), (72, 1)),
    ((74, 1), (77, 1), (81, 1), (77, 1)),
    ((79, 2), (74, 2)),
)


def background_music(rng):
    n = BARS * 4 * BEAT
    out = [0.0] * n
    eighth = BEAT // 2
    for bar, name in enumerate(PROGRESSION):
        bass, figure, triad = CHORDS[name]
        start = bar * 4 * BEAT
        # Bass: root on beat one, fifth on beat three.
        mix_into(out, pluck(bass, 1.2), start, 0.55, wrap=True)
        mix_into(out, pluck(bass + 7, 1.2), start + 2 * BEAT, 0.42, wrap=True)
        # Chords: the Alberti figure twice a bar in eighths, lightly humanised.
        for i in range(8):
            jitter = int(rng.uniform(-0.004, 0.004) * SR)
            vel = (0.36 if i % 4 == 0 else 0.27) * rng.uniform(0.92, 1.08)
            mix_into(out, marimba(figure[i % 4], 0.45), start + i * eighth + jitter, vel, wrap=True)
        # Pad: the triad held through the bar, crossfading into the next.
        mix_into(out, pad(triad, 4 * BEAT / SR, 0.5, 0.7), start, 0.05, wrap=True)
        # Melody.
        at = start
        for note, beats in MELODY[bar]:
            vel = 0.8 * rng.uniform(0.95, 1.05)
            mix_into(out, marimba(note, 1.0 if beats == 1 else 1.4), at, vel, wrap=True)
            at += beats * BEAT
    # Every tail that ran past the end has been wrapped to the start, so sample n-1 flows into
    # sample 0 exactly as inside the tune. Begin the file at a rising zero crossing too: the
    # gentlest one in the first few milliseconds, so the first sample is all but silent.
    rising = [i for i in range(int(0.02 * SR)) if out[i - 1] < 0.0 <= out[i]]
    k = min(rising, key=lambda i: out[i] - out[i - 1])
    return out[k:] + out[:k], 0.42


SOUNDS = (
    ("button", sound_button),
    ("UIMoneyMusic", sound_ui_money),
    ("SceneMoneyMusic", sound_scene_money),
    ("PrintInvoceSound", sound_ticket_printed),
    ("BuildUpButtonMusic", sound_build_up),
    ("BuildOpenMusic", sound_build_open),
    ("AnimalOpenMusic", sound_animal_open),
    ("BuildShowMusic", sound_fanfare),
    ("zoogame_bgm_01_mp3", background_music),
)


# ---- Output ------------------------------------------------------------------------------------------

def to_pcm(sig, peak):
    """Scales the signal so its loudest sample sits at `peak` of full scale, as 16-bit integers."""
    top = max(abs(s) for s in sig)
    if top == 0.0:
        raise ValueError("silent sound")
    scale = peak * 32767.0 / top
    pcm = [int(round(s * scale)) for s in sig]
    if max(pcm) > 32767 or min(pcm) < -32768:
        raise ValueError("clipped")
    return pcm


def level_db(value):
    return 20.0 * math.log10(value) if value > 0 else float("-inf")


def describe(name, pcm):
    peak = max(abs(v) for v in pcm) / 32768.0
    rms = math.sqrt(sum(v * v for v in pcm) / len(pcm)) / 32768.0
    clipped = sum(1 for v in pcm if v >= 32767 or v <= -32768)
    line = "%-20s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  clipped %d" % (
        name, len(pcm) / SR, level_db(peak), level_db(rms), clipped)
    if name == "zoogame_bgm_01_mp3":
        join = abs(pcm[0] - pcm[-1])
        inner = max(abs(pcm[i] - pcm[i - 1]) for i in range(1, len(pcm)))
        line += "  loop: first %d last %d join step %d (largest step inside %d)" % (pcm[0], pcm[-1], join, inner)
    return line


def write_wav(path, pcm):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, help="directory to write into (default: the repository)")
    args = parser.parse_args()
    folder = os.path.join(args.out, "content", "music")
    for name, make in SOUNDS:
        # Each sound has its own random stream, seeded by its name (string seeds are hashed the same
        # way on every run), so changing one sound leaves the others' bytes alone.
        sig, peak = make(random.Random("quorvane-zoo/" + name))
        pcm = to_pcm(sig, peak)
        write_wav(os.path.join(folder, name + ".wav"), pcm)
        print(describe(name, pcm))


if __name__ == "__main__":
    main()
