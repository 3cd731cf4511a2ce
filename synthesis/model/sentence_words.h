// Words whose reading decides where a sentence ends, shared by the sentence
// analyser (which ends a sentence there) and the normaliser (which reads
// them): one-letter Roman numerals after a noun that labels things ("točka
// I.", "poglavje X.") or after a ruler's name ("Henrik V."), and the era
// abbreviation "n. št.". The tokenizer keeps the dot of an initial ("V.")
// and of "št." and never ends the sentence there; the tags the analysis
// gives tell a numeral from an initial.
#pragma once

#include <cstdint>
#include <string_view>

// Whether a word is a form of a noun that is followed by a label ("točka",
// "točko", "poglavju", "člen", "razredu", "odstavek", "alineja", "priloga",
// any case and number, the first letter of either case).
bool JeSamostalnikOznake(std::u16string_view beseda);

// The value of a one-letter Roman numeral, "I", "V" or "X" in capitals,
// with or without its dot: 1, 5 or 10; 0 for any other word.
unsigned VrednostEnocrkovnegaRimskega(std::u16string_view beseda);

// Whether a word is "št." or "š." (the last word of "pr. n. št." and "n.
// št.", "našega štetja").
bool JeKraticaStetja(std::u16string_view beseda);

// A word of a sentence as the analysis gives it: its text and the tag of
// its chosen analysis (19 letters; null when it has none).
struct T_LYRBESEDAPOVEDI {
  std::u16string_view Besedilo;
  const char* Oznaka = nullptr;
};

// Whether the sentence ends after `beseda`, which stands one blank after
// `pred` and before `za` (the caller checks the blanks): a capital begins
// `za`, and `beseda` is
// - a one-letter Roman numeral with its dot after a noun that labels
//   things ("Glej točko I. Potem ..."), or after a first name when `za` is
//   no noun, adjective or unknown word ("Henrik V. Vladal je ..."; "Janez
//   V. Novak" keeps the initial);
// - "št." or "š." after "n." ("753 pr. n. št. Rimljani ...").
// `za` has the tag of its reading as the first word of a sentence where
// the caller knows it: inside the sentence the capital makes a name of a
// word that is also an ordinary one ("Karel V. Nato je ...").
bool KonecPovediZa(const T_LYRBESEDAPOVEDI& pred, const T_LYRBESEDAPOVEDI& beseda,
                   const T_LYRBESEDAPOVEDI& za);

// Whether `beseda` is a ruler's number after a first name ("Henrik V.",
// "Karel V."), where the next word's reading decides the sentence's end.
bool JeStevilkaVladarja(const T_LYRBESEDAPOVEDI& pred, const T_LYRBESEDAPOVEDI& beseda);
