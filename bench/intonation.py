#!/usr/bin/env python3
"""The end of the melody as a listener's pitch tracker hears it.

Renders each line of data/voices/intonation-sentences.txt alone with each
voice (`voicebuild measure`, which keeps every phoneme's unit and targets),
tracks the F0 of the WAV with Praat (bench/intonation-pitch.praat) and
prints, per sentence, in semitones:

- asked: what the prosody stage asked for, from the phonemes' pitches
  (vowels and voiced sonorants): a statement's fall from the highest pitch
  of its last stressed syllable (its voiced onset included) and what
  follows to its last voiced sound; a question's rise to its end from the
  lowest pitch since the vowel before its last stressed one;
- heard: the same on the tracked F0, each unit taken as the median of its
  frames, the end being the median of the last 50 ms of voicing;
- end off: the pitch of the last voiced sound's last two and a half
  periods (before it dies down 20 dB) against the pitch asked for it;
- last 250 ms: the F0 at the start of the last 250 ms of voicing against
  the end (negative is a fall), the figure a tracker gives without
  knowing where the accents lie; also for espeak-ng -v sl, for comparison.

    bench/intonation.py [--build DIR] [--voicebuild PROGRAM] [--lexicon DIR]
                        [--voices DIR] [--out DIR] [--voice NAME]... [--no-espeak]

Nothing here is timed; it needs praat (and espeak-ng for its column).
"""
import argparse
import math
import os
import shutil
import statistics
import struct
import subprocess
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_sentences(path):
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


# Vowels and voiced sonorants: the sounds whose pitch a listener follows
# (voiced obstruents are weakly periodic, voiceless ones carry none).
SONORANTS = {"j", "l", "l'", "m", "F", "n", "N", "n'", "r", "v", "w"}


def pitched(u):
    s = u["symbol"].lstrip('"').rstrip(":")
    return u["target_hz"] > 0 and (s in SONORANTS or s[:1] in "aeiouEOI@U")


def read_units(path):
    with open(path, encoding="utf-8") as f:
        head = f.readline().rstrip("\n").split("\t")
        rows = []
        for line in f:
            cells = line.rstrip("\n").split("\t")
            rows.append(dict(zip(head, cells)))
    units = []
    for r in rows:
        units.append({
            "word": r["word"],
            "symbol": r["phoneme"],
            "start": int(r["start"]),
            "out_ms": float(r["out_ms"]),
            "target_hz": float(r["target_hz"]),
        })
    return units


def track(wav, floor, ceiling, out):
    with open(out, "w") as f:
        subprocess.run(["praat", "--run", os.path.join(ROOT, "bench", "intonation-pitch.praat"), wav,
                        "%.1f" % floor, "%.1f" % ceiling], check=True, stdout=f)
    frames = []
    with open(out) as f:
        for line in f:
            t, hz = line.split("\t")
            try:
                frames.append((float(t), float(hz)))
            except ValueError:
                frames.append((float(t), 0.0))
    return frames


def smoothed(frames, width=5):
    """Voiced frames, each the median of the voiced frames within width."""
    out = []
    h = width // 2
    for i, (t, hz) in enumerate(frames):
        if hz <= 0:
            continue
        near = [f for _, f in frames[max(0, i - h):i + h + 1] if f > 0]
        out.append((t, statistics.median(near)))
    return out


def st(a, b):
    return 12 * math.log2(a / b)


def end_and_250(voiced, until):
    """The end (median of the last 50 ms of voicing before `until`) and the
    F0 at the start of the last 250 ms of voicing."""
    v = [(t, f) for t, f in voiced if t < until]
    if len(v) < 5:
        return None, None, None
    last = v[-1][0]
    end = statistics.median([f for t, f in v if t > last - 0.05])
    start = [f for t, f in v if last - 0.25 <= t < last - 0.20]
    return end, (statistics.median(start) if start else None), last


VOICED_OBSTRUENTS = {"b", "d", "g", "z", "Z", "dz", "dZ", "G"}


