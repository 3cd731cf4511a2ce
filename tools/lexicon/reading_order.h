// The order in which the look-up hands a form's readings to the tagger
// (data/lexicon/reading-order.txt). Where the word rules leave a choice,
// the first reading wins, so a form shared by several readings should
// offer the most frequent first. Two kinds of lines:
//
//   prefer PATTERN over PATTERN   a reading fitting the first comes before
//                                 one fitting the second ("-" any letter)
//   form FORM: LEMMA TAG[, LEMMA TAG]...
//                                 these readings of the form first, in this
//                                 order; its other readings after them
//
// "#" starts a comment. A form's own line outranks the preferences; of two
// preferences the earlier line outranks the later.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/lexicon/lexicon_writer.h"
#include "tools/lexicon/lexicon_build.h"
#include "tools/lexicon/tag19.h"

namespace lexcompile {

struct ReadingOrder {
  struct Preference {
    lexsource::Tag19 first, then;
    std::string where;
  };
  struct FormReading {
    std::string lemma;  // UTF-8
    lexsource::Tag19 tag;
  };
  std::vector<Preference> preferences;
  std::map<std::string, std::vector<FormReading>> forms;  // by the form (UTF-8)
  std::map<std::string, std::string> form_where;
};

// Throws DataError naming the file and line of a malformed line, a tag of
// more than 19 letters or without a category, a form given twice.
ReadingOrder ReadReadingOrder(std::istream& in, const std::string& name);
// The file, or no order when there is none.
ReadingOrder ReadReadingOrderFile(const std::filesystem::path& file);

// Reorders the analyses of every form of the word trie. A form's line
// whose reading the lexicon lacks, or a preference that moves nothing, is
// noted in the report (the data has gone stale).
// Readings of the lemmas in `learnt` (entity text: lemmas only the spelling
// dictionary's learner gave, guessed from endings) come after the others of
// their form, below the form's line and above the preferences: a learnt
// adjective "mišek" must not hide the analyser's noun "miška".
void OrderReadings(T_ZLZVSEBINA& content, const ReadingOrder& order, CompileReport& report,
                   const std::set<std::string>& learnt = {});

}  // namespace lexcompile
