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
lex=build/lexicon/data
printf '\n== The voices Boran and Kelvo (built once from Debian'"'"'s Czech diphone databases) ==\n'
./scripts/build-voices.sh
printf '\n== Words in the compiled lexicon ==\n'
"$build/language/langdemo" lookup -l "$lex" hiša je petih zame vanje blablacija
printf '\n== Sentences and tokens of the tokenizer ==\n'; "$build/language/langdemo" cut "Dr. Novak je prišel 5. maja ob 12:30, glej https://www.example.com/novice. Hvala!"
printf '\n== Analyses of the tagger ==\n'; "$build/language/langdemo" tag -l "$lex" "Stric gre nanj ob 10:30, glej www.example.com in XIV. poglavje."
printf '\n== Clauses and kept readings of the parser ==\n'; "$build/language/langdemo" parse -l "$lex" --mode 3 "Vem, da pride pred 5 leti in ostane doma."
printf '\n== The analyse call of the language-analysis interface ==\n'; "$build/language/langdemo" analyse -l "$lex" "Dne 12. 3. 2021 je prišlo 105 ljudi, tj. skoraj vsi. Več na https://www.primer.si/novice. Hvala!"
printf '\n== The words of numbers from the word services ==\n'; for n in "2021 Kgmeib" "105 Kgmerb" "5000000 Kvzeib"; do printf '%-16s' "$n:"; "$build/language/langdemo" numeral -l "$lex" $n | sed -n '/^words:/,$p' | tail -n +2 | awk '{printf " %s", $1} END {print ""}'; done
printf '\n== Sentences of speech elements from the sentence analyser ==\n'; "$build/synthesis/tool/lyrovec-synth" analyse -l "$lex" "Danes je lep dan, ker sije sonce. Mačka spi – in sanja črno-bele sanje."
printf '\n== Words through the letter rules and the stress guesser ==\n'; "$build/synthesis/tool/lyrovec-synth" g2p -l "$lex" kraljica prijeten obsedba Krpanovski
printf '\n== Speech of the synthetic test voice through TD-PSOLA, into a WAV file ==\n'; "$build/synthesis/tool/lyrovec-voice" write-synthetic "$build/synthetic.lyr" && "$build/synthesis/tool/lyrovec-synth" wav -l "$lex" -v "$build/synthetic.lyr" -o "$build/demo.wav" "Danes je lep dan, ker sije sonce."
printf '\n== Numbers, dates and symbols into words (the normaliser) ==\n'; "$build/synthesis/tool/lyrovec-synth" normalise -l "$lex" "Dne 5. maja 2026 ob 12:30 stane vstopnica 7,50 € (20 % popusta), pokličite 041 123 456."
printf '\n== Speech of the voices Boran and Kelvo, into WAV files ==\n'; for v in Boran Kelvo; do "$build/synthesis/tool/lyrovec-synth" wav -l "$lex" -v "build/voices/$v.lyr" -o "build/$v.wav" "Dober dan. Danes je 12. decembra, ura je 10:30. Ali greste z nami na izlet?"; done
printf '\n== The engine library Tonjak beside its data, registered in your registry files, speaking ==\n'
./scripts/install-engine.sh "$build" "$lex" build/voices build/tonjak
say="$build/platform/speech/lyrovec-say"
stavek="Dober dan. Danes je lep sončen dan, zato gremo popoldne na izlet v hribe."
if "$say" --list-devices 2>/dev/null | grep -q 'Alsa$' && "$say" -v "Kelvo Lyrovec" "$stavek"; then
  echo "Kelvo Lyrovec spoke to the sound card: $stavek"
else
  "$say" -v "Kelvo Lyrovec" -w build/tonjak-kelvo.wav "$stavek"
  echo "No sound card: Kelvo Lyrovec spoke into build/tonjak-kelvo.wav: $stavek"
fi
printf '\n== The reader Bralko, built beside the engine ==\n'
echo "Start it on a Slovene document: $build/reader/bralko data/bralko/primer.rtf"
