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
# The compiler learns the spelling dictionary's new forms' accented forms
# from the analyser's pronunciations; --pronounce-spelling pronounces them
# with the phoneme program instead (about a million; minutes, its answers
# kept in spelling-pronunciations.tsv so that only new forms are pronounced
# again).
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
# The programs rewrite a file only when its text changes (so that what is
# made from it is not made again); the stamp tells when the step last ran
# to its end.
stamp="$out/source.stamp"
fresh=1
if [ ! -f "$stamp" ] || [ "$stamp" -ot "$analyser" ] || [ "$stamp" -ot "$program" ]; then fresh=0; fi
for f in "${outputs[@]}"; do
  if [ ! -f "$out/$f" ]; then fresh=0; fi
done
if [ "$fresh" -eq 1 ]; then
  echo "The lexicon source in $out is up to date."
  cat "$out/statistics.txt"
else
  mkdir -p "$out"
  rm -f "$stamp"
  lt-print "$analyser" >"$out/slv-hbs.att"
  "$program" --att "$out/slv-hbs.att" --out "$out"
fi

# The spelling dictionary's words, learnt from the analyser's word list; in
# the background while the phoneme program pronounces the analyser's forms.
aff=/usr/share/hunspell/sl_SI.aff
dic=/usr/share/hunspell/sl_SI.dic
if [ ! -f "$aff" ] || [ ! -f "$dic" ]; then
  echo "The Slovene spelling dictionary sl_SI.aff/sl_SI.dic is not in hunspell-sl." >&2
  exit 1
fi
spelling_outputs=(spelling-words.tsv spelling-statistics.txt)
if [ "$pronounce_spelling" -eq 1 ]; then spelling_outputs+=(spelling-pronunciations.tsv); fi
spelling_fresh=1
for f in "${spelling_outputs[@]}"; do
  if [ ! -f "$out/$f" ]; then spelling_fresh=0; fi
done
# spelling-statistics.txt is written at every run (it holds times): the
# step's stamp.
for source in "$aff" "$dic" "$out/words.tsv" "$spelling_program"; do
  if [ ! -f "$out/spelling-statistics.txt" ] || [ "$out/spelling-statistics.txt" -ot "$source" ]; then
    spelling_fresh=0
  fi
done
spelling_pid=
if [ "$spelling_fresh" -eq 1 ]; then
  echo "The spelling dictionary's words in $out are up to date."
else
  if [ "$pronounce_spelling" -eq 0 ]; then
    # The compiler learns the new forms' accented forms; an older file of the
    # program's answers would hide that they are not all pronounced.
    rm -f "$out/spelling-pronunciations.tsv"
  fi
  extra=()
  if [ "$pronounce_spelling" -eq 1 ]; then extra+=(--pronounce); fi
  "$spelling_program" --aff "$aff" --dic "$dic" --words "$out/words.tsv" --out "$out" \
    "${extra[@]}" &
  spelling_pid=$!
fi
if [ "$fresh" -eq 0 ]; then
  if ! "$program" --pronounce-only --out "$out"; then
    if [ -n "$spelling_pid" ]; then wait "$spelling_pid" || true; fi
    exit 1
  fi
fi
if [ -n "$spelling_pid" ]; then wait "$spelling_pid"; fi
if [ "$fresh" -eq 0 ]; then touch "$stamp"; fi
echo "set-up time (s)                                         $(($(date +%s) - start))"
