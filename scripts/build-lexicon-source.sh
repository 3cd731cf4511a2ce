#!/usr/bin/env bash
# Builds the lexicon source into build/lexicon from Debian's Slovene analyser
# (apertium-hbs-slv, printed with lttoolbox's lt-print) and the speech
# synthesiser's Slovene pronunciations (espeak-ng): words.tsv,
# expressions.tsv, contractions.tsv, pronunciations.tsv, unmapped.tsv and
# statistics.txt; then the words only Debian's Slovene spelling dictionary
# (hunspell-sl) has, with tags learnt from the analyser's: spelling-words.tsv
# and spelling-statistics.txt. Installs the packages when one is missing and
# skips each step when its files are newer than what it is made from. See
# docs/lexicon-source.md.
#
#   scripts/build-lexicon-source.sh [--pronounce-spelling]
#
# The spelling dictionary's new forms get accented forms learnt from the
# analyser's pronunciations (spelling-pronunciations.tsv, no phonetic
# notation); --pronounce-spelling pronounces them with the phoneme program
# instead (about a million; minutes, its answers kept so that only new forms
# are pronounced again).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

pronounce_spelling=0
for a in "$@"; do
  case "$a" in
    --pronounce-spelling) pronounce_spelling=1 ;;
    *) echo "usage: scripts/build-lexicon-source.sh [--pronounce-spelling]" >&2; exit 2 ;;
  esac
done

./scripts/install-deps.sh

packages=(apertium-hbs-slv lttoolbox lttoolbox-dev espeak-ng hunspell-sl)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

analyser=$(dpkg -L apertium-hbs-slv | grep '/slv-hbs\.automorf\.bin$' | head -n 1)
if [ -z "$analyser" ] || [ ! -f "$analyser" ]; then
  echo "The Slovene analyser slv-hbs.automorf.bin is not in apertium-hbs-slv." >&2
  exit 1
fi

# The programs, in the release build that run.sh makes as well.
build=build/release
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLYR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target lexsource spellsource >/dev/null
program="$build/tools/lexicon/lexsource"
spelling_program="$build/tools/lexicon/spellsource"

out=build/lexicon
outputs=(words.tsv expressions.tsv contractions.tsv pronunciations.tsv unmapped.tsv statistics.txt)
fresh=1
for f in "${outputs[@]}"; do
  if [ ! -f "$out/$f" ] || [ "$out/$f" -ot "$analyser" ] || [ "$out/$f" -ot "$program" ]; then
    fresh=0
  fi
done
if [ "$fresh" -eq 1 ]; then
  echo "The lexicon source in $out is up to date."
  cat "$out/statistics.txt"
else
  mkdir -p "$out"
  lt-print "$analyser" >"$out/slv-hbs.att"
  "$program" --att "$out/slv-hbs.att" --out "$out" --pronounce
fi

# The spelling dictionary's words, learnt from the analyser's word list.
aff=/usr/share/hunspell/sl_SI.aff
dic=/usr/share/hunspell/sl_SI.dic
if [ ! -f "$aff" ] || [ ! -f "$dic" ]; then
  echo "The Slovene spelling dictionary sl_SI.aff/sl_SI.dic is not in hunspell-sl." >&2
  exit 1
fi
spelling_fresh=1
for f in spelling-words.tsv spelling-statistics.txt spelling-pronunciations.tsv; do
  for source in "$aff" "$dic" "$out/words.tsv" "$out/pronunciations.tsv" "$spelling_program"; do
    if [ ! -f "$out/$f" ] || [ "$out/$f" -ot "$source" ]; then spelling_fresh=0; fi
  done
done
# A pronounced file says so in its statistics; a learnt one is pronounced anew.
if [ "$pronounce_spelling" -eq 1 ] && ! grep -q 'by the phoneme program' "$out/spelling-statistics.txt" 2>/dev/null; then
  spelling_fresh=0
fi
if [ "$spelling_fresh" -eq 1 ]; then
  echo "The spelling dictionary's words in $out are up to date."
else
  # By default the new forms' accented forms are learnt from the analyser's
  # pronunciations (seconds); --pronounce-spelling runs the phoneme program.
  extra=(--pronunciations "$out/pronunciations.tsv")
  if [ "$pronounce_spelling" -eq 1 ]; then extra+=(--pronounce); fi
  "$spelling_program" --aff "$aff" --dic "$dic" --words "$out/words.tsv" --out "$out" \
    "${extra[@]}"
fi
echo "set-up time (s)                                         $(($(date +%s) - start))"
