#!/usr/bin/env bash
# Builds the lexicon source into build/lexicon from Debian's Slovene analyser
# (apertium-hbs-slv, printed with lttoolbox's lt-print) and the speech
# synthesiser's Slovene pronunciations (espeak-ng): words.tsv,
# contractions.tsv, pronunciations.tsv, unmapped.tsv and statistics.txt.
# Installs the packages when one is missing and skips the work when the
# files are newer than the analyser and the program. See
# docs/lexicon-source.md.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

./scripts/install-deps.sh

packages=(apertium-hbs-slv lttoolbox lttoolbox-dev espeak-ng)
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

# The program, in the release build that run.sh makes as well.
build=build/release
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLYR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target lexsource >/dev/null
program="$build/tools/lexicon/lexsource"

out=build/lexicon
outputs=(words.tsv contractions.tsv pronunciations.tsv unmapped.tsv statistics.txt)
fresh=1
for f in "${outputs[@]}"; do
  if [ ! -f "$out/$f" ] || [ "$out/$f" -ot "$analyser" ] || [ "$out/$f" -ot "$program" ]; then
    fresh=0
  fi
done
if [ "$fresh" -eq 1 ]; then
  echo "The lexicon source in $out is up to date."
  cat "$out/statistics.txt"
  exit 0
fi

mkdir -p "$out"
lt-print "$analyser" >"$out/slv-hbs.att"
"$program" --att "$out/slv-hbs.att" --out "$out" --pronounce
echo "set-up time (s)                                         $(($(date +%s) - start))"
