// The invariants every compiled lexicon keeps (docs/tag-layout.md): the
// shape of each tag by category, the cardinal numerals' agreement letters,
// the exact tags that other parts of the system compare letter for letter,
// and contraction rows whose parts are forms of the lexicon with exactly
// their tags. Each check answers the breaks it found, one line each.
#pragma once

#include <string>
#include <vector>

#include "tools/lexicon/lexicon_build.h"

namespace lexcompile {

// The rule a tag of this lemma breaks, or "" when it keeps them all.
std::string TagRuleBroken(const std::string& lemma, const lexsource::Tag19& tag);

// Every form's tag; at most `shown` examples of each rule, then a count.
std::vector<std::string> CheckTags(const Lexicon& lexicon, std::size_t shown = 5);

// The forms and tags that others compare exactly ("kot" "Somet--ne", "mene"
// "Zop-et--n-s------e-", the tagger's rewrite targets).
std::vector<std::string> CheckExactTags(const Lexicon& lexicon);

// An abbreviation ("dr.") is never the preferred form of its entry and tag:
// the speech side reads it as that form.
std::vector<std::string> CheckAbbreviations(const Lexicon& lexicon);

// Each part of each row must be a form of the lexicon with exactly its tag.
std::vector<std::string> CheckContractionParts(const Lexicon& lexicon,
                                               const std::vector<lexsource::ContractionRow>& rows);

}  // namespace lexcompile
