// The hand-made lexicon data (data/lexicon/*.lex): what the analyser lacks
// or gets wrong, in a small line format that people review. Each entry
// block names a lemma and gives its forms, written out or made by a named
// rule (docs/lexicon-source.md describes the format):
//
//   entry klicaj                       a block; the lemma is the rest of the line
//     noun m klicaj klicaj             a rule: gender, nominative, stem, options
//     klicaja Somer                    a form and its tag (short tags are padded)
//     drop R                           the source's rows of the lemma fitting a pattern go
//     replace                          all the source's rows of the lemma go
//   contraction ena Kgzeib ena Kgzeib od Dper
//   compound 1 ena                     21..99: "ena" + "in" + each tens word
//   accent izlet izlét                 a form's accented form, mending the
//                                      phoneme program's stress
//   accent-before nik S-m              every form of a lemma ending in "nik"
//                                      stressed on the vowel before it
//   accent-before-ending ega P         every form ending in "ega" stressed
//                                      on the vowel before the ending
//   stress otròk S                     a lemma's stress for all its forms
//   stress-suffix írati G              the same for every lemma ending so
//                                      (stress_data.h)
//   sound mleko mléko ml"e:kO          a form's accented form and notation
//                                      ("_" for a blank: na_primer)
//
// Written forms replace what a rule made for the same tag; the first form
// of a tag is the preferred one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lexicon/paradigm_rules.h"
#include "tools/lexicon/stress_data.h"
#include "tools/lexicon/word_list.h"

namespace lexcompile {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HandEntry {
  std::string lemma;  // UTF-8
  std::vector<FormTag> forms;
  std::vector<lexsource::Tag19> drops;  // patterns; "-" takes any letter
  bool replace = false;
  std::string where;  // "file:line" of the entry line
  // What the numeral rules were given, for the compounds of 21 to 99.
  std::string cardinal, cardinal_stem, ordinal_stem;
};

struct HandData {
  std::vector<HandEntry> entries;
  std::vector<lexsource::ContractionRow> contractions;
  std::map<int, std::string> compound_units;  // value 1..9 → the form before "in"
  // Accent corrections: form → accented form (UTF-8); a later line of the
  // same form replaces an earlier one.
  std::map<std::string, std::string> accents;
  // Suffixes whose words keep the stress on the vowel before them in every
  // form fitting the pattern ("uporábnik", "uporábnika").
  struct AccentBefore {
    std::string suffix;  // UTF-8
    lexsource::Tag19 pattern;
    bool ending = false;  // the suffix ends the form, not the lemma
  };
  std::vector<AccentBefore> accents_before;
  // Lemmas' stress and paradigm patterns (stress_data.h), in file order.
  std::vector<StressLine> stresses;
  // Whole pronunciations of single forms: form → accented form and
  // notation; they win over every other source.
  std::map<std::string, std::pair<std::string, std::string>> sounds;
  // Whole pronunciations of a lemma's paradigm (foreign words, acronyms said
  // letter by letter): the lemma's notation, and for the forms made of the
  // stem and an ending the stem's notation with the ending's sounds.
  struct Say {
    std::string stem;  // "" when only the lemma's own form is said so
    std::string lemma_notation, stem_notation;
    std::string where;
  };
  std::map<std::string, Say> says;  // by lemma
};

// The form with its accented vowels (á à é è ê í ì ó ò ô ú ù ŕ, either
// case) made plain; U+E000, the stressed schwa, becomes e.
std::string WithoutAccents(std::string_view accented);

// The phonetic notation of a form with its stress moved to where the form's
// accented form puts it: every vowel unstressed (e and o as E and O)
// but the one of the accented nucleus, which takes the accent's quality
// and length (é "e:, ê "E:, è "E, ŕ "@ ...). "" when the notation's vowels
// do not pair one to one with the form's nuclei or their letters.
std::string RestressNotation(std::string_view phonetic, std::string_view accented);

// The acute (long, close) accented letter of a plain vowel or r, in its
// case ("a" "á", "R" "Ŕ"); any other letter as it is.
char32_t Acute(char32_t c);

// The syllable nuclei of a plain word, as positions in its UTF-32 text:
// vowel letters, and an r with no vowel beside it ("prst", "rjav").
std::vector<std::size_t> Nuclei(std::u32string_view word);

// The accented forms an accent-before line gives the forms of one lemma:
// for each form fitting the pattern that begins with the lemma's part
// before the suffix, the form with the last nucleus of that part accented
// (with `ending`, each form fitting the pattern that ends in the suffix,
// its last nucleus before it). The accent is the lemma's own there
// (`lemma_accented`, its accented form, may be ""), else the acute. Empty
// when the lemma does not end in the suffix after a nucleus.
std::vector<std::pair<std::string, std::string>> AccentsBefore(
    const HandData::AccentBefore& rule, std::string_view lemma, std::string_view lemma_accented,
    const std::vector<FormTag>& forms);

// Reads one file into the data; throws DataError naming the file and line.
void ReadHandData(std::istream& in, const std::string& name, HandData& data);
// Every "*.lex" file of the folder in name order, then the compounds.
HandData ReadHandDataFolder(const std::filesystem::path& folder);
// Adds the cardinals and ordinals of 21 to 99 from the tens entries and the
// compound units; throws DataError when a tens word or unit is missing.
void ExpandCompounds(HandData& data);

// The value after the last "'" of a numeral lemma ("pet'5"), if any.
std::optional<std::uint64_t> NumeralValue(const std::string& lemma);

// A pattern fits a tag when each of its letters is "-" or the tag's.
bool PatternFits(const lexsource::Tag19& pattern, const lexsource::Tag19& tag);

// A key to check in the compiled lexicon: "lemma+tag" and, optionally, the
// form it must give (data/lexicon/keys.txt: one key a line, the form after
// the tag).
struct KeyCheck {
  std::string key;       // UTF-8
  std::string expected;  // UTF-8; "" for any non-empty form
  std::string where;
  std::string lookup = {};  // UTF-8; a form whose look-up must give the key's entry and tag
};
std::vector<KeyCheck> ReadKeys(std::istream& in, const std::string& name);

}  // namespace lexcompile
