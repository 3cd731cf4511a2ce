#!/usr/bin/env bash
# Renders the Slovene paragraph data/voices/measure-paragraph.txt with each
# built voice through the whole back end and measures it against the
# prosody's targets (voicebuild measure: pitch by autocorrelation, joins,
# levels, durations, intonation and pace), looks at every join of both
# diphone sets over all contexts (voicebuild joins: clicks inside and
# between units, the envelope jump at vowel joins); then draws spectrograms
# of one sentence per voice beside the same sentence from espeak-ng (voice
# "sl") into docs/images/, and measures espeak-ng's pitch and pace on the
# paragraph for comparison.
# See docs/voices.md, "Rendered through the back end".
#
#   scripts/measure-voices.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
lex=${LYR_LEXICON_DIR:-build/lexicon/data}
text=data/voices/measure-paragraph.txt
sentence=2
out=build/voices/measure
mkdir -p "$out" docs/images
cmake --build "$build" --target voicebuild >/dev/null

# The sentence's text: the second of the paragraph.
line=$(sed -E 's/([.?!]) +/\1\n/g' "$text" | sed -n "${sentence}p")
title=$(printf '%s' "$line" | iconv -f UTF-8 -t ASCII//TRANSLIT)  # the picture's font has no diacritics
for name in Boran Kelvo; do
  "$build/tools/voicebuild/voicebuild" measure "build/voices/$name.lyr" "$lex" -f "$text" \
    --wav "$out/$name.wav" --units "$out/$name.units.tsv" --sentence "$sentence" "$out/$name.sentence.wav" |
    tee "$out/$name.measure.txt"
  # The reporter's sentences (statements, yes/no and wh-questions, a
  # number, clusters): intonation and pace.
  "$build/tools/voicebuild/voicebuild" measure "build/voices/$name.lyr" "$lex" -f data/voices/measure-sentences.txt |
    tee "$out/$name.sentences.txt"
  "$build/tools/voicebuild/voicebuild" joins "build/voices/$name.lyr" 16000 22050 | tee "$out/$name.joins.txt" || true
  sox "$out/$name.sentence.wav" -n rate 16k spectrogram -x 900 -y 257 -z 80 -c "" \
    -t "$name: $title" -o "docs/images/sonogram-$name.png"
done
espeak-ng -v sl -w "$out/espeak.sentence.wav" "$line"
sox "$out/espeak.sentence.wav" -n rate 16k spectrogram -x 900 -y 257 -z 80 -c "" \
  -t "espeak-ng -v sl: $title" -o docs/images/sonogram-espeak-ng.png
# espeak-ng on each sentence of the paragraph, measured without units
# (voicebuild track): its pitch range, each sentence's end against its
# median and its syllables a second of sound, for the table beside ours.
{ cat "$text"; echo; cat data/voices/measure-sentences.txt; } | sed -E 's/([.?!]) +/\1\n/g' | grep -v '^ *$' | while IFS= read -r s; do
  espeak-ng -v sl -w "$out/espeak.one.wav" "$s"
  printf '%s: ' "$s"
  "$build/tools/voicebuild/voicebuild" track "$out/espeak.one.wav" "$s"
done | tee "$out/espeak.track.txt"
