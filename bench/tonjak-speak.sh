#!/usr/bin/env bash
# The whole road of speech measured against espeak-ng on a long Slovene
# text: the Slovene sections of the GNU Free Documentation License from
# Debian's gimp-help-sl (about 1,900 words). Builds what it needs in the
# release build and prints the figures of tonjak_speak_bench.
#   bench/tonjak-speak.sh [BUILD]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
lex=${LYR_LEXICON_DIR:-build/lexicon/data}
voices=${LYR_VOICES_DIR:-build/voices}
help=/usr/share/gimp/2.0/help/sl
[ -d "$help" ] || { echo "bench/tonjak-speak.sh: install gimp-help-sl for the text" >&2; exit 1; }
mkdir -p build/bench
text=build/bench/gfdl-sl.txt
# Paragraphs only (navigation and headings are short lines); the sections
# left untranslated in the package are not taken.
for n in 1 2 4 5 6 8 9 10; do
  perl -CSD -0777 -ne 's/<head.*?<\/head>//gs; s/<(\/p|\/h\d|br|\/li|\/dt|\/dd|\/tr|\/div)[^>]*>/\n/g;
    s/<[^>]+>//g; s/&nbsp;/ /g; s/&amp;/&/g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&#(\d+);/chr($1)/ge; print' \
    "$help/gfdl-$n.html"
done | sed 's/[[:space:]]\+/ /g; s/^ //; s/ $//' | awk 'length($0) > 60 && !/ the /' > "$text"
cmake --build "$build" --target tonjak_speak_bench Tonjak64 >/dev/null
sentence="Ko smo v soboto zjutraj prišli na postajo, je vlak že odpeljal, zato smo na naslednjega čakali skoraj celo uro."
"$build/bench/tonjak_speak_bench" --library "$build/engine/libTonjak64.so" --lexicon "$lex" --voices "$voices" \
  --text "$text" --sentence "$sentence" --voice "${VOICE:-Kelvo Lyrovec}" --repeat 7 --keep build/bench
