// Expressions of several words ("medtem ko", "slepa ulica", "na primer"):
// each form of the content's word list that holds blanks becomes, for each
// of its analyses, a multi-word record on the entry of its first word, so
// that the look-up finds the expression over the tokens of its words.
#pragma once

#include "language/lexicon/lexicon_writer.h"
#include "tools/lexicon/lexicon_build.h"

namespace lexcompile {

// Adds the records to the content's entries (after MakeContent). A record
// names each word by the entry of one of its readings and a tag pattern: a
// word the same in every form of the expression by the exact tag of its
// first reading (the look-up gives the expression once for each reading
// that fits); a word that inflects by the exact tag of its reading that
// agrees with the expression's gender, number and case, except the first
// word when another word inflects too, which is matched by its category
// only (the look-up tries the first word against one reading of its entry,
// so a narrow pattern there would lose the expression). The record's tag
// is the expression's. Forms with a word the lexicon lacks, or whose words
// do not agree, are counted, noted and left out.
void AddExpressions(T_ZLZVSEBINA& content, CompileReport& report);

}  // namespace lexcompile
