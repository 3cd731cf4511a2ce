// Pronunciations from the speech synthesiser used as a pronunciation
// dictionary: its phoneme output ("espeak-ng -v sl -q -x --sep=' '", one
// line per word) becomes the word's accented written form and, where every
// symbol has a counterpart, the word in the system's phonetic notation (a
// double quote before a stressed vowel, as in `l"e:pO`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexsource {

struct Pronunciation {
  std::string accented;  // UTF-8; "" when the stress cannot be placed on a letter
  std::string phonetic;  // "" when a symbol has no counterpart
};

Pronunciation ParsePhonemeLine(std::string_view word, std::string_view line);

// Forms the program reads as a whole word: not written wholly in capitals
// ("AKP", which the system spells), without a hyphen ("AIS-a", whose
// pieces the program reads apart) and without a dot (an abbreviation such
// as "dr.", whose letters it would spell).
bool WantsPronunciation(std::string_view form);

// The system's phonetic symbols in the order its reader tries them, with
// their codes; the reader takes the first symbol the text begins with.
struct PhoneticSymbol {
  std::string_view text;
  int code;
};
const std::vector<PhoneticSymbol>& PhoneticSymbols();
// Reads the notation as the system does: white space skipped, 128 for an
// unknown character.
std::vector<int> ReadPhonetic(std::string_view text);
// Joins symbols, with a blank between two that would otherwise read as
// another symbol ("t" and "s" apart from "ts").
std::string JoinPhonetic(const std::vector<std::string>& symbols);

struct PhonemeProgram {
  std::string command = "espeak-ng";  // a program name or path
  unsigned jobs = 0;                  // 0: one per processor
  std::size_t chunk = 2000;           // words per run
};

// One phoneme line per word ("" when the program gave none); throws
// std::runtime_error when the program cannot be run.
std::vector<std::string> RunPhonemeProgram(const std::vector<std::string>& words,
                                           const PhonemeProgram& program);

// The same, keeping the program's answers in `cache` ("form<TAB>answer"
// lines under a line naming the program and its version): an answer depends
// on the form alone, so a later run asks the program only for forms it has
// not answered. A cache of another program or version is not used; without
// a version (the program does not tell it) nothing is kept. `asked` counts
// the forms the program was given.
std::vector<std::string> RunPhonemeProgramCached(const std::vector<std::string>& words,
                                                 const PhonemeProgram& program,
                                                 const std::string& cache,
                                                 std::size_t* asked = nullptr);

// The processors this process may run on (its affinity), at least 1.
unsigned UsableProcessors();

}  // namespace lexsource
