// The closed classes against a Slovene grammar: every preposition with the
// cases it governs, the clitic and full forms of the personal and
// reflexive pronouns, the finite forms of the auxiliary "biti", the shapes
// of conjunctions, particles and interjections, and definiteness only where
// a word can have it. The analyser's data break these in places ("v" with
// the genitive, "ga" without a gender); the hand data mends them, and the
// compile fails when one breaks again.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/lexicon/lexicon_build.h"

namespace lexcompile {

struct ClosedClassFault {
  std::string lemma, form;  // UTF-8; form "" when a preposition's case is missing
  lexsource::Tag19 tag;
  std::string rule;
  bool missing = false;  // a reading the grammar has and the lexicon lacks
};

// The faults of the merged lexicon, in entry order.
std::vector<ClosedClassFault> ClosedClassFaults(const Lexicon& lexicon);

// Readings the lexicon has and the grammar does not, as lines for the
// compile's problems; readings it lacks, as lines for its notes (a small
// lexicon lacks most).
std::vector<std::string> CheckClosedClasses(const Lexicon& lexicon,
                                            std::vector<std::string>* missing = nullptr);
// The same from faults found already (the check walks every adjective).
std::vector<std::string> CheckClosedClasses(const std::vector<ClosedClassFault>& faults,
                                            std::vector<std::string>* missing = nullptr);

// Drops the rows that give a definite form also as the indefinite one where
// the lemma has an indefinite form of its own (the check's rule, applied to
// rows no one reviews, as the spelling dictionary's learnt ones); answers
// how many went.
std::size_t DropDefiniteGivenAsIndefinite(std::vector<lexsource::WordRow>& rows);

// Every closed-class form with its lemma and tag, one a line
// ("category<TAB>lemma<TAB>form<TAB>tag"), the faulty ones with the rule
// they break as a fifth column: prepositions, pronouns, conjunctions,
// particles, interjections and the auxiliary's forms.
void WriteClosedClassListing(std::ostream& out, const Lexicon& lexicon);
void WriteClosedClassListing(std::ostream& out, const Lexicon& lexicon,
                             const std::vector<ClosedClassFault>& faults);

}  // namespace lexcompile
