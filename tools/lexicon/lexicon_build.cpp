#include "tools/lexicon/lexicon_build.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

#include "tools/lexicon/contractions.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/tag_mapping.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

struct Position {
  std::size_t at;
  const char* order;
};

// Significant positions of each category, most significant first.
const std::vector<Position>& Order(char category) {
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
  static const std::vector<Position> none;
  const auto it = orders.find(category);
  return it == orders.end() ? none : it->second;
}

// Listed letters in their order, then other letters, then "-".
int Rank(char letter, const char* order) {
  if (const char* p = std::strchr(order, letter); p && letter != 0)
    return static_cast<int>(p - order);
  return letter == '-' ? 1000 : 100 + static_cast<unsigned char>(letter);
}

std::string EntryKey(const std::string& lemma, const Tag19& tag) {
  std::string key = lemma;
  key.push_back('\x1f');
  key.push_back(tag.category());
  if (tag.category() == 'S') key.push_back(tag.at(2));
  return key;
}

}  // namespace

bool TagBefore(const Tag19& a, const Tag19& b) {
  if (a.category() != b.category()) return a.category() < b.category();
  for (const Position& p : Order(a.category())) {
    const int ra = Rank(a.at(p.at), p.order), rb = Rank(b.at(p.at), p.order);
    if (ra != rb) return ra < rb;
  }
  return a.text() < b.text();
}

Lexicon MergeLexicon(const std::vector<lexsource::WordRow>& words, const HandData& hand,
                     CompileReport& report) {
  struct Row {
    std::string form, lemma;
    Tag19 tag;
    bool hand = false, removed = false;
  };
  std::vector<Row> rows;
  rows.reserve(words.size() + 20000);
  std::unordered_map<std::string, std::vector<std::size_t>> by_lemma;
  for (const lexsource::WordRow& w : words) {
    Row r{w.form, w.lemma, w.tag};
    if (r.tag.category() == 'R' && r.tag.at(1) == 'n' && r.lemma.find("/6") == std::string::npos) {
      r.tag.set(1, 's');
      report.Count("adverbs made general (no adjective behind them)");
    }
    // An undeclined adjective ("neto") keeps definiteness on its masculine
    // accusative but not animacy; a form with definiteness is the one like
    // the nominative.
    if (r.tag.category() == 'P' && r.tag.at(3) == 'm' && r.tag.at(4) == 'e' && r.tag.at(5) == 't' &&
        r.tag.at(6) != '-' && r.tag.at(8) == '-') {
      r.tag.set(8, 'n');
      report.Count("adjective accusatives like the nominative given animacy n");
    }
    by_lemma[r.lemma].push_back(rows.size());
    rows.push_back(std::move(r));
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
    if (const auto it = by_lemma.find(e.lemma); it != by_lemma.end()) {
      for (std::size_t i : it->second) {
        Row& r = rows[i];
        if (r.removed || r.hand) continue;
        bool go = tags.count(r.tag) > 0;
        if (e.replace && (categories.empty() || categories.count(r.tag.category()))) go = true;
        for (std::size_t d = 0; d < e.drops.size(); ++d) {
          if (PatternFits(e.drops[d], r.tag)) {
            go = true;
            ++dropped_by[d];
          }
        }
        if (!go) continue;
        r.removed = true;
        report.Count("source rows replaced or dropped by the hand data");
        if (r.tag.category() == 'K' && e.replace) replaced_numerals[e.lemma].insert(r.form);
      }
    }
    for (std::size_t d = 0; d < e.drops.size(); ++d) {
      if (dropped_by[d] == 0) {
        report.notes.push_back(e.where + ": \"drop " + e.drops[d].text() + "\" fits no row of \"" +
                               e.lemma + "\"");
      }
    }
    for (const FormTag& f : e.forms) {
      by_lemma[e.lemma].push_back(rows.size());
      rows.push_back(Row{f.form, e.lemma, f.tag, true});
    }
    report.Count("hand rows", e.forms.size());
  }

  Lexicon lexicon;
  std::unordered_map<std::string, std::size_t> entry_of;
  std::vector<std::set<std::pair<std::string, Tag19>>> seen;
  for (const Row& r : rows) {
    if (r.removed) continue;
    const std::string key = EntryKey(r.lemma, r.tag);
    auto [it, added] = entry_of.emplace(key, lexicon.entries.size());
    if (added) {
      lexicon.entries.push_back(LexiconEntry{r.lemma, r.tag.category(), {}, false});
      seen.emplace_back();
    }
    LexiconEntry& e = lexicon.entries[it->second];
    e.hand = e.hand || r.hand;
    if (seen[it->second].emplace(r.form, r.tag).second) {
      e.forms.push_back({r.form, r.tag});
    } else {
      report.Count("rows given twice");
    }
  }
  for (LexiconEntry& e : lexicon.entries) {
    std::stable_sort(e.forms.begin(), e.forms.end(),
                     [](const FormTag& a, const FormTag& b) { return TagBefore(a.tag, b.tag); });
  }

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
    if (e.category == 'D' || e.category == 'Z') joined.entries.push_back(e);
  }
  const lexsource::ContractionResult made =
      lexsource::BuildContractions({}, WordRows(joined), lexsource::LemmaFacts{});
  for (const std::string& p : made.problems) report.problems.push_back("contraction " + p);
  std::map<std::pair<std::string, std::string>, lexsource::ContractionRow> rows;
  for (const lexsource::ContractionRow& r : made.rows) rows[{r.form, r.tag.text()}] = r;
  // The analyser's own contractions are kept as it made them only where
  // the rule, over the corrected pronouns, has no row of the same key.
  for (const lexsource::ContractionRow& r : source) {
    auto [it, added] = rows.emplace(std::make_pair(r.form, r.tag.text()), r);
    if (!added && r.source == "analyser") it->second.source = "analyser";
  }
  for (const lexsource::ContractionRow& r : hand.contractions) rows[{r.form, r.tag.text()}] = r;
  lexicon.contractions.clear();
  for (auto& [key, row] : rows) lexicon.contractions.push_back(std::move(row));
  report.Count("contraction rows", lexicon.contractions.size());
}

}  // namespace lexcompile
