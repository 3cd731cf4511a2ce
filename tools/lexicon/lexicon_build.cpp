/*
 * Merges the source stage's word rows with the hand data into lexicon entries and builds the
 * contraction rows over the result. MergeLexicon marks source rows as removed instead of erasing
 * them, appends the hand rows, groups the remaining rows into entries with a counting sort, drops
 * repeated form and tag pairs, and orders each entry's forms by a rank that TagBefore gives every
 * distinct tag. WordRows flattens entries back into word rows. MakeContractions runs the
 * contraction rule over the prepositions and pronouns of the merged lexicon, then adds the source
 * rows and lets the hand rows win.
 */
#include "tools/lexicon/lexicon_build.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_map>

#include "tools/lexicon/contractions.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/tag_mapping.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

// A tag position and the letters that may stand there, listed in ranking order.
struct Position {
  std::size_t at;
  const char* order;
};

// Significant positions of each category, most significant first.
const std::vector<Position>& Order(char category) {
  // Within a category the vector order sets significance, not the position number: for 'P'
  // position 8 is compared before position 6.
  static const std::map<char, std::vector<Position>> orders = {
      {'S', {{2, "mzs"}, {3, "edm"}, {4, "irdtmo"}, {7, "nd"}, {1, "oimnz"}}},
      {'P', {{2, "ops"}, {3, "mzs"}, {4, "edm"}, {5, "irdtmo"}, {8, "nd"}, {6, "nd"}, {1, "kvsd"}}},
      {'G',
       {{1, "pv"},
        {2, "nmpvgd"},
        {3, "spr"},
        {5, "edm"},
        {4, "pdt"},
        {6, "mzs"},
        {8, "nd"},
        {14, "dnv"}}},
      {'Z',
       {{1, "opskzvnl"},
        {2, "pdt"},
        {3, "mzs"},
        {4, "edm"},
        {5, "irdtmo"},
        {6, "edm"},
        {7, "mzs"},
        {8, "nkz"},
        {12, "nd"},
        {10, "spr"}}},
      {'K', {{1, "gvmd"}, {2, "mzs"}, {3, "edm"}, {4, "irdtmo"}, {9, "nd"}, {6, "nd"}}},
      {'D', {{3, "rdtmo"}, {5, "zksh"}}},
      {'R', {{2, "ops"}, {1, "nsakr"}}},
  };
  // A category missing from the table has no positions, so TagBefore compares its tags by text
  // alone.
  static const std::vector<Position> none;
  const auto it = orders.find(category);
  return it == orders.end() ? none : it->second;
}

// Listed letters in their order, then other letters, then "-".
int Rank(char letter, const char* order) {
  // strchr also finds the terminating nul, so letter 0 is excluded here. Example: Rank('d', "edm")
  // is 1, an unlisted 'x' gives 100 + 120 = 220, and '-' gives 1000, above every other letter's
  // 100 to 355.
  if (const char* p = std::strchr(order, letter); p && letter != 0)
    return static_cast<int>(p - order);
  return letter == '-' ? 1000 : 100 + static_cast<unsigned char>(letter);
}

}  // namespace

// Category decides first, then each listed position by rank; the full tag text breaks any tie the
// listed positions leave.
bool TagBefore(const Tag19& a, const Tag19& b) {
  if (a.category() != b.category()) return a.category() < b.category();
  for (const Position& p : Order(a.category())) {
    const int ra = Rank(a.at(p.at), p.order), rb = Rank(b.at(p.at), p.order);
    if (ra != rb) return ra < rb;
  }
  return a.text() < b.text();
}

namespace {

// An entry's key: its lemma, category and, for nouns, gender.
struct EntryKey {
  std::string_view lemma;
  char category, gender;
  bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
  std::size_t operator()(const EntryKey& k) const {
    // Collisions only cost speed, because the map confirms each key with the defaulted operator==.
    return std::hash<std::string_view>()(k.lemma) * 31 +
           static_cast<unsigned char>(k.category) * 7 + static_cast<unsigned char>(k.gender);
  }
};

struct TagHash {
  std::size_t operator()(const Tag19& tag) const {
    // FNV-1a over all kTagLength characters of the tag, using the 64-bit offset basis and prime.
    std::size_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < lexsource::kTagLength; ++i) {
      h = (h ^ static_cast<unsigned char>(tag.at(i))) * 1099511628211ull;
    }
    return h;
  }
};

}  // namespace

