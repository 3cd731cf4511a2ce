#!/usr/bin/env bash
# Builds the real Slovene lexicon once: the lexicon source (Debian's
# analyser and pronunciations, scripts/build-lexicon-source.sh, installs
# the packages when missing), then the compiler, which writes and checks
# build/lexicon/data/LYSLSL.ZLZ. Each step is skipped when its output is
# newer than what it is made from. See docs/lexicon-source.md.
#
#   scripts/build-lexicon.sh [--ending-table] [--pronounce-spelling]
#
# --ending-table also writes language/lexicon/ending_table_sl.inc anew from the
# word lists, the spelling dictionary's words included (a program table that is
# committed); --pronounce-spelling pronounces the spelling dictionary's new
# forms with the phoneme program (minutes) instead of learning their accents.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

ending_table=0
source_options=()
for a in "$@"; do
  case "$a" in
    --ending-table) ending_table=1 ;;
    --pronounce-spelling) source_options+=(--pronounce-spelling) ;;
    *) echo "usage: scripts/build-lexicon.sh [--ending-table] [--pronounce-spelling]" >&2; exit 2 ;;
  esac
done

mkdir -p build/lexicon
if ! ./scripts/build-lexicon-source.sh "${source_options[@]}" >build/lexicon/source.log 2>&1; then
  cat build/lexicon/source.log >&2
  echo "The lexicon source could not be built." >&2
  exit 1
fi

build=build/release
cmake --build "$build" --target lexcompile endingtable >/dev/null
compiler="$build/tools/lexicon/lexcompile"

source=build/lexicon
out=build/lexicon/data
lexicon="$out/LYSLSL.ZLZ"
fresh=1
if [ ! -f "$lexicon" ]; then
  fresh=0
else
  for f in "$source/words.tsv" "$source/expressions.tsv" "$source/contractions.tsv" \
           "$source/pronunciations.tsv" "$source/spelling-words.tsv" \
           "$source/spelling-pronunciations.tsv" "$compiler" data/lexicon/*; do
    if [ "$lexicon" -ot "$f" ]; then fresh=0; fi
  done
fi
if [ "$fresh" -eq 1 ]; then
  echo "The lexicon $lexicon is up to date."
else
  "$compiler" --source "$source" --data data/lexicon --out "$out" --pronounce
fi

if [ "$ending_table" -eq 1 ]; then
  extra=()
  if [ -f "$source/spelling-words.tsv" ]; then extra=(--extra "$source/spelling-words.tsv"); fi
  "$build/tools/lexicon/endingtable" --words "$source/words.tsv" "${extra[@]}" \
    --out language/lexicon/ending_table_sl.inc
fi
echo "lexicon set-up time (s): $(($(date +%s) - start))"
