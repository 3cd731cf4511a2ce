/*
 * Learns suffix rules for guessing the readings of unknown words, scores them and writes them as
 * program source. Readings lowercases each open-class word and collects its tag and lemma pairs.
 * LearnEndings counts, for every ending up to options.longest letters, how many words end so and
 * how often each reading occurs; a reading is a tag plus the lemma's ending after the shared stem.
 * It then keeps readings shortest ending first, so that given can skip readings a shorter kept row
 * already yields. ScoreEndings replays the rows on held-out words, matching each word against
 * every row, and WriteEndingTable prints the rows as C aggregates.
 */
#include "tools/lexicon/ending_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::DecodeUtf8;
using lexsource::EncodeUtf8;

// A reading in the frame of one ending: the tag and the lemma ending.
using Reading = std::pair<std::string, std::u32string>;

// Combines the two member hashes; a collision only slows lookups in the unordered_map, since
// equality still decides.
struct ReadingHash {
  std::size_t operator()(const Reading& r) const {
    return std::hash<std::string>()(r.first) * 31 + std::hash<std::u32string>()(r.second);
  }
};

// Per ending: words counts the distinct word forms that end so, and counts how many of those words
// carry each reading.
struct Node {
  std::size_t words = 0;
  std::unordered_map<Reading, std::size_t, ReadingHash> counts;
};

std::u32string Lower(std::u32string_view s) {
  std::u32string out(s);
  for (char32_t& c : out) c = lexsource::LowerLatin(c);
  return out;
}

// Rejects empty strings and any string with a character that is not a Latin letter, so digits and
// hyphens keep a word out of both learning and scoring.
bool Letters(const std::u32string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), lexsource::IsLatinLetter);
}

// The readings (guessed tag and lemma) of each distinct word, case folded.
using WordReadings = std::map<std::u32string, std::set<std::pair<std::string, std::u32string>>>;
// A noun whose tag position 1 is not 'o' is skipped unless proper_nouns is set. Position 18 is
// forced to 'x', so readings that differ only there merge and compare equal to the table's tags.
WordReadings Readings(const std::vector<lexsource::WordRow>& words, bool proper_nouns) {
  WordReadings readings;
  for (const lexsource::WordRow& w : words) {
    const char c = w.tag.category();
    if (c != 'S' && c != 'G' && c != 'P' && c != 'R') continue;
    if (c == 'S' && w.tag.at(1) != 'o' && !proper_nouns) continue;
    const std::u32string form = Lower(DecodeUtf8(w.form));
    const std::u32string lemma = Lower(DecodeUtf8(DictionaryWord(w.lemma)));
    if (!Letters(form) || !Letters(lemma)) continue;
    lexsource::Tag19 tag = w.tag;
    tag.set(18, 'x');
    readings[form].emplace(tag.text(), lemma);
  }
  return readings;
}

}  // namespace

