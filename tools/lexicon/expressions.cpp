/*
 * Turns the multi-word forms of the content's word list into expression records on entries. A
 * first pass groups the analyses of each form with blanks by the expression's entry and registers
 * the form's folded words. A second pass collects, from the one-word forms, the analyses of just
 * those words. Then, for each expression entry, it finds the words that stay the same across all
 * its forms of one length. Each form becomes a record of chosen readings with tag patterns,
 * deduplicated and pushed onto the entry of its first word, with counts and notes going to the
 * report.
 */
#include "tools/lexicon/expressions.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "language/common/analysis_record.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

// The trie ignores case: so does the choice of a word's readings.
std::string Folded(const std::string& entity_text) {
  // Only ASCII capitals are lowered, so an entity's name is folded too: "&Ccaron;" becomes
  // "&ccaron;".
  std::string out = entity_text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool BeginsWithCapital(const std::string& entity_text) {
  if (entity_text.empty()) return false;
  // For entity text the letter after "&" decides, so "&Ccaron;ez" counts as capital.
  const char c = entity_text[0] == '&' && entity_text.size() > 1 ? entity_text[1] : entity_text[0];
  return c >= 'A' && c <= 'Z';
}

// Splits at every blank: "na primer" gives "na" and "primer", and two blanks in a row give an
// empty word between them.
std::vector<std::string> Words(const std::string& form) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  while (true) {
    const std::size_t blank = form.find(' ', begin);
    out.push_back(form.substr(begin, blank - begin));
    if (blank == std::string::npos) return out;
    begin = blank + 1;
  }
}

// Where gender, number and case stand, by category; none for the others.
bool Agreement(const Tag19& t, std::size_t* gender) {
  // Gender, number and case stand at consecutive positions from the one returned: 2 for S and K
  // tags, 3 for P and Z.
  switch (t.category()) {
    case 'S':
    case 'K':
      *gender = 2;
      return true;
    case 'P':
    case 'Z':
      *gender = 3;
      return true;
    default:
      return false;
  }
}

// A word's reading agrees with the expression when their gender, number
// and case are equal where both have one.
bool Agrees(const Tag19& word, const Tag19& expression) {
  std::size_t w = 0, e = 0;
  if (!Agreement(word, &w) || !Agreement(expression, &e)) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const char a = word.at(w + i), b = expression.at(e + i);
    // A "-" on either side matches anything, so a reading without gender can still agree on number
    // and case.
    if (a != '-' && b != '-' && a != b) return false;
  }
  return true;
}

std::size_t Likeness(const Tag19& a, const Tag19& b) {
  std::size_t n = 0;
  // Counts equal positions over the whole tag, and is used to pick the closest of several agreeing
  // readings.
  for (std::size_t i = 0; i < lexsource::kTagLength; ++i) n += a.at(i) == b.at(i);
  return n;
}

struct Reading {
  int entry;
  Tag19 tag;
};

struct ExpressionForm {
  std::vector<std::string> words;
  Tag19 tag;
};

}  // namespace

