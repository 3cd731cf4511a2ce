#!/usr/bin/env bash
# Builds the two voices once from Debian's recorded Czech diphone databases
# (installed by scripts/install-deps.sh): Boran from festvox-czech-ph,
# Kelvo from festvox-czech-machac, through data/voices/phoneme-map.txt.
# Writes build/voices/Boran.lyr and Kelvo.lyr, checks them with
# lyrovec-voice, and keeps what the builder measured beside them
# (*.figures.txt). A voice newer than its database, the map and the
# builder is left as it is. See docs/voices.md.
#
#   scripts/build-voices.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLYR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target voicebuild lyrovec-voice >/dev/null
builder="$build/tools/voicebuild/voicebuild"
checker="$build/synthesis/tool/lyrovec-voice"
map=data/voices/phoneme-map.txt
out=build/voices
mkdir -p "$out"

voices=(
  "Boran /usr/share/festival/voices/czech/czech_ph/group/ph.group festvox-czech-ph"
  "Kelvo /usr/share/festival/voices/czech/czech_machac/group/machac.group festvox-czech-machac"
)
for v in "${voices[@]}"; do
  read -r name group package <<<"$v"
  file="$out/$name.lyr"
  if [ ! -f "$group" ]; then
    echo "The diphone database of $name is missing ($group); install $package (scripts/install-deps.sh)." >&2
    exit 1
  fi
  fresh=1
  if [ ! -f "$file" ]; then
    fresh=0
  else
    for f in "$group" "$map" "$builder"; do
      if [ "$file" -ot "$f" ]; then fresh=0; fi
    done
  fi
  if [ "$fresh" -eq 1 ]; then
    echo "The voice $file is up to date."
    continue
  fi
  # Written beside and moved into place, so a failed build leaves no voice
  # that looks up to date.
  "$builder" build --group "$group" --map "$map" --out "$file.new" --figures "$out/$name.figures.txt" |
    sed -n "1,5p;\$p" | sed "s|\.lyr\.new |.lyr |"
  if ! "$checker" check "$file.new" >"$out/$name.check.txt"; then
    tail -n 20 "$out/$name.check.txt" >&2
    echo "The voice $name does not pass lyrovec-voice check." >&2
    rm -f "$file.new"
    exit 1
  fi
  mv "$file.new" "$file"
  echo "$file: $(tail -n 1 "$out/$name.check.txt")"
done
echo "voice set-up time (s): $(($(date +%s) - start))"