Lexicon MergeLexicon(const std::vector<lexsource::WordRow>& words, const HandData& hand,
                     CompileReport& report) {
  // Rows look at the texts of the word list and the hand data, which
  // outlive the merge: three million rows need no copies of their own.
  struct Row {
    // These pointers are read only during the merge. The entries copy the strings into their own
    // std::string fields.
    const std::string* form;
    const std::string* lemma;
    Tag19 tag;
    bool hand = false, removed = false;
  };
  std::vector<Row> rows;
  std::size_t hand_forms = 0;
  for (const HandEntry& e : hand.entries) hand_forms += e.forms.size();
  // Room for every source row and every hand form, which are all the rows ever pushed.
  rows.reserve(words.size() + hand_forms);
  // Only the lemmas of the hand data are looked up by lemma.
  std::unordered_map<std::string_view, std::vector<std::size_t>> by_lemma;
  // Every hand lemma gets a list, possibly empty, so by_lemma.at below never throws. Hand rows
  // appended later are not listed, so no hand entry removes the rows of another.
  for (const HandEntry& e : hand.entries) by_lemma.try_emplace(e.lemma);
  std::size_t general = 0, accusatives = 0;
  for (const lexsource::WordRow& w : words) {
    Row r{&w.form, &w.lemma, w.tag};
    // Only adverbs whose kind at position 1 is 'n' are rewritten, and each one is counted in
    // general.
    if (r.tag.category() == 'R' && r.tag.at(1) == 'n' && w.lemma.find("/6") == std::string::npos) {
      r.tag.set(1, 's');
      ++general;
    }
    // An undeclined adjective ("neto") keeps definiteness on its masculine
    // accusative but not animacy; a form with definiteness is the one like
    // the nominative.
    if (r.tag.category() == 'P' && r.tag.at(3) == 'm' && r.tag.at(4) == 'e' && r.tag.at(5) == 't' &&
        r.tag.at(6) != '-' && r.tag.at(8) == '-') {
      // By Order('P'), positions 3, 4 and 5 are gender, number and case. The row is masculine
      // singular with case 't', has position 6 set and position 8 empty, and now gets animacy 'n'.
      r.tag.set(8, 'n');
      ++accusatives;
    }
    // rows.size() is the index this row is about to take.
    if (const auto it = by_lemma.find(w.lemma); it != by_lemma.end()) {
      it->second.push_back(rows.size());
    }
    rows.push_back(r);
  }
  if (general) report.Count("adverbs made general (no adjective behind them)", general);
  if (accusatives) {
    report.Count("adjective accusatives like the nominative given animacy n", accusatives);
  }
  report.Count("source rows", words.size());

  // Forms of the replaced numerals, to compare the analyser's with ours.
  std::map<std::string, std::set<std::string>> replaced_numerals;
  for (const HandEntry& e : hand.entries) {
    std::set<char> categories;
    std::set<Tag19> tags;
    for (const FormTag& f : e.forms) {
      categories.insert(f.tag.category());
      tags.insert(f.tag);
    }
    std::vector<std::size_t> dropped_by(e.drops.size(), 0);
    // A row already removed by an earlier hand entry of the same lemma is skipped, so it is not
    // counted twice.
    for (std::size_t i : by_lemma.at(e.lemma)) {
      Row& r = rows[i];
      if (r.removed) continue;
      bool go = tags.count(r.tag) > 0;
      // A replacing entry with no forms removes every row of its lemma. Otherwise it removes only
      // the rows in the categories its forms use.
      if (e.replace && (categories.empty() || categories.count(r.tag.category()))) go = true;
      // Every drop pattern is tried even once go is set, so each pattern's count includes all
      // unremoved rows it fits.
      for (std::size_t d = 0; d < e.drops.size(); ++d) {
        if (PatternFits(e.drops[d], r.tag)) {
          go = true;
          ++dropped_by[d];
        }
      }
      if (!go) continue;
      r.removed = true;
      report.Count("source rows replaced or dropped by the hand data");
      // Removed numeral forms are kept so they can be compared with the numeral's final forms
      // below.
      if (r.tag.category() == 'K' && e.replace) replaced_numerals[e.lemma].insert(*r.form);
    }
    for (std::size_t d = 0; d < e.drops.size(); ++d) {
      if (dropped_by[d] == 0) {
        report.notes.push_back(e.where + ": \"drop " + e.drops[d].text() + "\" fits no row of \"" +
                               e.lemma + "\"");
      }
    }
    // Hand rows come after every source row. An entry left with only hand rows is therefore
    // created after all entries that still have source rows.
    for (const FormTag& f : e.forms) rows.push_back(Row{&f.form, &e.lemma, f.tag, true});
    report.Count("hand rows", e.forms.size());
  }

  // Entries in the order of their first row; each row's entry.
  Lexicon lexicon;
  std::unordered_map<EntryKey, std::uint32_t, EntryKeyHash> entry_of;
  std::vector<std::uint32_t> entry_of_row(rows.size(), 0);
  std::vector<std::uint32_t> counts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    if (r.removed) continue;
    // Only nouns split by gender, read from position 2. Every other category uses '\0', so all its
    // rows share one entry per lemma.
    const EntryKey key{*r.lemma, r.tag.category(), r.tag.category() == 'S' ? r.tag.at(2) : '\0'};
    auto [it, added] = entry_of.emplace(key, static_cast<std::uint32_t>(lexicon.entries.size()));
    if (added) {
      lexicon.entries.push_back(LexiconEntry{*r.lemma, r.tag.category(), {}, false});
      counts.push_back(0);
    }
    entry_of_row[i] = it->second;
    ++counts[it->second];
    // An entry is marked hand if any of its rows came from the hand data.
    if (r.hand) lexicon.entries[it->second].hand = true;
  }
  // The rows of each entry, in their order.
  std::vector<std::uint32_t> starts(counts.size() + 1, 0);
  // Prefix sums for a counting sort. Counts {2, 3} give starts {0, 2, 5}, so entry e owns
  // by_entry[starts[e], starts[e+1]).
  for (std::size_t e = 0; e < counts.size(); ++e) starts[e + 1] = starts[e] + counts[e];
  std::vector<std::uint32_t> by_entry(starts.back());
  {
    // next holds one write cursor per entry. Walking rows in index order keeps each entry's rows
    // in row order.
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].removed) by_entry[next[entry_of_row[i]]++] = static_cast<std::uint32_t>(i);
    }
  }

  // Paradigm order of the tags: the place of each distinct tag among all
  // of them, sorted once.
  std::unordered_map<Tag19, std::uint32_t, TagHash> tag_rank;
  for (const Row& r : rows) {
    if (!r.removed) tag_rank.emplace(r.tag, 0);
  }
  {
    std::vector<Tag19> distinct;
    distinct.reserve(tag_rank.size());
    for (const auto& [tag, rank] : tag_rank) distinct.push_back(tag);
    // The distinct tags are sorted once with TagBefore, and each tag's place in that order becomes
    // its rank. Entries then compare plain integers.
    std::sort(distinct.begin(), distinct.end(), TagBefore);
    for (std::size_t i = 0; i < distinct.size(); ++i)
      tag_rank[distinct[i]] = static_cast<std::uint32_t>(i);
  }

  std::size_t twice = 0;
  std::vector<std::uint32_t> order, kept;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranked;
  for (std::size_t e = 0; e < lexicon.entries.size(); ++e) {
    LexiconEntry& entry = lexicon.entries[e];
    // A form given twice with one tag stays once, where it came first.
    order.assign(by_entry.begin() + starts[e], by_entry.begin() + starts[e + 1]);
    // Sorting by form, then tag, then row index puts equal pairs side by side, with the earliest
    // row first.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const int c = rows[a].form->compare(*rows[b].form);
      if (c != 0) return c < 0;
      if (rows[a].tag != rows[b].tag) return rows[a].tag < rows[b].tag;
      return a < b;
    });
    kept.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
      // Only exact form and tag repeats are skipped. The kept copy is the one with the lowest row
      // index.
      if (k > 0 && *rows[order[k]].form == *rows[order[k - 1]].form &&
          rows[order[k]].tag == rows[order[k - 1]].tag) {
        ++twice;
        continue;
      }
      kept.push_back(order[k]);
    }
    // Back to row order, so that the stable sort by rank keeps the word list's order, and source
    // rows before hand rows, among forms of equal tag.
    std::sort(kept.begin(), kept.end());
    ranked.clear();
    for (std::uint32_t i : kept) ranked.emplace_back(tag_rank.at(rows[i].tag), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    entry.forms.reserve(ranked.size());
    for (const auto& [rank, i] : ranked) entry.forms.push_back({*rows[i].form, rows[i].tag});
  }
  if (twice) report.Count("rows given twice", twice);

  // Our forms are gathered over every entry with the numeral's lemma, whatever its category or
  // gender.
  for (const auto& [lemma, forms] : replaced_numerals) {
    std::set<std::string> ours;
    for (const LexiconEntry& e : lexicon.entries) {
      if (e.lemma != lemma) continue;
      for (const FormTag& f : e.forms) ours.insert(f.form);
    }
    std::string missing;
    for (const std::string& f : forms) {
      if (!ours.count(f)) missing += " " + f;
    }
    if (!missing.empty()) {
      report.notes.push_back("numeral " + lemma + ": the analyser's forms not kept:" + missing);
    }
  }
  report.Count("entries", lexicon.entries.size());
  return lexicon;
}