def samples_of(wav):
    with wave.open(wav) as w:
        raw = w.readframes(w.getnframes())
        return w.getframerate(), list(struct.unpack("<%dh" % (len(raw) // 2), raw))


def period_hz(x, rate, lo_hz, hi_hz):
    """The F0 of x by normalised autocorrelation between lo_hz and hi_hz
    (the best peak; 0 when it is under 0.3)."""
    m = sum(x) / len(x)
    x = [v - m for v in x]
    best, best_lag = 0.3, 0
    for lag in range(max(2, int(rate / hi_hz)), min(int(rate / lo_hz) + 1, len(x) * 2 // 3)):
        a, b = x[:-lag], x[lag:]
        xy = sum(p * q for p, q in zip(a, b))
        xx = sum(p * p for p in a)
        yy = sum(q * q for q in b)
        r = xy / math.sqrt(xx * yy) if xx > 0 and yy > 0 else 0
        if r > best:
            best, best_lag = r, lag
    return rate / best_lag if best_lag else 0


def end_pitch(samples, rate, unit):
    """The pitch of a unit's last two and a half target periods before its
    sound dies down 20 dB (as the render test reads it)."""
    x = samples[unit["start"]:unit["start"] + int(unit["out_ms"] * rate / 1000)]
    step = rate // 200
    def rms(e):
        return math.sqrt(sum(v * v for v in x[e - step:e]) / step)
    loudest = max((rms(e) for e in range(step, len(x) + 1, step)), default=0)
    e = len(x)
    while e > step and rms(e) < 0.1 * loudest:
        e -= step
    n = int(2.5 * rate / unit["target_hz"])
    if e <= n:
        return 0
    return period_hz(x[e - n:e], rate, unit["target_hz"] / 1.25, unit["target_hz"] * 2.0)


def measure_sentence(units, frames, samples, rate):
    # The sound ends where the closing pause begins.
    pause = [u for u in units if u["symbol"] == "_" and u["start"] > 0]
    until = pause[-1]["start"] / rate if pause else 1e9
    while units and units[-1]["symbol"] == "_":
        units = units[:-1]
    voiced_units = [i for i, u in enumerate(units) if pitched(u)]
    stressed = [i for i, u in enumerate(units) if u["symbol"].startswith('"')]
    if not voiced_units or not stressed:
        return None
    acc = stressed[-1]
    # The last accented syllable from its voiced onset on.
    first = acc
    while first > 0 and units[first - 1]["word"] == units[acc]["word"] and (
            pitched(units[first - 1]) or units[first - 1]["symbol"].split("_")[0] in VOICED_OBSTRUENTS):
        first -= 1
    vowels = [i for i in voiced_units if units[i]["symbol"].lstrip('"')[:1] in "aeiouEOI@U"]
    before = [i for i in vowels if i < acc]
    low_from = before[-1] if before else acc
    last = voiced_units[-1]
    end_target = units[last]["target_hz"]
    peak_target = max(units[i]["target_hz"] for i in range(first, last + 1) if pitched(units[i]))
    low_target = min(units[i]["target_hz"] for i in voiced_units if i >= low_from)

    voiced = smoothed(frames)
    end, at250, t_last = end_and_250(voiced, until)
    if end is None:
        return None
    # Each voiced unit's median tracked pitch: one stray frame is no peak.
    def unit_pitch(i):
        u = units[i]
        a, b = u["start"] / rate, u["start"] / rate + u["out_ms"] / 1000
        f = [hz for t, hz in voiced if a <= t < b]
        return statistics.median(f) if f else None
    peaks = [p for p in (unit_pitch(i) for i in range(first, last + 1) if pitched(units[i])) if p]
    lows = [p for p in (unit_pitch(i) for i in voiced_units if i >= low_from) if p]
    heard_end = end_pitch(samples, rate, units[last])
    return {
        "fall_asked": st(peak_target, end_target),
        "rise_asked": st(end_target, low_target),
        "fall_heard": st(max(peaks), end) if peaks else float("nan"),
        "rise_heard": st(end, min(lows)) if lows else float("nan"),
        "last250": st(end, at250) if at250 else float("nan"),
        "end_off": st(heard_end, end_target) if heard_end else float("nan"),
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--lexicon", default=os.environ.get("LYR_LEXICON_DIR", "build/lexicon/data"))
    ap.add_argument("--voices", default=os.environ.get("LYR_VOICES_DIR", "build/voices"))
    ap.add_argument("--out", default="build/bench/intonation")
    ap.add_argument("--voice", action="append")
    ap.add_argument("--voicebuild", help="a voicebuild program to use as it is (default: built in --build)")
    ap.add_argument("--no-espeak", action="store_true")
    a = ap.parse_args()
    os.chdir(ROOT)
    builder = a.voicebuild
    if not builder:
        subprocess.run(["cmake", "--build", a.build, "--target", "voicebuild"], check=True, stdout=subprocess.DEVNULL)
        builder = os.path.join(a.build, "tools", "voicebuild", "voicebuild")
    os.makedirs(a.out, exist_ok=True)
    sentences = read_sentences("data/voices/intonation-sentences.txt")
    espeak = not a.no_espeak and shutil.which("espeak-ng")
    failed = False
    for voice in a.voice or ["Boran", "Kelvo"]:
        path = os.path.join(a.voices, voice + ".lyr")
        print("%s (%s)" % (voice, path))
        print("  %-30s %7s %7s %9s %12s%s" % ("", "asked", "heard", "end off", "last 250 ms",
                                               "  espeak-ng 250 ms" if espeak else ""))
        falls, rises, offs = [], [], []
        for n, s in enumerate(sentences, 1):
            base = os.path.join(a.out, "%s-%02d" % (voice, n))
            subprocess.run([builder, "measure", path, a.lexicon, s, "--wav", base + ".wav", "--units",
                            base + ".units.tsv"], check=True, stdout=subprocess.DEVNULL)
            units = read_units(base + ".units.tsv")
            rate, samples = samples_of(base + ".wav")
            targets = [u["target_hz"] for u in units if pitched(u)]
            frames = track(base + ".wav", 0.7 * min(targets), 1.5 * max(targets), base + ".f0.txt")
            m = measure_sentence(units, frames, samples, rate)
            question = s.endswith("?")
            ref = ""
            if espeak:
                ew = os.path.join(a.out, "espeak-%02d.wav" % n)
                if not os.path.exists(ew):
                    subprocess.run(["espeak-ng", "-v", "sl", "-w", ew, s], check=True)
                ev = smoothed(track(ew, 50, 400, ew[:-4] + ".f0.txt"))
                e_end, e_250, _ = end_and_250(ev, 1e9)
                ref = "  %+8.1f" % st(e_end, e_250) if e_end and e_250 else "  %8s" % "-"
            if m is None:
                print("  %-30s (too little voiced)" % s)
                failed = True
                continue
            key = "rise" if question else "fall"
            last250 = "%+12.1f" % m["last250"] if not math.isnan(m["last250"]) else "%12s" % "-"
            off = "%+9.1f" % m["end_off"] if not math.isnan(m["end_off"]) else "%9s" % "-"
            print("  %-30s %7.1f %7.1f %s %s%s" % (s[:30], m[key + "_asked"], m[key + "_heard"], off, last250, ref))
            if not math.isnan(m["end_off"]):
                offs.append(abs(m["end_off"]))
            (rises if question else falls).append(m[key + "_heard"])
        if falls:
            print("  statements: heard fall at least %.1f st, median %.1f (%d of %d at 2 st or more)" %
                  (min(falls), statistics.median(falls), sum(f >= 2 for f in falls), len(falls)))
        if rises:
            print("  yes/no questions: heard rise at least %.1f st, median %.1f" % (min(rises), statistics.median(rises)))
        if offs:
            print("  the last voiced sound's pitch against the one asked: at most %.1f st off" % max(offs))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
