/*
 * Works out the value of a Slovene numeral word by taking it apart rather than looking up whole
 * words. Cardinal first tries words below a hundred (unit words, teens, tens and "unit + in +
 * tens" compounds), then the round hundreds and a thousand; ordinals and collectives strip their
 * own endings and hand the stem that remains to Cardinal. Matching peels prefixes off a
 * string_view with Consume, and a word that does not parse completely gives nullopt.
 */
#include "tools/lexicon/numeral_words.h"

#include <array>
#include <string>

namespace lexsource {
namespace {

// A written piece of a numeral and the value it stands for.
struct Stem {
  std::string_view text;
  std::uint64_t value;
};

// Units as they begin compounds ("dva" in "dvanajst", "dvaindvajset"); both
// "ena" and "en" occur ("enajst", "enaindvajset").
constexpr std::array<Stem, 10> kUnitStems{{{"ena", 1},
                                           {"dva", 2},
                                           {"tri", 3},
                                           {"štiri", 4},
                                           {"pet", 5},
                                           {"šest", 6},
                                           {"sedem", 7},
                                           {"osem", 8},
                                           {"devet", 9},
                                           {"en", 1}}};

// Whole cardinal words below 10 in their dictionary forms.
constexpr std::array<Stem, 13> kUnitWords{{{"nič", 0},
                                           {"en", 1},
                                           {"ena", 1},
                                           {"eden", 1},
                                           {"dva", 2},
                                           {"tri", 3},
                                           {"trije", 3},
                                           {"štiri", 4},
                                           {"štirje", 4},
                                           {"pet", 5},
                                           {"šest", 6},
                                           {"sedem", 7},
                                           {"osem", 8}}};

// Removes prefix from word only on a match; on a mismatch word is left as it was, so callers can
// try the next candidate on the same view.
bool Consume(std::string_view& word, std::string_view prefix) {
  if (word.substr(0, prefix.size()) != prefix) return false;
  word.remove_prefix(prefix.size());
  return true;
}

// 1 to 9 as a compound's first part.
std::optional<std::uint64_t> UnitStem(std::string_view& word) {
  // Takes the first stem in table order that matches, with no backtracking, which is why "ena"
  // comes before "en": in "enaindvajset" taking only "en" would leave "aindvajset", which nothing
  // parses.
  for (const Stem& s : kUnitStems) {
    if (Consume(word, s.text)) return s.value;
  }
  return std::nullopt;
}

// Tens 20 to 90: "dvajset", "trideset" … "devetdeset".
std::optional<std::uint64_t> Tens(std::string_view word) {
  // "dvajset" is irregular, not "dva" + "deset", so it is matched whole.
  if (word == "dvajset") return 20;
  std::string_view rest = word;
  for (const Stem& s : kUnitStems) {
    std::string_view r = rest;
    // Only the units 3 to 9 form tens as stem + "deset": "štirideset" consumes "štiri", leaves
    // "deset", and gives 4 × 10 = 40.
    if (s.value >= 3 && s.text != "en" && Consume(r, s.text) && r == "deset") return s.value * 10;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> BelowHundred(std::string_view word) {
  // Whole unit words first; "devet" is not in kUnitWords, so it is tested just after.
  for (const Stem& s : kUnitWords) {
    if (word == s.text) return s.value;
  }
  if (word == "devet") return 9;
  if (word == "deset") return 10;
  if (word == "enajst") return 11;
  if (auto tens = Tens(word)) return tens;
  std::string_view rest = word;
  if (auto unit = UnitStem(rest)) {
    // Teens are a unit of 2 to 9 followed by "najst": "dvanajst" gives 10 + 2 = 12. Eleven is
    // matched whole above as "enajst".
    if (rest == "najst" && *unit >= 2) return 10 + *unit;
    std::string_view compound = rest;
    // Compounds put the unit first: "enaindvajset" consumes "ena", then "in", leaving "dvajset"
    // for Tens, giving 20 + 1 = 21.
    if (Consume(compound, "in")) {
      if (auto tens = Tens(compound)) return *tens + *unit;
    }
  }
  return std::nullopt;
}

// Above ninety-nine only the round hundreds 100 to 900 and 1000 are single words that parse here.
std::optional<std::uint64_t> Cardinal(std::string_view word) {
  if (auto small = BelowHundred(word)) return small;
  if (word == "sto") return 100;
  if (word == "tisoč") return 1000;
  std::string_view rest = word;
  // Hundreds are a unit plus "sto": "dve" for 200, the cardinal words 3 to 9 otherwise; "petsto"
  // leaves "pet" and gives 5 × 100 = 500.
  if (word.size() > 3 && word.substr(word.size() - 3) == "sto") {
    rest.remove_suffix(3);
    if (rest == "dve") return 200;
    if (auto unit = BelowHundred(rest); unit && *unit >= 3 && *unit <= 9) return *unit * 100;
  }
  return std::nullopt;
}

}  // namespace

// Dispatches on the kind; each branch gives nullopt rather than a partial value when the word does
// not parse fully.
std::optional<std::uint64_t> NumeralValue(std::string_view word, NumeralKind kind) {
  switch (kind) {
    case NumeralKind::kCardinal:
      return Cardinal(word);
    case NumeralKind::kOrdinal: {
      static constexpr std::array<Stem, 11> kOwn{{{"ničti", 0},
                                                  {"prvi", 1},
                                                  {"drugi", 2},
                                                  {"tretji", 3},
                                                  {"četrti", 4},
                                                  {"peti", 5},
                                                  {"šesti", 6},
                                                  {"sedmi", 7},
                                                  {"osmi", 8},
                                                  {"deveti", 9},
                                                  {"deseti", 10}}};
      // Ordinals zero to ten are irregular and matched whole.
      for (const Stem& s : kOwn) {
        if (word == s.text) return s.value;
      }
      // From 11 on the cardinal and "i"; hundreds take "ti" ("stoti"),
      // thousands "i" ("tisoči").
      if (word.size() > 1 && word.back() == 'i') {
        std::string_view stem = word.substr(0, word.size() - 1);
        // A stem ending in "sto" ("stoi") is no ordinal; the hundreds' ordinals end in "stoti" and
        // are handled next.
        if (stem.size() >= 3 && stem.substr(stem.size() - 3) == "sto") return std::nullopt;
        // Dropping the stem's final t leaves the cardinal hundreds: "petstoti" → "petstot" →
        // "petsto" → 500.
        if (stem.size() >= 4 && stem.substr(stem.size() - 4) == "stot") {
          return Cardinal(stem.substr(0, stem.size() - 1));
        }
        // Other ordinals are the cardinal + "i" from eleven on: "dvajseti" → "dvajset" → 20. The
        // test rejects small values, so "trii" (3) gives nullopt.
        if (auto value = Cardinal(stem); value && *value >= 11) return value;
      }
      return std::nullopt;
    }
    case NumeralKind::kCollective: {
      // Two to four have their own forms; from five on the form is the cardinal + "er".
      if (word == "dvoj") return 2;
      if (word == "troj") return 3;
      if (word == "četver") return 4;
      // Words shorter than three letters or not ending in "er" are rejected; "peter" leaves "pet",
      // which gives 5.
      if (word.size() < 3 || word.substr(word.size() - 2) != "er") return std::nullopt;
      std::string stem(word.substr(0, word.size() - 2));
      // "sedmer", "osmer" drop the stem's e; "stoter" adds t.
      if (stem == "sedm") stem = "sedem";
      if (stem == "osm") stem = "osem";
      if (stem == "stot") stem = "sto";
      // Values below five are rejected because 2 to 4 take only the forms above.
      if (auto value = Cardinal(stem); value && *value >= 5) return value;
      return std::nullopt;
    }
  }
  // Reached only for a kind value outside the enum's three named cases.
  return std::nullopt;
}

}  // namespace lexsource
