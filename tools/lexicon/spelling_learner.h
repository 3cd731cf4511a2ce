// Tags for the words only the spelling dictionary knows, learnt from the
// words both sources know. A stem group of the spelling dictionary (its base
// and the forms its affix classes make) that the analyser knows is an
// example: the analyser's entry gives its lemma, category and every row of
// its paradigm, each written as a change of the group's base (letters cut
// from the end, letters added). Examples are pooled by what the group shows:
// the affix classes, whether the base is capitalised and the base's last
// letters (none to four). A group the analyser does not know takes the
// pool with the longest ending that has enough examples; when one lemma
// change and category holds most of those whose lemma the dictionary makes,
// the paradigm rows most of those examples share are applied to the base.
// Rare and ambiguous pools give no paradigm: their forms are guessed from
// the ending table and flagged. A verb's aspect comes from its prefix, the
// verb behind it and its present participle where those tell it; a
// participle names its verb where the lexicon has the verb.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/lexicon/ending_table.h"
#include "tools/lexicon/spelling_dictionary.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/word_list.h"

namespace lexcompile {

struct SpellingOptions {
  std::size_t longest_ending = 4;
  std::size_t min_examples = 3;  // a pool with fewer is rare
  double min_share = 0.6;        // the leading lemma change and category of a pool
  double min_row_share = 0.5;    // a paradigm row the pool's examples share
  // A learnt form that no stem of the spelling dictionary makes is kept only
  // when its tag has no form that one does.
  bool prefer_attested = true;
  // Learnt forms that no stem makes are left out altogether.
  bool attested_only = true;
  // Possessive adjectives of names are learnt as well (a quarter of all rows).
  bool name_possessives = false;
  // Outcomes whose lemma some stem makes are preferred, when the best of
  // them has at least this share of the pool's examples.
  bool attested_lemma = true;
  double min_attested_share = 0.2;
  // A group whose outcomes all make a lemma no stem has is left to the guesser.
  bool require_attested_lemma = true;
  // A verb stem listed apart from its infinitive ("pretepem") joins the
  // infinitive's entry, found by the endings of the analyser's verb forms.
  bool pair_verb_stems = true;
  // A verb's aspect from its prefix, its base verb and its ending.
  bool aspect_from_lemma = true;
  // Whether the verb is a secondary imperfective beside a perfective is part
  // of the verb's make-up the aspect is learnt by.
  bool secondary_imperfectives = true;
  // Verbs of one make-up and ending needed before they tell the aspect.
  std::size_t aspect_min_examples = 5;
};

// Counts of one category for the held-out measure.
struct HeldOutCounts {
  std::size_t lemmas = 0;           // held-out entries with a group
  std::size_t lemmas_predicted = 0;  // of them, given a paradigm under their own lemma
  std::size_t lemmas_exact = 0;      // of them, with exactly the analyser's rows
  std::size_t rows = 0;              // the analyser's rows of those entries
  std::size_t rows_found = 0;        // of them, learnt
  std::size_t rows_predicted = 0;    // rows learnt for their groups
  std::size_t rows_right = 0;        // of them, one of the analyser's
};

struct SpellingStatistics {
  std::size_t stems = 0, groups = 0, forms = 0;  // forms: distinct
  std::size_t groups_known = 0;                   // the analyser knows the base
  std::size_t examples = 0;                       // known groups matched to one entry
  std::size_t groups_new = 0, groups_learnt = 0, groups_rare = 0, groups_ambiguous = 0;
  std::size_t groups_paired = 0;  // verb stems joined to their infinitive
  std::size_t pools = 0, pools_confident = 0;
  std::size_t entries_new = 0, entries_dropped_known = 0;
  std::size_t rows_learnt = 0, lemmas_learnt = 0;
  std::size_t forms_new = 0;  // spelling forms the analyser lacks
  std::size_t forms_learnt = 0, forms_guessed = 0, forms_unread = 0;
  std::size_t rows_guessed = 0;
  std::size_t entries_name_possessives = 0, forms_name_possessives = 0;
  std::size_t entries_closed_class = 0;
  std::size_t entries_stray_gender = 0;
  std::size_t entries_split_stems = 0;
  std::size_t rows_present_stem = 0;  // presents and l-participles of "-sti", "-či" verbs
  std::size_t entries_capitals = 0;
  std::map<char, std::size_t> learnt_lemmas_by_category;
  std::map<char, std::size_t> learnt_rows_by_category;
  std::map<char, HeldOutCounts> held_out;  // by category
  std::vector<std::string> error_examples;  // a few held-out rows learnt wrong
  bool keep_details = false;                // fill details with every held-out difference
  std::vector<std::string> details;
};

// The rows of the words only the spelling dictionary knows: learnt
// paradigms (flag kFlagSpelling, the first form of a lemma and tag
// preferred, the others kFlagAlternative) and guesses from the ending rows
// for the forms left (kFlagGuessed). Lemmas and forms the analyser has keep
// its rows only.
std::vector<lexsource::WordRow> LearnSpellingRows(
    const std::vector<lexsource::WordRow>& analyser, const lexsource::SpellingData& spelling,
    const std::vector<EndingRow>& endings, const SpellingOptions& options,
    SpellingStatistics& stats);

// Holds out every tenth entry of the analyser, learns from the rest and
// fills stats.held_out with how the held-out entries' groups fare.
void EvaluateHeldOut(const std::vector<lexsource::WordRow>& analyser,
                     const lexsource::SpellingData& spelling, const SpellingOptions& options,
                     SpellingStatistics& stats);

// The ending table compiled into the language library, in UTF-8.
std::vector<EndingRow> ProgramEndingRows();

void WriteSpellingStatistics(std::ostream& out, const SpellingStatistics& stats);

}  // namespace lexcompile
