/*
 * Scores analysed sentences into a Tally, turns a tally into named percentages, and compares those
 * percentages with recorded ones. ScoreSentence finds each gold word in the sentence's UTF-16 text
 * and matches it to the analysis token of exactly that span. It checks the first kept reading
 * against every accepted gold reading and adds the result to the overall, known-word and
 * per-category Counts. A wrong word is also classed by ErrorKind and may be kept as an example,
 * while ReadingPattern feeds the pairs table. Figures reads only the all and known Counts of a
 * finished Tally.
 */
#include "tools/accuracy/scoring.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/utf8.h"

namespace accuracy {
namespace {

// Only the first six wrong words of a kind are kept as examples; Tally::kinds still counts every
// one of them.
constexpr std::size_t kExamplesPerKind = 6;

// Names of the tag positions that matter for telling readings apart.
const char* AttributeName(char category, std::size_t pos) {
  // Positions not listed give nullptr, which ErrorKind counts as an unnamed difference; position 8
  // of an S tag is one such position.
  switch (category) {
    case 'S':
      switch (pos) {
        case 1: return "kind";
        case 2: return "gender";
        case 3: return "number";
        case 4: return "case";
        case 7: return "animacy";
      }
      break;
    case 'P':
      switch (pos) {
        case 1: return "kind";
        case 2: return "degree";
        case 3: return "gender";
        case 4: return "number";
        case 5: return "case";
        case 6: return "definiteness";
        case 8: return "animacy";
      }
      break;
    case 'G':
      switch (pos) {
        case 1: return "type";
        case 2: return "form";
        case 3: return "tense";
        case 4: return "person";
        case 5: return "number";
        case 6: return "gender";
        case 8: return "negation";
        case 14: return "aspect";
      }
      break;
    case 'Z':
      switch (pos) {
        case 1: return "kind";
        case 2: return "person";
        case 3: return "gender";
        case 4: return "number";
        case 5: return "case";
        case 8: return "form";
        case 10: return "use";
        case 12: return "animacy";
      }
      break;
    case 'K':
      switch (pos) {
        case 1: return "kind";
        case 2: return "gender";
        case 3: return "number";
        case 4: return "case";
        case 9: return "animacy";
      }
      break;
    case 'D':
      if (pos == 3) return "case";
      if (pos == 5) return "form";
      break;
    case 'V':
    case 'R':
      if (pos == 1) return "kind";
      if (pos == 2) return "degree";
      break;
  }
  return nullptr;
}

// True when any accepted reading is among readings, compared by lemma and tag together; an empty
// right gives false.
bool Contains(const std::vector<Reading>& readings, const std::vector<Reading>& right) {
  for (const Reading& r : right) {
    if (std::find(readings.begin(), readings.end(), r) != readings.end()) return true;
  }
  return false;
}

// Each true flag adds 1 and each false flag adds 0, and every call counts one word, so no field
// can exceed words.
void Add(Counts& c, bool lemma, bool category, bool tag, bool reading, bool offered, bool kept) {
  ++c.words;
  c.lemma += lemma;
  c.category += category;
  c.tag += tag;
  c.reading += reading;
  c.offered += offered;
  c.kept += kept;
}

}  // namespace

// Keeps the listed positions, sets the rest to '-', then cuts trailing '-' but keeps at least one
// letter: "Zotmer--k-s" keeps positions 0,1,3,4,5 and gives "Zo-mer". Listed positions past the
// end of a short tag are ignored.
std::string ReadingPattern(const std::string& tag) {
  // An empty tag has no category letter, so its pattern is empty.
  if (tag.empty()) return "";
  std::string keep;
  switch (tag[0]) {
    case 'S': keep = "0234"; break;
    case 'P': keep = "0345"; break;
    case 'K': keep = "0234"; break;
    case 'Z': keep = "01345"; break;
    case 'G': keep = "02345"; break;
    case 'D': keep = "03"; break;
    default: keep = "01"; break;
  }
  std::string out(tag.size(), '-');
  for (char k : keep) {
    const std::size_t i = static_cast<std::size_t>(k - '0');
    if (i < tag.size()) out[i] = tag[i];
  }
  while (out.size() > 1 && out.back() == '-') out.pop_back();
  return out;
}

// A whole of zero gives 0 instead of dividing by zero, so a tally with no known words reports 0
// for the known figures.
double Percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// The checks run in this order, so a word with an empty lexicon is called unknown even though its
// right reading is not offered either. chosen is dereferenced only after its null check.
std::string ErrorKind(const Reading& gold, const Reading* chosen, bool known, bool offered) {
  if (!known) return "unknown word";
  if (!offered) return "right reading not in the lexicon";
  if (!chosen) return "no reading kept";
  const char g = gold.tag[0];
  const char c = chosen->tag[0];
  // A different category letter ends the comparison: gold D chosen as S gives "D read as S".
  if (g != c) return std::string(1, g) + " read as " + std::string(1, c);
  std::string names, from, to;
  bool other = false;
  // Compares positions 1 to 18. For gold Sommr---m against Somdr---d, only number (m>d) is named;
  // position 8 also differs but has no name, and it is dropped because a named difference exists.
  for (std::size_t i = 1; i < 19 && i < gold.tag.size() && i < chosen->tag.size(); ++i) {
    if (gold.tag[i] == chosen->tag[i]) continue;
    const char* name = AttributeName(g, i);
    if (name == nullptr) {
      other = true;
      continue;
    }
    if (!names.empty()) {
      names += '/';
      from += ',';
      to += ',';
    }
    names += name;
    from += gold.tag[i];
    to += chosen->tag[i];
  }
  // Only unnamed positions differing gives "S other". No difference at all means the compared tags
  // agree, so only the lemma was wrong.
  if (names.empty() && other) return std::string(1, g) + " other";
  if (names.empty()) return std::string(1, g) + " lemma";
  return std::string(1, g) + " " + names + " " + from + ">" + to;
}

// Each form is searched from just past the previous match, so a repeated form maps to successive
// places. A form that is not found is passed over and counted nowhere.
void ScoreSentence(const GoldSentence& sentence, const std::vector<AnalysedWord>& words,
                   Tally* tally) {
  const std::u16string text = plat::Utf16FromUtf8(sentence.text);
  std::size_t searched = 0;
  for (const GoldWord& w : sentence.words) {
    const std::u16string form = plat::Utf16FromUtf8(w.form);
    const std::size_t at = text.find(form, searched);
    if (at == std::u16string::npos) continue;  // the reader has checked the order
    searched = at + form.size();
    // A skipped word still moves the search on before it is left out of every count.
    if (w.skip) continue;
    const AnalysedWord* token = nullptr;
    for (const AnalysedWord& a : words) {
      // If several tokens share the span, the last one wins.
      if (a.start == at && a.end == at + form.size()) token = &a;
    }
    // Errors are named against the first gold reading, while the four checks below accept any
    // listed reading.
    const Reading& gold = w.right.front();
    const Reading* chosen = token && !token->kept.empty() ? &token->kept.front() : nullptr;
    bool lemma = false, category = false, tag = false, reading = false;
    if (chosen) {
      for (const Reading& r : w.right) {
        lemma = lemma || r.lemma == chosen->lemma;
        category = category || r.tag[0] == chosen->tag[0];
        tag = tag || r.tag == chosen->tag;
        reading = reading || r == *chosen;
      }
    }
    const bool offered = token && Contains(token->lexicon, w.right);
    if (offered) {
      // Each other pattern the lexicon offers against the gold's.
      const std::string right = ReadingPattern(gold.tag);
      // For each distinct pattern the lexicon offers besides the gold's, the pair key is ordered
      // alphabetically, and the count for whichever side was right goes up. Gold S-zeo against
      // S-zet adds to the first count of {S-zeo, S-zet}; gold S-zet would add to its second.
      std::set<std::string> others;
      for (const Reading& r : token->lexicon) {
        const std::string p = ReadingPattern(r.tag);
        if (p != right) others.insert(p);
      }
      for (const std::string& p : others) {
        if (right < p) {
          ++tally->pairs[{right, p}].first;
        } else {
          ++tally->pairs[{p, right}].second;
        }
      }
    }
    const bool kept = token && Contains(token->kept, w.right);
    Add(tally->all, lemma, category, tag, reading, offered, kept);
    // A missing token or an empty lexicon counts only in all and by_category.
    if (token && !token->lexicon.empty()) {
      Add(tally->known, lemma, category, tag, reading, offered, kept);
    }
    Add(tally->by_category[gold.tag[0]], lemma, category, tag, reading, offered, kept);
    if (reading) continue;
    // A word without a token of its span is "tokens differ", decided before any lexicon check.
    const std::string kind =
        !token ? std::string("tokens differ") : ErrorKind(gold, chosen, !token->lexicon.empty(), offered);
    ++tally->kinds[kind];
    std::vector<ErrorExample>& ex = tally->examples[kind];
    if (ex.size() < kExamplesPerKind) {
      // A word with no chosen reading is stored with an empty Reading as its choice.
      ex.push_back(ErrorExample{sentence.id, w.form, gold, chosen ? *chosen : Reading{}});
    }
  }
}

}  // namespace accuracy

