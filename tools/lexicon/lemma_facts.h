// What mapping one analysis needs to know about the other analyses of its
// lemma: aspects of a verb, whether an adjective compares or has definite
// forms, the dictionary forms of participles, elatives and derived
// possessives, the adjective behind an adverb, and the masculine singular
// nominative and genitive forms that tell the two accusatives apart.
#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/lexicon/apertium_reading.h"

namespace lexsource {

class LemmaFacts {
 public:
  // First pass: every analysis, mapped or not, in any order.
  void Add(const Reading& reading);

  bool VerbHasAspect(const std::string& lemma, const std::string& aspect) const;

  bool AdjectiveCompares(const std::string& lemma) const { return comparing_.count(lemma) > 0; }
  bool AdjectiveHasDefinite(const std::string& lemma) const { return definite_.count(lemma) > 0; }
  bool AdjectiveHasAnimacy(const std::string& lemma) const { return animate_.count(lemma) > 0; }

  // The masculine singular nominative (indefinite when there are two) of a
  // paradigm, or "" when it has none. Paradigm keys come from ParadigmKey.
  std::string DictionaryForm(const std::string& paradigm) const;

  // The adjective whose neuter singular nominative is the adverb, or "".
  std::string AdjectiveOfAdverb(const std::string& adverb) const;

  // The masculine nominative forms of a cardinal numeral lemma.
  const std::set<std::string>* CardinalNominatives(const std::string& lemma) const;
  bool NumeralInflects(const std::string& lemma) const { return inflected_numerals_.count(lemma); }

  // "d" when the masculine singular accusative form equals the genitive of
  // its paradigm only, "n" when it equals the nominative only, else "-".
  char AccusativeAnimacy(const std::string& paradigm, const std::string& form) const;
  bool IsNominativeForm(const std::string& paradigm, const std::string& form) const;

 private:
  std::map<std::string, std::set<std::string>> aspects_;
  std::set<std::string> comparing_;
  std::set<std::string> definite_;
  std::set<std::string> animate_;
  std::map<std::string, std::string> dictionary_forms_;     // indefinite m sg nom
  std::map<std::string, std::string> definite_dictionary_;  // definite m sg nom
  std::map<std::string, std::string> adverb_adjectives_;
  std::map<std::string, std::string> elative_adverb_adjectives_;
  std::map<std::string, std::set<std::string>> cardinal_nominatives_;
  std::set<std::string> inflected_numerals_;
  std::map<std::string, std::set<std::string>> nominatives_;
  std::map<std::string, std::set<std::string>> genitives_;
};

// The analysis without its gender, number, case, definiteness and animacy:
// the same key for every form of one inflected word.
std::string ParadigmKey(const Reading& reading);

}  // namespace lexsource
