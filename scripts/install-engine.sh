#!/usr/bin/env bash
# Lays out the engine library with its data and registers it:
#   scripts/install-engine.sh BUILD LEXICON_DIR VOICES_DIR DEST
# DEST receives libTonjak64.so, its settings sheet's companion
# libTonjakNast64.so, its UI-language bundles TonjakSL.zjv and
# TonjakEN.zjv, the lexicon LYSLSL.ZLZ and the voices
# Boran.lyr and Kelvo.lyr (links to the built data), so that the library
# finds its lexicon in its own folder and the voice tokens' LYR values
# point beside it. The registration goes into the registry files of
# LYR_REGISTRY_DIR, else the user's (~/.local/share/lyrovec/registry).
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 BUILD LEXICON_DIR VOICES_DIR DEST" >&2; exit 1; }
build=$1 lex=$(realpath "$2") voices=$(realpath "$3") dest=$4

mkdir -p "$dest"
dest=$(realpath "$dest")
# A copy, not a link: the library's folder is where its data are looked for.
cp -f "$build/engine/libTonjak64.so" "$dest/libTonjak64.so.new"
mv -f "$dest/libTonjak64.so.new" "$dest/libTonjak64.so"
for b in TonjakSL TonjakEN; do cp -f "$build/engine/$b.zjv" "$dest/$b.zjv"; done
# The settings sheet's companion library, loaded from the engine's folder
# when a client asks for the sheet (absent in a build without the toolkit).
if [ -f "$build/engine/libTonjakNast64.so" ]; then
  cp -f "$build/engine/libTonjakNast64.so" "$dest/libTonjakNast64.so"
fi
ln -sfn "$lex/LYSLSL.ZLZ" "$dest/LYSLSL.ZLZ"
for v in Boran Kelvo; do ln -sfn "$voices/$v.lyr" "$dest/$v.lyr"; done
"$build/platform/com/regsvr32" "$dest/libTonjak64.so"
