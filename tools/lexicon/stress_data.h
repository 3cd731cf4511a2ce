// Stress as lexical data (data/lexicon/stress.lex): a lemma's stressed
// syllable and its paradigm's pattern, applied to every form of the lemma.
//
//   stress otròk S            the lemma's accented form, categories ("-" or
//   stress móž S end          none: any) and pattern (stem, the default, or
//                             end)
//   stress-suffix írati G     every lemma of the category ending in the
//                             suffix, stressed where the suffix's accent is
//   stress-suffix ovàti G ovati
//   stress pisáti G píšem     a verb whose present (and imperative) is
//                             stressed elsewhere: its first person
//
// Patterns:
//   stem   every form stressed on the nucleus the lemma is stressed on,
//          counted from the start ("otròk", "otrôka", "otróci"; "naredíti",
//          "naredím", "naredíla"); a form with fewer nuclei on its last
//          one.
//          A verb stressed on the i of -iti moves the masculine singular
//          l-participle's stress one nucleus back ("naredíti", "narédil",
//          "naredíla"; "govóril", "kúpil"), but not onto a prefix before
//          a root without a vowel ("razbíti", "razbíl"; "odkríl", "umíl").
//   end    as stem, but a form with more nuclei than the lemma's stem is
//          stressed on the first nucleus after the stem ("móž", "možá",
//          "možmí"; "nêsti", "nesém", "nesíte"); a verb's l-participle
//          keeps the stem's ("nêsel", "nêsla")
//   ovati  for a lemma in -ovati or -evati: as stem, but a form with "u"
//          where the lemma has that "o" or "e" is stressed on the u
//          ("oblikováti", "oblikújem", "oblikúj"; "deževáti", "dežúje")
//
// Lemmas without a line of their own: a monosyllabic lemma (nouns,
// adjectives, pronouns, numerals) is stem-stressed; an adverb made from an
// adjective ("lepo/6lep") takes the adjective's line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/lexicon/paradigm_rules.h"

namespace lexcompile {

enum class StressPattern { kStem, kEnd, kOvati };

// Verb prefixes, longer before shorter ("pred" before "pre").
inline constexpr std::string_view kVerbPrefixes[] = {
    "pred", "pod", "nad", "raz", "pre", "pri", "pro", "od", "do", "za", "na",
    "po",   "iz",  "ob",  "vz",  "so",  "u",   "v",   "s",  "z",  "o"};

struct StressLine {
  std::string accented;    // UTF-8, one accent
  std::string categories;  // "" for any
  StressPattern pattern = StressPattern::kStem;
  bool suffix = false;     // a stress-suffix line
  std::string present;     // a verb's first person present, accented ("" none)
  std::string where;
};

// Parses the words after "stress" or "stress-suffix"; throws DataError (via
// the callback's message) on a malformed line. Empty message: fine.
std::string ParseStressLine(const std::vector<std::string>& words, bool suffix, StressLine* out);

// The accented forms a lemma stressed on nucleus `k` (from the start) with
// accent letter `mark` gives the forms fitting `category` (the degree of
// adjectives and adverbs other than positive is left alone). `plain_lemma`
// is the lemma's dictionary word.
std::vector<std::pair<std::string, std::string>> StressForms(std::u32string_view plain_lemma,
                                                            std::size_t k, char32_t mark,
                                                            StressPattern pattern, char category,
                                                            const std::vector<FormTag>& forms);

// The comparative and superlative forms of an adjective or adverb entry,
// stressed by rule: the e of "-ejš-" ("pomembnéjšega", "staréjših"), the
// first e of an adverb's "-eje" ("hitréje"), else the vowel before the
// comparative's "š" or "j" ("lépšega", "krájšimi", "najvéčji").
std::vector<std::pair<std::string, std::string>> ComparativeForms(char category,
                                                                 const std::vector<FormTag>& forms);

// A verb form of the present indicative or the imperative.
bool IsPresentForm(const FormTag& f);

// The nucleus index and accent letter of an accented word; false when it
// has not exactly one accented nucleus.
bool AccentedNucleus(std::u32string_view accented, std::size_t* k, char32_t* mark);

}  // namespace lexcompile