std::vector<EndingRow> LearnEndings(const std::vector<lexsource::WordRow>& words,
                                    const EndingOptions& options) {
  // The readings of each distinct word, case folded.
  const auto readings = Readings(words, options.proper_nouns);

  // Words per ending first, so that readings are counted only where enough
  // words end alike.
  std::unordered_map<std::u32string, std::size_t> ending_words;
  for (const auto& [form, r] : readings) {
    (void)r;
    // The bound l < form.size() keeps at least one stem letter: a three-letter word contributes
    // only its one- and two-letter endings.
    for (std::size_t l = 1; l <= options.longest && l < form.size(); ++l) {
      ++ending_words[form.substr(form.size() - l)];
    }
  }
  // Endings with fewer than half of min_words words (at least one) get no node; with the default
  // of 12, that means fewer than 6. Without a node, an ending can be neither a row nor an
  // exception.
  const std::size_t counted = std::max<std::size_t>(1, options.min_words / 2);
  std::unordered_map<std::u32string, Node> nodes;
  for (const auto& [form, rs] : readings) {
    for (std::size_t l = 1; l <= options.longest && l < form.size(); ++l) {
      const std::u32string ending = form.substr(form.size() - l);
      if (ending_words[ending] < counted) continue;
      Node& node = nodes[ending];
      ++node.words;
      const std::u32string stem = form.substr(0, form.size() - l);
      std::set<Reading> seen;
      for (const auto& [tag, lemma] : rs) {
        // The lemma must begin with the form's stem: for the form "hiše" with ending "e", the
        // lemma "hiša" gives the lemma ending "a". A lemma whose stem differs yields no reading
        // for this ending.
        if (lemma.compare(0, stem.size(), stem) != 0) continue;
        Reading r{tag, lemma.substr(stem.size())};
        if (seen.insert(r).second) ++node.counts[r];
      }
    }
  }

  // A reading of an ending, in the frame of a longer ending: its lemma
  // ending grows by the letters the longer ending adds.
  auto count_of = [&](const std::u32string& ending, const Reading& r) -> std::size_t {
    const auto n = nodes.find(ending);
    if (n == nodes.end()) return 0;
    const auto c = n->second.counts.find(r);
    return c == n->second.counts.end() ? 0 : c->second;
  };

  struct Kept {
    Reading reading;
    std::vector<std::u32string> exceptions;
    std::size_t words = 0;
  };
  std::unordered_map<std::u32string, std::vector<Kept>> kept;
  // The endings just below one (one and two letters longer) that were counted.
  std::unordered_map<std::u32string, std::vector<std::u32string>> below;
  // Maps an ending to the counted endings one or two letters longer that end in it, e.g. "a" to
  // "ka" and "eka". These are the only candidates for exceptions.
  for (const auto& [ending, node] : nodes) {
    (void)node;
    for (std::size_t d = 1; d <= 2 && d < ending.size(); ++d) {
      below[ending.substr(d)].push_back(ending);
    }
  }

  // Shorter endings first: a reading an ending already gives is not given
  // again by a longer one, unless the longer one lies among its exceptions.
  std::vector<const std::u32string*> order;
  for (const auto& [ending, node] : nodes) {
    if (node.words >= options.min_words) order.push_back(&ending);
  }
  std::sort(order.begin(), order.end(), [](const std::u32string* a, const std::u32string* b) {
    return a->size() != b->size() ? a->size() < b->size() : *a < *b;
  });
  // A kept row for "a" with lemma ending "" gives the ending "ka" the reading with lemma ending
  // "k", because the added letters are prefixed to the shorter row's lemma ending. A matching row
  // whose exceptions cover this ending does not count, so the longer ending may state the reading
  // again.
  auto given = [&](const std::u32string& ending, const Reading& r) {
    for (std::size_t l = 1; l < ending.size(); ++l) {
      const std::u32string shorter = ending.substr(ending.size() - l);
      const auto it = kept.find(shorter);
      if (it == kept.end()) continue;
      const std::u32string added = ending.substr(0, ending.size() - l);
      for (const Kept& k : it->second) {
        if (k.reading.first != r.first || added + k.reading.second != r.second) continue;
        const bool excepted =
            std::any_of(k.exceptions.begin(), k.exceptions.end(), [&](const std::u32string& x) {
              return x.size() <= ending.size() &&
                     ending.compare(ending.size() - x.size(), x.size(), x) == 0;
            });
        if (!excepted) return true;
      }
    }
    return false;
  };

  for (const std::u32string* ending : order) {
    const Node& node = nodes[*ending];
    std::vector<std::pair<Reading, std::size_t>> candidates(node.counts.begin(), node.counts.end());
    // Most frequent readings come first, with ties broken by reading so the output is stable.
    // Because counts only fall from here, the first count below min_words ends the loop.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [reading, count] : candidates) {
      if (count < options.min_words) break;
      if (given(*ending, reading)) continue;
      // The endings below whose words mostly lack the reading, the most
      // frequent first; then the reading must be right often enough on
      // the words that remain.
      std::vector<std::pair<std::size_t, std::u32string>> wrong;
      if (const auto b = below.find(*ending); b != below.end()) {
        for (const std::u32string& x : b->second) {
          const Node& child = nodes[x];
          const std::u32string added = x.substr(0, x.size() - ending->size());
          const std::size_t right = count_of(x, {reading.first, added + reading.second});
          // A longer ending is wrong for the reading when fewer than bad_precision of its words
          // carry it, with the lemma ending lengthened by the same added letters.
          if (static_cast<double>(right) <
              options.bad_precision * static_cast<double>(child.words)) {
            wrong.push_back({child.words, x});
          }
        }
      }
      std::sort(wrong.begin(), wrong.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
      Kept k{reading, {}, count};
      std::size_t words = node.words;
      // Wrong endings are taken largest first, up to max_exceptions. An ending that already ends
      // in an earlier exception is skipped, since that exception hides it. Each exception taken
      // removes its words from the pool and its right words from k.words.
      for (const auto& candidate : wrong) {
        const std::size_t n = candidate.first;
        const std::u32string& x = candidate.second;
        if (k.exceptions.size() >= options.max_exceptions) break;
        const bool covered =
            std::any_of(k.exceptions.begin(), k.exceptions.end(), [&](const std::u32string& e) {
              return e.size() <= x.size() && x.compare(x.size() - e.size(), e.size(), e) == 0;
            });
        if (covered) continue;
        const std::u32string added = x.substr(0, x.size() - ending->size());
        k.exceptions.push_back(x);
        words -= std::min(words, n);
        k.words -= std::min(k.words, count_of(x, {reading.first, added + reading.second}));
      }
      // Example: 100 words end in "a" and 70 have the reading. The exception "ka" has 30 words, 5
      // of them right, which leaves 65 right out of 70. Since 65 ≥ 0.65 × 70 = 45.5 and 65 ≥ 12,
      // the row stays.
      if (k.words < options.min_words ||
          static_cast<double>(k.words) < options.min_precision * static_cast<double>(words)) {
        continue;
      }
      std::sort(k.exceptions.begin(), k.exceptions.end());
      kept[*ending].push_back(std::move(k));
      // At most max_rows readings are kept per ending, taken in count order.
      if (kept[*ending].size() >= options.max_rows) break;
    }
  }

  // Endings read backwards, so that related endings stand together.
  std::vector<const std::u32string*> endings;
  for (const auto& [ending, rows] : kept) endings.push_back(&ending);
  // Comparing the reversed strings orders "a", "ka", "ika" together and ahead of "e".
  std::sort(endings.begin(), endings.end(), [](const std::u32string* a, const std::u32string* b) {
    return std::u32string(a->rbegin(), a->rend()) < std::u32string(b->rbegin(), b->rend());
  });
  std::vector<EndingRow> out;
  for (const std::u32string* ending : endings) {
    for (const Kept& k : kept[*ending]) {
      EndingRow row{
          EncodeUtf8(*ending), EncodeUtf8(k.reading.second), k.reading.first, {}, k.words};
      for (const auto& x : k.exceptions) row.exceptions.push_back(EncodeUtf8(x));
      out.push_back(std::move(row));
    }
  }
  return out;
}