void AddExpressions(T_ZLZVSEBINA& v, CompileReport& report) {
  // Readings of every one-word form, by its folded text.
  std::unordered_map<std::string, std::vector<Reading>> readings;
  // The forms of several words, by the expression's entry.
  std::map<int, std::vector<ExpressionForm>> expressions;
  for (const T_ZLZBESEDA& b : v.besede) {
    if (b.oblika.find(' ') == std::string::npos) continue;
    const std::vector<std::string> words = Words(b.oblika);
    // try_emplace leaves an empty list as a marker, so the second pass collects readings only for
    // these words.
    for (const std::string& w : words) readings.try_emplace(Folded(w));
    for (const T_ZLZANALIZA& a : b.analize) {
      // An analysis with a negative entry has no expression to attach the form to.
      if (a.geslo < 0) continue;
      expressions[a.geslo].push_back({words, Tag19::FromText(a.oznaka)});
    }
  }
  // Only the words of expressions are looked up: a million forms need not be.
  for (const T_ZLZBESEDA& b : v.besede) {
    if (b.oblika.find(' ') != std::string::npos) continue;
    const auto it = readings.find(Folded(b.oblika));
    if (it == readings.end()) continue;
    for (const T_ZLZANALIZA& a : b.analize)
      it->second.push_back({a.geslo, Tag19::FromText(a.oznaka)});
  }

  std::set<int> made_for;
  std::size_t records = 0;
  for (const auto& [entry, forms] : expressions) {
    // A word is invariable when every form of its length has it.
    std::map<std::size_t, std::vector<bool>> invariable;
    for (const ExpressionForm& f : forms) {
      // The first form of each word count seeds every position as invariable and compares all
      // forms of that count; later forms of the same count skip, since the comparison is already
      // done. For example, "slepa ulica" and "slepe ulice" mark both positions as inflecting.
      auto [it, added] =
          invariable.emplace(f.words.size(), std::vector<bool>(f.words.size(), true));
      if (added) continue;
      for (const ExpressionForm& g : forms) {
        if (g.words.size() != f.words.size()) continue;
        for (std::size_t j = 0; j < f.words.size(); ++j) {
          if (Folded(g.words[j]) != Folded(f.words[j])) it->second[j] = false;
        }
      }
    }

    // Records equal in entry, tag, word entries and patterns are made once.
    std::set<std::tuple<int, std::string, std::vector<std::pair<int, std::string>>>> seen;
    for (const ExpressionForm& f : forms) {
      const std::size_t k = f.words.size();
      if (k < 2 || k > LN_BESED_IZRAZA) {
        report.Count("expression forms of more words than a record holds (left out)");
        continue;
      }
      const std::vector<bool>& same = invariable.at(k);
      std::size_t inflecting = 0;
      for (std::size_t j = 0; j < k; ++j) inflecting += !same[j];

      T_ZLZIZRAZ record;
      record.izraz = entry;
      record.predloga = f.tag.text();
      const char* lacking = nullptr;
      for (std::size_t j = 0; j < k && !lacking; ++j) {
        const auto it = readings.find(Folded(f.words[j]));
        std::vector<Reading> choices;
        if (it != readings.end()) {
          for (const Reading& r : it->second) {
            // Readings without an entry, or of the expression's own entry, are no choice for its
            // words.
            if (r.entry >= 0 && r.entry != entry) choices.push_back(r);
          }
        }
        if (choices.empty()) {
          lacking = "expression forms with a word the lexicon lacks";
          break;
        }
        // An invariable word by its first reading, exactly: each further
        // reading of its entry would give the expression once more.
        const Reading* chosen = &choices.front();
        std::string pattern = chosen->tag.text();
        if (!same[j]) {
          chosen = nullptr;
          for (const Reading& r : choices) {
            if (!Agrees(r.tag, f.tag)) continue;
            // The strict ">" keeps the earliest reading among equally close ones.
            if (!chosen || Likeness(r.tag, f.tag) > Likeness(chosen->tag, f.tag)) chosen = &r;
          }
          if (!chosen) {
            lacking = "expression forms whose words do not agree with it";
            break;
          }
          pattern = j == 0 && inflecting > 1 ? std::string(1, chosen->tag.category())
                                             : chosen->tag.text();
        }
        T_ZLZBESEDAIZRAZA w;
        w.geslo = chosen->entry;
        w.velikaZacetnica = BeginsWithCapital(f.words[j]) ? 1 : 0;
        w.vzorec = Tag19::FromText(pattern).text();
        record.besede.push_back(std::move(w));
      }
      if (lacking) {
        report.Count(std::string(lacking) + " (left out)");
        std::string form;
        for (const std::string& w : f.words) form += (form.empty() ? "" : " ") + w;
        // Drops the shared "expression forms " prefix, so the note reads, for example, "left out:
        // with a word the lexicon lacks".
        report.notes.push_back("expression \"" + form + "\" " + f.tag.text() + " left out: " +
                               std::string(lacking).substr(std::strlen("expression forms ")));
        continue;
      }
      std::vector<std::pair<int, std::string>> key;
      for (const T_ZLZBESEDAIZRAZA& w : record.besede) key.emplace_back(w.geslo, w.vzorec);
      if (!seen.emplace(entry, record.predloga, key).second) continue;
      const int first = record.besede.front().geslo;
      T_ZLZGESLO& g = v.gesla[static_cast<std::size_t>(first)];
      // The 0xFFFF limit caps how many records one entry carries, and entries flagged
      // zKomponentami take none.
      if (g.zKomponentami || g.izrazi.size() >= 0xFFFF) {
        report.Count("expression forms whose first word's entry cannot hold them (left out)");
        continue;
      }
      g.izrazi.push_back(std::move(record));
      made_for.insert(entry);
      ++records;
    }
  }
  report.Count("expression records", records);
  report.Count("expressions with records", made_for.size());
  report.Count("expressions (entries with forms of several words)", expressions.size());
}

}  // namespace lexcompile
