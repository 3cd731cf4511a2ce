#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds a release build,
# prepares the data files and runs the system's main job.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLYR_TESTS=OFF >/dev/null
cmake --build "$build"

echo
echo "== Base library demonstration =="
"$build/base/lyrbase" demo

echo
echo "== Reading a file through the 512-byte buffered file =="
"$build/base/lyrbase" read README.md

echo
echo "== Word division of the language library =="
"$build/language/langdemo" divide računalnik dvainštirideset podpredsednik sestra najboljši
printf '\n== Tokens the tokenizer keeps whole (its pattern set; dates are not asked) ==\n'; "$build/base/patprobe" --sgml --set "Dne 5.12.2023 ob 12:30 je https://www.example.com/novice objavila tečaj 1,0875 :-)"

printf '\n== The Slovene lexicon (built once from Debian'"'"'s analyser and pronunciations) ==\n'
./scripts/build-lexicon.sh
if "$build/language/langdemo" help 2>/dev/null | grep -q '^ *lookup'; then
  printf '\n== Words in the compiled lexicon ==\n'
  "$build/language/langdemo" lookup -l build/lexicon/data hiša je petih zame vanje blablacija
else
  printf '\n== The compiled lexicon asked through the language library ==\n'
  "$build/tools/lexicon/lexcompile" --check build/lexicon/data --data data/lexicon | tail -n 1
fi
