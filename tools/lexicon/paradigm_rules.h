// The declensions and conjugations the hand-made lexicon data asks for by
// name ("noun m klicaj klicaj", "verb marati maram maraj n"): each gives the
// forms of one lemma with their tags, in the layout of docs/tag-layout.md.
// Irregular forms are given beside them in the data and replace these.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lexicon/tag19.h"

namespace lexcompile {

struct FormTag {
  std::string form;  // UTF-8
  lexsource::Tag19 tag;
  friend bool operator==(const FormTag&, const FormTag&) = default;
};

class RuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A noun of the masculine (m), feminine a- (z) or neuter (s) declension:
// the nominative singular, the stem the other cases add their endings to,
// the genitive plural (and dual) of feminine and neuter nouns when it is not
// the bare stem ("ničel", "podpičij"). Stems ending in c, č, j, š or ž take
// "-em", "-ev", "-ema" for "-om", "-ov", "-oma".
struct NounRule {
  char gender = 'm';
  char kind = 'o';
  std::string nominative, stem, genitive_plural;
  bool animate = false;         // the masculine accusative singular is the genitive
  std::string numbers = "edm";  // the numbers the noun has
  bool indeclinable = false;    // every form is the nominative
};
std::vector<FormTag> NounForms(const NounRule& rule);

// A noun declined as a definite adjective ("moški", "ženska", "dobro").
struct AdjectivalNounRule {
  char gender = 'm';
  char kind = 'o';
  std::string stem;
  bool animate = false;
  std::string numbers = "edm";
};
std::vector<FormTag> AdjectivalNounForms(const AdjectivalNounRule& rule);

// An adjective in the positive: the masculine nominative singular
// (indefinite) and the stem. A definite-only adjective ("levi") has the
// definite form for both; an indeclinable one ("narobe") the same form
// everywhere.
struct AdjectiveRule {
  char kind = 'k';
  std::string nominative, stem;
  bool definite_only = false;
  bool indeclinable = false;
};
std::vector<FormTag> AdjectiveForms(const AdjectiveRule& rule);

// A verb from its infinitive (in "-ti"), first person singular present (in
// "-m") and second person singular imperative ("" when it has none); the
// supine and the l-participle come from the infinitive.
struct VerbRule {
  std::string infinitive, present, imperative;
  char aspect = 'n';
};
std::vector<FormTag> VerbForms(const VerbRule& rule);

// Numerals. A cardinal of five and more: the nominative (also the
// accusative) of every gender and the stem of the oblique cases ("sedm" +
// "-ih", "-im", "-imi"); an empty stem leaves it undeclined ("nič",
// "tisoč"). Tags follow the cardinal rule of the layout.
std::vector<FormTag> CardinalForms(const std::string& nominative, const std::string& stem);
// A cardinal of two to four: the number its nominative and accusative have
// ("d" for two, "m" for three and four), those forms by gender (m, z, s),
// and the oblique cases shared by the genders.
struct SmallCardinalRule {
  char number = 'd';
  std::string nominative[3], accusative[3];
  std::string genitive, dative, locative, instrumental;
};
std::vector<FormTag> SmallCardinalForms(const SmallCardinalRule& rule);
// An ordinal, declined as a definite adjective of its stem ("pet" → "peti").
std::vector<FormTag> OrdinalForms(const std::string& stem);
// A multiplicative: the indefinite nominative and the stem ("dvojen", "dvojn").
std::vector<FormTag> MultiplicativeForms(const std::string& nominative, const std::string& stem);

}  // namespace lexcompile