EndingScore ScoreEndings(const std::vector<EndingRow>& rows,
                         const std::vector<lexsource::WordRow>& words) {
  struct Row {
    std::u32string ending, lemma_ending;
    std::string tag;
    std::vector<std::u32string> exceptions;
  };
  std::vector<Row> table;
  for (const EndingRow& r : rows) {
    Row row{DecodeUtf8(r.ending), DecodeUtf8(r.lemma_ending), r.tag, {}};
    for (const auto& x : r.exceptions) row.exceptions.push_back(DecodeUtf8(x));
    table.push_back(std::move(row));
  }
  // The match is strict: a word equal to an ending does not match, just as learning never leaves
  // an empty stem.
  auto ends = [](const std::u32string& w, const std::u32string& e) {
    return w.size() > e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0;
  };
  const auto readings = Readings(words, false);
  EndingScore score;
  for (const auto& word : readings) {
    const std::u32string& form = word.first;
    const auto& truth = word.second;
    ++score.words;
    score.readings += truth.size();
    std::set<std::pair<std::string, std::u32string>> guessed;
    std::set<std::string> tags;
    for (const auto& t : truth) tags.insert(t.first);
    // first marks the first matching row in table order; tag_first counts only when that row's tag
    // is one of the word's true tags.
    bool first = true, among = false;
    for (const Row& r : table) {
      if (!ends(form, r.ending)) continue;
      if (std::any_of(r.exceptions.begin(), r.exceptions.end(),
                      [&](const std::u32string& x) { return ends(form, x); })) {
        continue;
      }
      guessed.emplace(r.tag, form.substr(0, form.size() - r.ending.size()) + r.lemma_ending);
      // Rightness here is by tag alone; the lemma is judged separately through guessed.
      const bool right = tags.count(r.tag) != 0;
      if (first && right) ++score.tag_first;
      among = among || right;
      first = false;
    }
    if (among) ++score.tag_among;
    if (!guessed.empty()) ++score.guessed_words;
    score.guesses += guessed.size();
    // right counts guesses that equal a true tag and lemma pair; found counts true readings among
    // the guesses. The set merges identical guesses coming from rows with different endings.
    for (const auto& g : guessed) score.right += truth.count(g);
    for (const auto& t : truth) score.found += guessed.count(t);
  }
  return score;
}

void WriteEndingTable(std::ostream& out, const std::vector<EndingRow>& rows) {
  // When EntityText yields no text, the result is an empty literal. Backslashes and double quotes
  // are escaped so the output is a valid C string literal.
  auto quoted = [](const std::string& utf8) {
    const auto text = EntityText(utf8);
    std::string q = "\"";
    for (char c : text ? *text : std::string()) {
      if (c == '"' || c == '\\') q.push_back('\\');
      q.push_back(c);
    }
    return q + "\"";
  };
  out << "// Rows of the Slovene ending table: ending, the lemma ending that replaces it,\n"
         "// tag (\"x\" at position 18), a flag nobody reads, the exception endings (at\n"
         "// most five), and 0 for the length, which is filled at the start. Rows that\n"
         "// share an ending follow one another. Included by lexicon_tables.cpp.\n"
         "// Generated from the lexicon's word list by tools/lexicon/endingtable\n"
         "// (scripts/build-lexicon.sh --ending-table); "
      << rows.size() << " rows.\n";
  // EndingRow::words is not written out; it serves only the row count in the header and the
  // learner's own checks.
  for (const EndingRow& r : rows) {
    out << "{" << quoted(r.ending) << ", " << quoted(r.lemma_ending) << ", \"" << r.tag
        << "\", 0, {";
    for (std::size_t i = 0; i < r.exceptions.size(); ++i) {
      out << (i ? ", " : "") << quoted(r.exceptions[i]);
    }
    out << "}, 0},\n";
  }
}

}  // namespace lexcompile