// Within an entry, the first form of each tag gets flag 0 and later ones are marked alternative.
// After the merge's paradigm order, the first is the earliest row.
std::vector<lexsource::WordRow> WordRows(const Lexicon& lexicon) {
  std::vector<lexsource::WordRow> out;
  for (const LexiconEntry& e : lexicon.entries) {
    std::set<Tag19> tags;
    for (const FormTag& f : e.forms) {
      const bool preferred = tags.insert(f.tag).second;
      out.push_back({f.form, e.lemma, f.tag, preferred ? 0u : lexsource::kFlagAlternative});
    }
  }
  return out;
}

void MakeContractions(Lexicon& lexicon, const std::vector<lexsource::ContractionRow>& source,
                      const HandData& hand, CompileReport& report) {
  // The rule joins prepositions and pronouns only; the other entries are
  // most of a large lexicon and need not be copied for it.
  Lexicon joined;
  for (const LexiconEntry& e : lexicon.entries) {
    // Only categories 'D' and 'Z' are copied for the rule.
    if (e.category == 'D' || e.category == 'Z') joined.entries.push_back(e);
  }
  const lexsource::ContractionResult made =
      lexsource::BuildContractions({}, WordRows(joined), lexsource::LemmaFacts{});
  for (const std::string& p : made.problems) report.problems.push_back("contraction " + p);
  std::map<std::pair<std::string, std::string>, lexsource::ContractionRow> rows;
  // The rule's rows are keyed by form and tag text. A later rule row with the same key overwrites
  // an earlier one.
  for (const lexsource::ContractionRow& r : made.rows) rows[{r.form, r.tag.text()}] = r;
  // The analyser's own contractions are kept as it made them only where
  // the rule, over the corrected pronouns, has no row of the same key.
  for (const lexsource::ContractionRow& r : source) {
    // emplace keeps an existing rule row. A source row marked "analyser" only relabels that rule
    // row's source, without replacing its content.
    auto [it, added] = rows.emplace(std::make_pair(r.form, r.tag.text()), r);
    if (!added && r.source == "analyser") it->second.source = "analyser";
  }
  // Hand rows overwrite both rule and source rows of their key.
  for (const lexsource::ContractionRow& r : hand.contractions) rows[{r.form, r.tag.text()}] = r;
  lexicon.contractions.clear();
  // Map iteration gives the rows in key order, and they are moved out since the map is discarded.
  for (auto& [key, row] : rows) lexicon.contractions.push_back(std::move(row));
  report.Count("contraction rows", lexicon.contractions.size());
}

}  // namespace lexcompile
