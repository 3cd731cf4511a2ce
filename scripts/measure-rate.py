#!/usr/bin/env python3
"""Speech rate of a rendered text: words, phonemes and silence.

    scripts/measure-rate.py TEXT_FILE WAV UNITS_TSV

WAV is what `voicebuild measure ... --wav` (or `lyrovec-synth wav`) wrote
for TEXT_FILE, UNITS_TSV the `--units` table of the same rendering (one row
per phoneme). Prints words and phonemes a second over the whole length, the
share of silence (20 ms frames under -60 dBFS), the longest pause inside the
text and the silence after the last sound.
"""
import re
import sys
import wave
import array


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    text = open(sys.argv[1], encoding="utf-8").read()
    words = len(re.findall(r"\w+", text))
    with wave.open(sys.argv[2]) as w:
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    phonemes = 0
    with open(sys.argv[3], encoding="utf-8") as f:
        next(f)
        for line in f:
            cols = line.split("\t")
            if len(cols) > 2 and cols[2] != "_":
                phonemes += 1
    frame = rate // 50
    threshold = 32768 * 10 ** (-60 / 20)
    silent = []
    for k in range(0, len(samples) - frame + 1, frame):
        e = sum(s * s for s in samples[k:k + frame]) / frame
        silent.append(e ** 0.5 < threshold)
    seconds = len(samples) / rate
    tail = 0
    for s in reversed(silent):
        if not s:
            break
        tail += 1
    longest = run = 0
    for s in silent[:len(silent) - tail]:
        run = run + 1 if s else 0
        longest = max(longest, run)
    rms = (sum(s * s for s in samples) / max(1, len(samples))) ** 0.5
    sound = [samples[k * frame:(k + 1) * frame] for k, s in enumerate(silent) if not s]
    voiced_rms = (sum(x * x for f in sound for x in f) / max(1, sum(len(f) for f in sound))) ** 0.5
    print(f"{seconds:.2f} s, {words} words, {phonemes} phonemes: {words / seconds:.2f} words/s, "
          f"{phonemes / seconds:.1f} phonemes/s, silence {100 * sum(silent) / len(silent):.1f} %, "
          f"longest inner pause {longest * 20} ms, tail {tail * 20} ms, "
          f"RMS {rms / 32768:.3f} (sound {voiced_rms / 32768:.3f}), peak {max(map(abs, samples))}")


if __name__ == "__main__":
    main()