namespace accuracy {

std::map<std::string, double> Figures(const Tally& t, unsigned mode) {
  // The "modeN." prefix keeps names apart, so figures of several modes can be merged into one map.
  const std::string m = "mode" + std::to_string(mode) + ".";
  return {
      {m + "lemma", Percent(t.all.lemma, t.all.words)},
      {m + "category", Percent(t.all.category, t.all.words)},
      {m + "tag", Percent(t.all.tag, t.all.words)},
      {m + "known.lemma", Percent(t.known.lemma, t.known.words)},
      {m + "known.tag", Percent(t.known.tag, t.known.words)},
      {m + "offered", Percent(t.all.offered, t.all.words)},
      {m + "kept", Percent(t.all.kept, t.all.words)},
  };
}

std::vector<std::string> Drops(const std::map<std::string, double>& recorded,
                               const std::map<std::string, double>& current, double points) {
  std::vector<std::string> out;
  // Walks recorded, so names found only in current are ignored. A drop must be strictly more than
  // points: 90 to 88.5 with 2 points is not listed, but 80 to 77.9 is.
  for (const auto& [name, value] : recorded) {
    const auto it = current.find(name);
    if (it == current.end()) {
      out.push_back(name + ": not measured");
    } else if (it->second < value - points) {
      char buf[96];
      // One decimal each, as in "b: 80.0 -> 77.9".
      std::snprintf(buf, sizeof buf, ": %.1f -> %.1f", value, it->second);
      out.push_back(name + buf);
    }
  }
  return out;
}

}  // namespace accuracy
