#include "tools/lexicon/spelling_learner.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "language/lexicon/lexicon.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::DecodeUtf8;
using lexsource::EncodeUtf8;
using lexsource::SpellingData;
using lexsource::SpellingGroup;
using lexsource::Tag19;
using lexsource::WordRow;

// The position of a tag that is one value for a whole entry and so is
// decided once per entry, not row by row: a noun's kind, an adjective's
// kind, a verb's aspect.
int EntryPosition(char category) {
  switch (category) {
    case 'S':
    case 'P':
      return 1;
    case 'G':
      return 14;
    default:
      return -1;
  }
}

bool OpenClass(char category) {
  return category == 'S' || category == 'G' || category == 'P' || category == 'R';
}

// A change of a base: `strip` letters cut from its end, `append` added.
// The superlative's "naj" before the stem ("lep", "najlepši"; "najlepši",
// "lep") is a change at the front, written "+naj" or "-naj" before it,
// where it keeps more of the stem than a change at the end alone would.
const std::u32string kSuperlative = U"naj";

std::size_t Common(const std::u32string& a, std::size_t from_a, const std::u32string& b,
                   std::size_t from_b) {
  std::size_t n = 0;
  while (from_a + n < a.size() && from_b + n < b.size() && a[from_a + n] == b[from_b + n]) ++n;
  return n;
}

bool StartsWithSuperlative(const std::u32string& w) {
  return w.size() > kSuperlative.size() + 1 && w.compare(0, kSuperlative.size(), kSuperlative) == 0;
}

std::string Change(const std::u32string& from, const std::u32string& to) {
  const std::size_t common = Common(from, 0, to, 0);
  const std::size_t n = kSuperlative.size();
  if (StartsWithSuperlative(to) && !StartsWithSuperlative(from) && Common(from, 0, to, n) > common) {
    const std::size_t c = Common(from, 0, to, n);
    return "+naj" + std::to_string(from.size() - c) + "|" + EncodeUtf8(to.substr(n + c));
  }
  if (StartsWithSuperlative(from) && !StartsWithSuperlative(to) && Common(from, n, to, 0) > common) {
    const std::size_t c = Common(from, n, to, 0);
    return "-naj" + std::to_string(from.size() - n - c) + "|" + EncodeUtf8(to.substr(c));
  }
  return std::to_string(from.size() - common) + "|" + EncodeUtf8(to.substr(common));
}

// A form or lemma that keeps less than two letters of the base is another
// word's ("sujem" of "skriti", "en" of "najširši"), whatever the pool's
// examples did.
bool KeepsBase(const std::u32string& base, const std::u32string& out) {
  const std::size_t n = kSuperlative.size();
  return base.size() <= 2 ||
         std::max({Common(base, 0, out, 0), Common(base, 0, out, n), Common(base, n, out, 0)}) >= 2;
}

bool Apply(const std::u32string& given, std::string_view change, std::u32string& out) {
  std::u32string front;
  std::u32string base = given;
  if (change.size() > 4 && (change[0] == '+' || change[0] == '-') && change.substr(1, 3) == "naj") {
    if (change[0] == '+') {
      front = kSuperlative;
    } else {
      if (!StartsWithSuperlative(base)) return false;
      base = base.substr(kSuperlative.size());
    }
    change.remove_prefix(4);
  }
  const std::size_t bar = change.find('|');
  if (bar == std::string_view::npos) return false;
  std::size_t strip = 0;
  for (char c : change.substr(0, bar)) strip = strip * 10 + static_cast<std::size_t>(c - '0');
  if (strip > base.size()) return false;
  out = front + base.substr(0, base.size() - strip) + DecodeUtf8(change.substr(bar + 1));
  return !out.empty();
}

std::string FoldedEnding(const std::u32string& base, std::size_t n) {
  std::u32string tail = base.substr(base.size() - n);
  for (char32_t& c : tail) c = lexsource::LowerLatin(c);
  return EncodeUtf8(tail);
}

std::string FlagKey(const std::u32string& flags) {
  std::string key;
  for (char32_t f : flags) key += std::to_string(static_cast<std::uint32_t>(f)) + ",";
  return key;
}

std::uint32_t Hash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

struct Entry {
  std::string lemma;
  char category = 'S';
  char gender = '-';
  std::vector<std::pair<std::string, Tag19>> rows;  // the preferred form of a tag first
};

std::string EntryKey(const std::string& lemma, char category, char gender) {
  return lemma + '\t' + category + gender;
}

struct Analyser {
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> by_key;
  std::unordered_map<std::string, std::vector<std::size_t>> by_form;
  std::unordered_map<std::string, std::vector<char>> categories_of_form;

  explicit Analyser(const std::vector<WordRow>& words) {
    for (const WordRow& w : words) {
      const char c = w.tag.category();
      const char g = c == 'S' ? w.tag.at(2) : '-';
      const std::string key = EntryKey(w.lemma, c, g);
      auto [it, added] = by_key.emplace(key, entries.size());
      if (added) entries.push_back({w.lemma, c, g, {}});
      Entry& e = entries[it->second];
      e.rows.emplace_back(w.form, w.tag);
      auto& list = by_form[w.form];
      if (list.empty() || list.back() != it->second) list.push_back(it->second);
    }
  }
};

// One example: a group the analyser knows, and the entry it is.
struct Example {
  std::size_t group;
  std::size_t entry;
};

struct Outcome {
  int signature = -1;  // category, gender and lemma change
  char attribute = '-';
  std::vector<int> rows;  // interned (tag pattern, change)
};

struct Signature {
  char category;
  char gender;
  std::string lemma_change;  // the head's change, "/"-joined with a marker and the tail's
};

struct Pool {
  std::vector<std::uint32_t> examples;
};

// What a pool's examples that share one outcome (category, gender and lemma
// change) agree on.
struct Choice {
  char attribute = '-';
  double attribute_share = 0;                // of the examples that have it
  std::vector<std::pair<int, double>> rows;  // row and the share of examples that have it
};

struct Model {
  std::size_t examples = 0;
  std::vector<std::pair<int, std::size_t>> ranked;  // signatures by votes, most first
  std::unordered_map<int, Choice> choices;           // made when first asked for
};

struct GroupInfo {
  std::u32string base;
  std::string base_utf8;
  bool capital = false;
  std::string flags;
  bool prefixed = false;
};

class Learner {
 public:
  Learner(const std::vector<GroupInfo>& groups, const Analyser& analyser,
          const SpellingOptions& options)
      : groups_(groups), analyser_(analyser), options_(options) {}

  // Writes the example's outcome; false when its entry cannot be expressed
  // as a change of the base (a lemma with a value, a closed class).
  bool AddExample(const Example& ex) {
    const Entry& e = analyser_.entries[ex.entry];
    if (!OpenClass(e.category) || e.lemma.find('\'') != std::string::npos) return false;
    const GroupInfo& g = groups_[ex.group];
    Outcome out;
    std::string lemma_change;
    const std::size_t slash = e.lemma.find('/');
    if (slash == std::string::npos) {
      lemma_change = Change(g.base, DecodeUtf8(e.lemma));
    } else {
      if (slash + 2 > e.lemma.size()) return false;
      lemma_change = Change(g.base, DecodeUtf8(e.lemma.substr(0, slash))) + "/" +
                     e.lemma.substr(slash + 1, 1) +
                     Change(g.base, DecodeUtf8(e.lemma.substr(slash + 2)));
    }
    out.signature = Intern(signatures_, signature_ids_,
                           std::string(1, e.category) + e.gender + lemma_change);
    if (signature_ids_.size() > signature_table_.size())
      signature_table_.push_back({e.category, e.gender, lemma_change});
    const int position = EntryPosition(e.category);
    std::set<int> seen;
    for (const auto& [form, tag] : e.rows) {
      std::string pattern = tag.text();
      if (position >= 0) {
        out.attribute = pattern[position];
        pattern[position] = '*';
      }
      const int id = Intern(rows_, row_ids_, pattern + "\t" + Change(g.base, DecodeUtf8(form)));
      if (seen.insert(id).second) out.rows.push_back(id);
    }
    const std::uint32_t index = static_cast<std::uint32_t>(outcomes_.size());
    outcomes_.push_back(std::move(out));
    for (std::size_t n = 0; n <= options_.longest_ending && n <= g.base.size(); ++n) {
      pools_[PoolKey(g, n)].examples.push_back(index);
    }
    return true;
  }

  // The model of the pool a group falls into; null when every pool it fits is rare.
  Model* ModelFor(const GroupInfo& g, std::string* pool_key = nullptr) {
    for (std::size_t n = std::min(options_.longest_ending, g.base.size()) + 1; n-- > 0;) {
      const std::string key = PoolKey(g, n);
      auto it = pools_.find(key);
      if (it == pools_.end() || it->second.examples.size() < options_.min_examples) continue;
      auto m = models_.find(key);
      if (m == models_.end()) m = models_.emplace(key, Build(it->second)).first;
      if (pool_key) *pool_key = key;
      return &m->second;
    }
    return nullptr;
  }

  const Signature& signature(int id) const { return signature_table_[id]; }
  const std::string& row(int id) const { return rows_[id]; }
  std::size_t pools() const { return pools_.size(); }
  std::size_t confident_pools() {
    std::size_t n = 0;
    for (const auto& [key, pool] : pools_) {
      if (pool.examples.size() < options_.min_examples) continue;
      auto m = models_.find(key);
      if (m == models_.end()) m = models_.emplace(key, Build(pool)).first;
      const auto& r = m->second.ranked;
      n += !r.empty() && static_cast<double>(r.front().second) >=
                             options_.min_share * static_cast<double>(m->second.examples);
    }
    return n;
  }

 private:
  static std::string PoolKey(const GroupInfo& g, std::size_t n) {
    return std::string(g.capital ? "C" : "c") + (g.prefixed ? "p" : "") + g.flags + "|" +
           FoldedEnding(g.base, n);
  }

  static int Intern(std::vector<std::string>& table, std::unordered_map<std::string, int>& ids,
                    const std::string& text) {
    auto [it, added] = ids.emplace(text, static_cast<int>(table.size()));
    if (added) table.push_back(text);
    return it->second;
  }

  Model Build(const Pool& pool) const {
    Model m;
    m.examples = pool.examples.size();
    std::unordered_map<int, std::size_t> votes;
    for (std::uint32_t i : pool.examples) ++votes[outcomes_[i].signature];
    m.ranked.assign(votes.begin(), votes.end());
    std::sort(m.ranked.begin(), m.ranked.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return m;
  }

 public:
  // The rows and entry letter the examples of one outcome of a pool share.
  const Choice& ChoiceFor(Model& m, const std::string& key, int signature) const {
    auto found = m.choices.find(signature);
    if (found != m.choices.end()) return found->second;
    Choice c;
    const Pool& pool = pools_.at(key);
    std::size_t best = 0;
    std::unordered_map<int, std::size_t> rows;
    std::map<char, std::size_t> attributes;
    for (std::uint32_t i : pool.examples) {
      const Outcome& o = outcomes_[i];
      if (o.signature != signature) continue;
      ++best;
      ++attributes[o.attribute];
      for (int r : o.rows) ++rows[r];
    }
    std::size_t top = 0;
    for (const auto& [a, n] : attributes) {
      if (n > top) {
        top = n;
        c.attribute = a;
      }
    }
    c.attribute_share = best ? static_cast<double>(top) / static_cast<double>(best) : 0;
    for (const auto& [r, n] : rows) {
      const double share = static_cast<double>(n) / static_cast<double>(best);
      if (share >= options_.min_row_share) c.rows.emplace_back(r, share);
    }
    std::sort(c.rows.begin(), c.rows.end());
    return m.choices.emplace(signature, std::move(c)).first->second;
  }

 private:
  const std::vector<GroupInfo>& groups_;
  const Analyser& analyser_;
  const SpellingOptions& options_;
  std::vector<Outcome> outcomes_;
  std::vector<std::string> signatures_;
  std::unordered_map<std::string, int> signature_ids_;
  std::vector<Signature> signature_table_;
  std::vector<std::string> rows_;
  std::unordered_map<std::string, int> row_ids_;
  std::unordered_map<std::string, Pool> pools_;
  std::unordered_map<std::string, Model> models_;
};

// The aspect of a verb from how its lemma is made: a verb prefix before a
// verb ("iz" + "plavati"), that verb's aspect when the analyser knows it, and
// the lemma's last letters ("-ovati", "-niti"). Learnt from the analyser's
// verbs; the pool of the stem's ending tells a verb's aspect badly.
class AspectModel {
 public:
  AspectModel(const std::unordered_set<std::string>& forms, const SpellingOptions& options)
      : forms_(forms), options_(options) {}

  void AddKnown(const std::string& lemma, char aspect, const std::string& plural3) {
    known_[lemma] = aspect;
    plural3_[lemma] = plural3;
  }

  // Counts the known verbs' aspects by shape; after every AddKnown.
  void Learn() {
    for (const auto& [lemma, aspect] : known_) {
      for (const std::string& key : Keys(lemma, plural3_.at(lemma))) ++votes_[key][aspect];
    }
  }

  // 0 when the verbs of the lemma's shape do not agree enough.
  char Aspect(const std::string& lemma, const std::string& plural3) const {
    for (const std::string& key : Keys(lemma, plural3)) {
      auto it = votes_.find(key);
      if (it == votes_.end()) continue;
      std::size_t total = 0, top = 0;
      char best = 0;
      for (const auto& [a, n] : it->second) {
        total += n;
        if (n > top) {
          top = n;
          best = a;
        }
      }
      if (total < options_.aspect_min_examples) continue;
      return static_cast<double>(top) >= options_.min_share * static_cast<double>(total) ? best
                                                                                          : 0;
    }
    return 0;
  }

 private:
  bool IsVerb(const std::string& word) const {
    if (known_.count(word)) return true;
    const bool infinitive = (word.size() > 2 && word.compare(word.size() - 2, 2, "ti") == 0) ||
                            (word.size() > 3 && word.compare(word.size() - 3, 3, "či") == 0);
    return infinitive && forms_.count(word) > 0;
  }

  bool Counterpart(const std::string& lemma) const {
    static const char* const kEndings[] = {"niti", "iti", "eti", "ati", "ti"};
    static const char* const kImperfectives[] = {"ovati", "evati", "jevati", "avati", "ati", "ijati"};
    for (const char* e : kEndings) {
      const std::string_view ending(e);
      if (lemma.size() < ending.size() + 2 ||
          lemma.compare(lemma.size() - ending.size(), ending.size(), ending) != 0) {
        continue;
      }
      const std::string stem = lemma.substr(0, lemma.size() - ending.size());
      for (const char* i : kImperfectives) {
        const std::string other = stem + i;
        if (other != lemma && IsVerb(other)) return true;
      }
      return false;
    }
    return false;
  }

  // A secondary imperfective beside its perfective ("kupovati", "kupiti";
  // "izbirati", "izbrati"; "prodajati", "prodati"), prefixed or not, is
  // imperfective.
  bool Secondary(const std::string& lemma) const {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"ovati", "iti"}, {"ovati", "ati"}, {"ovati", "niti"}, {"evati", "iti"}, {"evati", "eti"},
        {"evati", "ati"}, {"avati", "ati"}, {"avati", "iti"}, {"irati", "rati"}, {"irati", "reti"},
        {"ijati", "iti"}, {"ajati", "ati"}, {"emati", "eti"}};
    for (const auto& [imperfective, perfective] : kPairs) {
      const std::string_view ending(imperfective);
      if (lemma.size() < ending.size() + 2 ||
          lemma.compare(lemma.size() - ending.size(), ending.size(), ending) != 0) {
        continue;
      }
      const std::string other = lemma.substr(0, lemma.size() - ending.size()) + perfective;
      if (other != lemma && IsVerb(other)) return true;
    }
    return false;
  }

  // The lemma's shape keys, the longest ending first.
  // Only imperfective verbs make the present participle ("delajoč",
  // "govoreč", "nesoč"); whether the dictionary has it, from the third
  // person plural of the present.
  char Participle(const std::string& plural3) const {
    if (plural3.size() < 4) return '?';
    const std::string stem = plural3.substr(0, plural3.size() - 3);
    for (const std::string& p : {plural3 + "č", stem + "eč", stem + "oč"}) {
      if (forms_.count(p)) return 'j';
    }
    return '-';
  }

  std::vector<std::string> Keys(const std::string& lemma, const std::string& plural3) const {
    static const char* const kPrefixes[] = {
        "do",  "iz",  "is",   "iž",    "na",  "nad", "nado", "ob",   "obs", "od",  "odo",
        "po",  "pod", "podo", "pre",   "pred", "predo", "pri", "raz",  "ras", "raž", "razo",
        "s",   "z",   "š",    "ž",     "u",   "v",   "vz",   "vs",   "za",  "pro", "prek",
        "proti", "so", "spre", "zo",   "o",   "vzo", "pre"};
    std::string shape = "b";
    std::size_t longest = 0;
    std::string prefixed_base;
    for (const char* p : kPrefixes) {
      const std::string_view prefix(p);
      if (prefix.size() <= longest || lemma.size() < prefix.size() + 4 ||
          lemma.compare(0, prefix.size(), prefix) != 0) {
        continue;
      }
      const std::string base = lemma.substr(prefix.size());
      if (!IsVerb(base)) continue;
      longest = prefix.size();
      prefixed_base = base;
      auto known = known_.find(base);
      shape = std::string("p") + (known == known_.end() ? '?' : known->second);
    }
    // A verb with a secondary imperfective beside it ("kupiti", "kupovati")
    // is mostly perfective.
    shape += Counterpart(lemma) ? 'c' : '-';
    if (options_.secondary_imperfectives) {
      shape += Secondary(lemma) || (!prefixed_base.empty() && Secondary(prefixed_base)) ? 's' : '-';
    }
    shape += Participle(plural3);
    const std::u32string text = DecodeUtf8(lemma);
    std::vector<std::string> keys;
    for (std::size_t n = std::min<std::size_t>(6, text.size()) + 1; n-- > 2;) {
      keys.push_back(shape + "|" + EncodeUtf8(text.substr(text.size() - n)));
    }
    return keys;
  }

  const std::unordered_set<std::string>& forms_;
  const SpellingOptions& options_;
  std::unordered_map<std::string, char> known_;
  std::unordered_map<std::string, std::string> plural3_;
  std::unordered_map<std::string, std::map<char, std::size_t>> votes_;
};

// The dictionary lists the stems of a verb apart: the infinitive
// ("pretepsti"), the present ("pretepem"), the imperative ("obišči"), single
// forms ("poješ"). Pooled alone, such a stem takes the lemma its ending's
// verbs suggest ("preteči" of "pretepem", as "pečem" is of "peči"). The
// infinitive it belongs to is found as the analyser's verbs show: each of
// their forms written as a change to its infinitive, counted by the form's
// last letters; the infinitive is the best voted one that is an
// infinitive stem of the dictionary.
class StemPairs {
 public:
  // Infinitive stems: those in "-ti" that make their supine ("prositi",
  // "prosit"), and those in "-či" that are no imperative ("molči",
  // "molčite").
  StemPairs(const std::vector<GroupInfo>& info, const std::vector<SpellingGroup>& groups) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const std::u32string& w = info[i].base;
      if (w.size() < 4) continue;
      auto makes = [&](const std::u32string& form) {
        return std::any_of(groups[i].forms.begin(), groups[i].forms.end(),
                           [&](const lexsource::SpellingForm& f) { return f.form == form; });
      };
      bool infinitive = false;
      if (w.compare(w.size() - 2, 2, U"ti") == 0) infinitive = makes(w.substr(0, w.size() - 1));
      if (w.compare(w.size() - 2, 2, U"či") == 0) infinitive = !makes(w + U"te");
      if (infinitive) infinitives_.insert(info[i].base_utf8);
    }
  }

  void Add(const std::u32string& form, const std::u32string& lemma) {
    if (form == lemma) return;
    const std::string change = Change(form, lemma);
    for (std::size_t n = 1; n <= kLongest && n <= form.size(); ++n) {
      ++votes_[EncodeUtf8(form.substr(form.size() - n))][change];
    }
  }

  bool IsInfinitive(const std::string& word) const { return infinitives_.count(word) > 0; }

  // The infinitive stem of the dictionary that a verb stem belongs to; empty
  // when the verbs of its ending name none.
  std::string InfinitiveOf(const std::u32string& stem, std::size_t min_examples) const {
    for (std::size_t n = std::min(kLongest, stem.size()); n > 0; --n) {
      auto it = votes_.find(EncodeUtf8(stem.substr(stem.size() - n)));
      if (it == votes_.end()) continue;
      std::size_t total = 0;
      for (const auto& [change, votes] : it->second) total += votes;
      if (total < min_examples) continue;
      std::vector<std::pair<std::size_t, const std::string*>> ranked;
      for (const auto& [change, votes] : it->second) ranked.emplace_back(votes, &change);
      std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : *a.second < *b.second;
      });
      for (const auto& [votes, change] : ranked) {
        // A change that cuts more than the letters its forms share is some
        // other word's.
        if (static_cast<std::size_t>(std::stoul(*change)) > n) continue;
        std::u32string lemma;
        if (!Apply(stem, *change, lemma) || !KeepsBase(stem, lemma)) continue;
        const std::string text = EncodeUtf8(lemma);
        if (infinitives_.count(text)) return text;
      }
      return {};
    }
    return {};
  }

 private:
  static constexpr std::size_t kLongest = 5;

  std::unordered_set<std::string> infinitives_;
  std::unordered_map<std::string, std::map<std::string, std::size_t>> votes_;
};

template <typename Use>
void LearnStemPairs(StemPairs& pairs, const Analyser& analyser, Use use) {
  for (std::size_t i = 0; i < analyser.entries.size(); ++i) {
    const Entry& e = analyser.entries[i];
    if (e.category != 'G' || !use(i) || e.lemma.find_first_of(" /'") != std::string::npos) continue;
    const std::u32string lemma = DecodeUtf8(e.lemma);
    std::set<std::string> forms;
    for (const auto& [form, tag] : e.rows) forms.insert(form);
    for (const std::string& f : forms) pairs.Add(DecodeUtf8(f), lemma);
  }
}

// A learnt entry: rows by tag pattern with their candidate forms.
struct Learnt {
  std::string lemma;
  char category = 'S';
  char gender = '-';
  std::map<char, double> attributes;
  char aspect = 0;  // a verb's aspect from how its lemma is made, 0 unknown
  // An adjective's dictionary form and the verbs whose participle it may be
  // ("delegiran" of "delegirati"), with their votes.
  std::string head;
  std::map<std::string, double> verbs;
  std::map<std::string, std::map<std::string, double>> forms;  // pattern -> form -> votes
  std::vector<std::size_t> groups;
};

// The groups of every stem, with what pools them.
struct Groups {
  std::vector<SpellingGroup> groups;
  std::vector<GroupInfo> info;
  std::unordered_set<std::string> forms;  // every form the dictionary makes
};

Groups ExpandAll(const SpellingData& spelling, SpellingStatistics& stats) {
  Groups all;
  for (const auto& stem : spelling.stems) {
    for (SpellingGroup& g : lexsource::ExpandStem(spelling, stem)) {
      GroupInfo info;
      info.base = g.base;
      info.base_utf8 = EncodeUtf8(g.base);
      info.capital = !g.base.empty() && lexsource::IsUpperLatin(g.base[0]);
      info.flags = FlagKey(g.suffix_flags);
      info.prefixed = g.prefix != 0;
      for (const auto& f : g.forms) all.forms.insert(EncodeUtf8(f.form));
      all.info.push_back(std::move(info));
      all.groups.push_back(std::move(g));
    }
  }
  stats.stems = spelling.stems.size();
  stats.groups = all.groups.size();
  stats.forms = all.forms.size();
  return all;
}

// The analyser's entry a group is: the one holding the most of its forms,
// when that is most of them and no other entry holds as many.
bool MatchGroup(const SpellingGroup& g, const Analyser& analyser, std::size_t& entry) {
  std::unordered_map<std::size_t, std::size_t> hits;
  std::set<std::string> forms;
  for (const auto& f : g.forms) forms.insert(EncodeUtf8(f.form));
  for (const std::string& f : forms) {
    auto it = analyser.by_form.find(f);
    if (it == analyser.by_form.end()) continue;
    for (std::size_t e : it->second) ++hits[e];
  }
  std::size_t best = 0, count = 0;
  for (const auto& [e, n] : hits) {
    if (n > best) {
      best = n;
      entry = e;
      count = 1;
    } else if (n == best) {
      ++count;
    }
  }
  return count == 1 && best * 10 >= forms.size() * 6;
}

std::u32string LemmaOf(const std::u32string& base, const std::string& change) {
  std::u32string lemma;
  const std::size_t slash = change.find('/');
  if (slash == std::string::npos) {
    if (!Apply(base, change, lemma)) return {};
    return lemma;
  }
  std::u32string head, tail;
  if (!Apply(base, std::string_view(change).substr(0, slash), head) ||
      !Apply(base, std::string_view(change).substr(slash + 2), tail)) {
    return {};
  }
  return head + U'/' + static_cast<char32_t>(change[slash + 1]) + tail;
}

// The aspect model learnt from the analyser's verbs that `use` lets in.
template <typename Use>
void LearnAspects(AspectModel& model, const Analyser& analyser, Use use) {
  for (std::size_t i = 0; i < analyser.entries.size(); ++i) {
    const Entry& e = analyser.entries[i];
    if (e.category != 'G' || e.rows.empty() || !use(i)) continue;
    if (e.lemma.find_first_of(" /'") != std::string::npos) continue;
    std::string plural3;
    for (const auto& [form, tag] : e.rows) {
      if (tag.text().compare(0, 6, "Gppstm") == 0) {
        plural3 = form;
        break;
      }
    }
    model.AddKnown(e.lemma, e.rows.front().second.at(14), plural3);
  }
  model.Learn();
}

void SetAspects(const AspectModel& model, std::unordered_map<std::string, Learnt>& learnt,
                const SpellingOptions& options) {
  if (!options.aspect_from_lemma) return;
  for (auto& [key, l] : learnt) {
    if (l.category != 'G') continue;
    std::string plural3;
    for (const auto& [pattern, forms] : l.forms) {
      if (pattern.compare(0, 6, "Gppstm") != 0 || forms.empty()) continue;
      double top = -1;
      for (const auto& [form, votes] : forms) {
        if (votes > top) {
          top = votes;
          plural3 = form;
        }
      }
      break;
    }
    l.aspect = model.Aspect(l.lemma, plural3);
  }
}

// Adjectives learnt as participles keep the "/5" link to their verb where
// the lexicon has the verb, as the analyser files them, and are plain
// adjectives where it does not; entries that become one are merged.
template <typename IsVerb>
void LinkParticiples(std::unordered_map<std::string, Learnt>& learnt, IsVerb is_verb) {
  std::vector<std::pair<std::string, std::string>> renames;
  for (auto& [key, l] : learnt) {
    if (l.category != 'P' || l.head.empty()) continue;
    std::string lemma = l.head;
    double top = 0;
    for (const auto& [verb, votes] : l.verbs) {
      if (votes > top && is_verb(verb)) {
        top = votes;
        lemma = l.head + "/5" + verb;
      }
    }
    // The kind letter goes with the link: "d" for a participle of a verb,
    // a general adjective otherwise.
    const bool linked = lemma.find('/') != std::string::npos;
    char kind = '-';
    double most = -1;
    for (const auto& [a, n] : l.attributes) {
      if (n > most) {
        most = n;
        kind = a;
      }
    }
    if (linked && kind != 'd') l.attributes = {{'d', 1.0}};
    if (!linked && kind == 'd') l.attributes = {{'k', 1.0}};
    if (lemma != l.lemma) renames.emplace_back(key, lemma);
  }
  for (const auto& [key, lemma] : renames) {
    Learnt l = std::move(learnt.at(key));
    learnt.erase(key);
    l.lemma = lemma;
    Learnt& into = learnt[EntryKey(lemma, l.category, l.gender)];
    if (into.lemma.empty()) {
      into = std::move(l);
      continue;
    }
    for (const auto& [a, n] : l.attributes) into.attributes[a] += n;
    for (const auto& [pattern, forms] : l.forms)
      for (const auto& [form, votes] : forms) into.forms[pattern][form] += votes;
    into.groups.insert(into.groups.end(), l.groups.begin(), l.groups.end());
  }
}

// Applies the group's model and adds the result to the learnt entries. Of
// the pool's outcomes, those whose lemma (the dictionary form) some stem of
// the dictionary makes are preferred: an outcome that makes a lemma no stem
// has ("zditi" for the forms of "zdeti") is a pattern of another word.
void Predict(Learner& learner, const Groups& all, std::size_t gi, const SpellingOptions& options,
             const StemPairs* pairs, std::unordered_map<std::string, Learnt>& learnt,
             SpellingStatistics* stats) {
  const GroupInfo& g = all.info[gi];
  std::string key;
  Model* m = learner.ModelFor(g, &key);
  if (!m) {
    if (stats) ++stats->groups_rare;
    return;
  }
  int chosen = -1;
  std::u32string lemma;
  std::size_t chosen_votes = 0, total = m->examples;
  if (options.attested_lemma) {
    std::size_t attested_total = 0;
    for (const auto& [sig, votes] : m->ranked) {
      const std::u32string l = LemmaOf(g.base, learner.signature(sig).lemma_change);
      if (l.empty() || !KeepsBase(g.base, l.substr(0, l.find(U'/')))) continue;
      const std::string text = EncodeUtf8(l.substr(0, l.find(U'/')));
      if (!all.forms.count(text)) continue;
      attested_total += votes;
      if (chosen < 0) {
        chosen = sig;
        chosen_votes = votes;
        lemma = l;
      }
    }
    if (chosen >= 0 && static_cast<double>(chosen_votes) >=
                           options.min_attested_share * static_cast<double>(total)) {
      total = attested_total;
    } else {
      chosen = -1;
    }
  }
  if (chosen < 0 && options.require_attested_lemma) {
    if (stats) ++stats->groups_ambiguous;
    return;
  }
  if (chosen < 0 && !m->ranked.empty()) {
    chosen = m->ranked.front().first;
    chosen_votes = m->ranked.front().second;
    total = m->examples;
    lemma = LemmaOf(g.base, learner.signature(chosen).lemma_change);
  }
  if (chosen < 0 ||
      static_cast<double>(chosen_votes) < options.min_share * static_cast<double>(total)) {
    if (stats) ++stats->groups_ambiguous;
    return;
  }
  if (lemma.empty()) return;
  const Signature& sig = learner.signature(chosen);
  const Choice& choice = learner.ChoiceFor(*m, key, chosen);
  std::u32string out;
  // A verb stem listed apart from its infinitive joins the infinitive's
  // entry with the forms it makes itself.
  const std::unordered_set<std::u32string>* own_forms = nullptr;
  std::unordered_set<std::u32string> forms_of_group;
  if (pairs && sig.category == 'G' && !pairs->IsInfinitive(g.base_utf8)) {
    const SpellingGroup& group = all.groups[gi];
    const std::u32string& stem = group.base_is_word ? g.base : group.forms.front().form;
    const std::string infinitive = pairs->InfinitiveOf(stem, options.min_examples);
    if (!infinitive.empty() && infinitive != EncodeUtf8(lemma)) {
      lemma = DecodeUtf8(infinitive);
      for (const auto& f : group.forms) forms_of_group.insert(f.form);
      own_forms = &forms_of_group;
      if (stats) ++stats->groups_paired;
    }
  }
  const std::string lemma_text = EncodeUtf8(lemma);
  if (!lexsource::IsLexiconWord(lemma_text.substr(0, lemma_text.find('/')))) return;
  if (stats) ++stats->groups_learnt;
  Learnt& l = learnt[EntryKey(lemma_text, sig.category, sig.gender)];
  if (sig.category == 'P') {
    // A participle's lemma names its verb ("zavit/5zaviti") where the
    // lexicon has the verb; the verb is noted here, the choice made once
    // every verb is known. A plain outcome takes the verb of the pool's
    // leading outcome of the same dictionary form that names one.
    const std::string& change = sig.lemma_change;
    const std::size_t slash = change.find('/');
    l.head = EncodeUtf8(lemma.substr(0, lemma.find(U'/')));
    std::string tail;
    if (slash != std::string::npos && change[slash + 1] == '5') {
      tail = change.substr(slash + 2);
    } else if (slash == std::string::npos) {
      for (const auto& [other, votes] : m->ranked) {
        const Signature& o = learner.signature(other);
        if (o.category == 'P' && o.lemma_change.size() > change.size() + 2 &&
            o.lemma_change.compare(0, change.size() + 2, change + "/5") == 0) {
          tail = o.lemma_change.substr(change.size() + 2);
          break;
        }
      }
    }
    std::u32string verb;
    if (!tail.empty() && Apply(g.base, tail, verb)) l.verbs[EncodeUtf8(verb)] += 1;
  }
  l.lemma = lemma_text;
  l.category = sig.category;
  l.gender = sig.gender;
  l.attributes[choice.attribute] += choice.attribute_share;
  l.groups.push_back(gi);
  for (const auto& [r, share] : choice.rows) {
    const std::string& text = learner.row(r);
    const std::size_t tab = text.find('\t');
    if (!Apply(g.base, std::string_view(text).substr(tab + 1), out)) continue;
    if (!KeepsBase(g.base, out)) continue;
    if (own_forms && !own_forms->count(out)) continue;
    l.forms[text.substr(0, tab)][EncodeUtf8(out)] += share;
  }
}

// The form of a common noun in -a or -o with an e before the last
// consonant of its stem, or before its last two when they are one sound
// (lj, nj), where the dictionary makes it; "" otherwise.
std::string WithAnEPutIn(const std::string& lemma, const Groups& all) {
  const std::u32string w = DecodeUtf8(lemma);
  if (w.size() < 4 || (w.back() != U'a' && w.back() != U'o')) return "";
  // Names have no plural to speak of ("Brno", not the city "Bern").
  if ((w[0] >= U'A' && w[0] <= U'Z') || w[0] == U'\u010C' || w[0] == U'\u0160' || w[0] == U'\u017D') return "";
  const std::u32string stem = w.substr(0, w.size() - 1);
  auto consonant = [](char32_t c) {
    return lexsource::IsLatinLetter(c) && std::u32string_view(U"aeiouAEIOU").find(c) == std::u32string_view::npos;
  };
  const std::size_t n = stem.size();
  if (!consonant(stem[n - 1]) || !consonant(stem[n - 2])) return "";
  const bool one_sound = (stem[n - 2] == U'l' || stem[n - 2] == U'n') && stem[n - 1] == U'j';
  const std::size_t at = one_sound ? n - 2 : n - 1;
  if (one_sound && (n < 3 || !consonant(stem[n - 3]))) return "";
  // An r between consonants is the syllable's vowel ("vrša" vrš, not "vreš").
  if (stem[at - 1] == U'r' && (at < 2 || consonant(stem[at - 2]))) return "";
  const std::string form = EncodeUtf8(stem.substr(0, at) + U'e' + stem.substr(at));
  return all.forms.count(form) ? form : "";
}

// The rows of a learnt entry: for each tag the forms the dictionary makes
// (or, when it makes none, the best learnt one), most votes first.
std::vector<WordRow> Rows(const Learnt& l, const Groups& all, const SpellingOptions& options) {
  char attribute = '-';
  double top = -1;
  for (const auto& [a, n] : l.attributes) {
    if (n > top) {
      top = n;
      attribute = a;
    }
  }
  if (l.aspect) attribute = l.aspect;
  const int position = EntryPosition(l.category);
  std::vector<WordRow> rows;
  for (const auto& [pattern, forms] : l.forms) {
    std::string tag = pattern;
    if (position >= 0) tag[position] = attribute;
    std::vector<std::tuple<int, double, std::string>> ranked;
    bool attested = false;
    for (const auto& [form, votes] : forms) {
      const bool known = all.forms.count(form) > 0;
      attested = attested || known;
      ranked.emplace_back(known ? 0 : 1, -votes, form);
    }
    std::sort(ranked.begin(), ranked.end());
    // A genitive plural of no ending puts an e into a stem that ends in two
    // consonants ("igla" igel, "bergla" bergel, "zemlja" zemelj): the
    // pools learn the stem alone ("igl"), which the dictionary does not
    // make, and the dictionary's "igel" would be left to the guesser.
    if (!attested && l.category == 'S' && tag.size() > 4 && (tag[3] == 'm' || tag[3] == 'd') &&
        tag[4] == 'r') {
      if (const std::string put_in = WithAnEPutIn(l.lemma, all); !put_in.empty()) {
        rows.push_back({put_in, l.lemma, Tag19::FromText(tag), lexsource::kFlagSpelling});
        continue;
      }
    }
    bool first = true;
    for (const auto& [unknown, votes, form] : ranked) {
      if (unknown && (options.attested_only || (options.prefer_attested && (attested || !first))))
        continue;
      if (!lexsource::IsLexiconWord(form)) continue;
      unsigned flags = lexsource::kFlagSpelling;
      if (!first) flags |= lexsource::kFlagAlternative;
      rows.push_back({form, l.lemma, Tag19::FromText(tag), flags});
      first = false;
    }
  }
  return rows;
}

using Made = std::vector<std::pair<const Learnt*, std::vector<WordRow>>>;

// The dictionary lists some stems of a verb apart from its infinitive ("našel",
// "našla" beside "najti"; "napadel" beside "napasti"), and their pools learn
// them as adjectives or nouns of a lemma no one has. An entry every form of
// which is a form of a learnt verb of another lemma (with more forms) is such
// a stem: the verb's entry already reads its forms, so it is dropped.
std::size_t DropSplitStems(Made& made) {
  std::unordered_map<std::string, std::vector<std::size_t>> verbs_of_form;
  std::vector<std::unordered_set<std::string>> verb_forms(made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i].first->category != 'G') continue;
    for (const WordRow& w : made[i].second) {
      if (verb_forms[i].insert(w.form).second) verbs_of_form[w.form].push_back(i);
    }
  }
  std::vector<bool> drop(made.size(), false);
  for (std::size_t i = 0; i < made.size(); ++i) {
    std::set<std::string> forms;
    for (const WordRow& w : made[i].second) forms.insert(w.form);
    if (forms.empty()) continue;
    auto candidates = verbs_of_form.find(*forms.begin());
    if (candidates == verbs_of_form.end()) continue;
    for (std::size_t v : candidates->second) {
      if (v == i || made[v].first->lemma == made[i].first->lemma ||
          verb_forms[v].size() <= forms.size()) {
        continue;
      }
      if (std::all_of(forms.begin(), forms.end(),
                      [&](const std::string& f) { return verb_forms[v].count(f) > 0; })) {
        drop[i] = true;
        break;
      }
    }
  }
  std::size_t dropped = 0, out = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (drop[i]) {
      ++dropped;
      continue;
    }
    if (out != i) made[out] = std::move(made[i]);
    ++out;
  }
  made.resize(out);
  return dropped;
}

// Verbs in -sti, -zti and -či make their present and l-participles of a
// stem the infinitive does not show ("plesti" pletem pletel pletla,
// "gristi" grizem grizel, "striči" strižem strigel, "vreči" vržem vrgel).
// The dictionary lists those stems apart from the infinitive ("pletem",
// "strigel", "strigla"), its pools learn them as other words (the present
// an adjective, the infinitive a noun or nothing), and the guesser filed
// the participles under lemmas no one has ("strigeti", "strigti"). The
// stem is the infinitive's root with a consonant (t, d, s, z, b, p after
// -sti; č or ž after -či, the root's last e dropped as in "vržem")
// whose present's first person and masculine participle (k or g for č, ž)
// the dictionary both makes, or a prefix and the stem of the verb behind
// it ("zlesti": "lesti"). Only forms the dictionary makes are given.
struct PresentStem {
  std::string present;     // "plet", "vrž"
  std::string participle;  // "plet", "vrg"
};

std::optional<PresentStem> FindPresentStem(const std::string& lemma, const std::unordered_set<std::string>& forms) {
  const bool ci = lemma.ends_with("\u010Di");
  if (!ci && !lemma.ends_with("sti") && !lemma.ends_with("zti")) return std::nullopt;
  const std::string root = lemma.substr(0, lemma.size() - (ci ? std::string("\u010Di").size() : 3));
  if (root.size() < 2) return std::nullopt;
  std::vector<std::string> roots{root};
  if (ci && root.back() == 'e') roots.push_back(root.substr(0, root.size() - 1));
  for (const std::string& r : roots) {
    if (ci) {
      for (const auto& [present, participle] : {std::pair<const char*, const char*>{"\u017E", "g"}, {"\u010D", "k"}}) {
        if (forms.count(r + present + "em") && forms.count(r + participle + "el"))
          return PresentStem{r + present, r + participle};
      }
    } else {
      // "zebsti" zebem: the root's own consonant.
      if (r.back() == 'b' || r.back() == 'p') {
        if (forms.count(r + "em") && forms.count(r + "el")) return PresentStem{r, r};
        continue;
      }
      for (const char* c : {"t", "d", "s", "z"}) {
        if (forms.count(r + c + "em") && forms.count(r + c + "el")) return PresentStem{r + c, r + c};
      }
    }
  }
  return std::nullopt;
}

std::size_t AddPresentStemParadigms(Made& made, std::deque<Learnt>& own, const Groups& all,
                                    const Analyser& analyser) {
  std::unordered_map<std::string, std::size_t> verb_of;
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i].first->category == 'G') verb_of.emplace(made[i].first->lemma, i);
  std::map<std::string, PresentStem> stems;
  for (const std::string& f : all.forms) {
    if (f.size() < 5 || !(f.ends_with("sti") || f.ends_with("zti") || f.ends_with("\u010Di"))) continue;
    if (analyser.by_key.count(EntryKey(f, 'G', '-'))) continue;  // the analyser's rows stand
    if (const auto s = FindPresentStem(f, all.forms)) stems.emplace(f, *s);
  }
  // Two infinitives of one present ("vreči" and "vrči", a plural of
  // "vrč", both vržem): the longer, whose root's e the present drops.
  {
    std::unordered_map<std::string, std::string> lemma_of;
    std::vector<std::string> drop;
    auto better = [](const std::string& a, const std::string& b) { return a.size() > b.size(); };
    for (const auto& [lemma, stem] : stems) {
      auto [it, fresh] = lemma_of.emplace(stem.present, lemma);
      if (fresh) continue;
      if (better(lemma, it->second)) {
        drop.push_back(it->second);
        it->second = lemma;
      } else {
        drop.push_back(lemma);
      }
    }
    for (const std::string& d : drop) stems.erase(d);
  }
  // A prefixed verb whose present the dictionary lacks.
  static constexpr std::string_view kPrefixes[] = {"pred", "pod", "nad", "raz", "pre", "pri", "pro",
                                                   "od",   "do",  "za",  "na",  "po",  "iz",  "ob",
                                                   "vz",   "so",  "u",   "v",   "s",   "z",   "o"};
  for (const std::string& f : all.forms) {
    if (f.size() < 6 || stems.count(f) || !(f.ends_with("sti") || f.ends_with("zti") || f.ends_with("\u010Di")) ||
        analyser.by_key.count(EntryKey(f, 'G', '-')))
      continue;
    for (const std::string_view p : kPrefixes) {
      if (f.compare(0, p.size(), p) != 0) continue;
      const auto base = stems.find(f.substr(p.size()));
      if (base == stems.end() || !all.forms.count(std::string(p) + base->second.participle + "el")) continue;
      stems.emplace(f, PresentStem{std::string(p) + base->second.present, std::string(p) + base->second.participle});
      break;
    }
  }
  struct Ending {
    char form, person, number, gender;
    const char* text;
  };
  static constexpr Ending kEndings[] = {
      {'p', 'p', 'e', '-', "em"}, {'p', 'd', 'e', '-', "e\u0161"}, {'p', 't', 'e', '-', "e"},
      {'p', 'p', 'd', '-', "eva"}, {'p', 'd', 'd', '-', "eta"}, {'p', 't', 'd', '-', "eta"},
      {'p', 'p', 'm', '-', "emo"}, {'p', 'd', 'm', '-', "ete"}, {'p', 't', 'm', '-', "ejo"},
      {'d', '-', 'e', 'm', "el"},  {'d', '-', 'e', 'z', "la"},  {'d', '-', 'e', 's', "lo"},
      {'d', '-', 'd', 'm', "la"},  {'d', '-', 'd', 'z', "li"},  {'d', '-', 'd', 's', "li"},
      {'d', '-', 'm', 'm', "li"},  {'d', '-', 'm', 'z', "le"},  {'d', '-', 'm', 's', "la"}};
  std::size_t added = 0;
  for (const auto& entry : stems) {
    // Named, not a structured binding: the lambda below captures it.
    const std::string& lemma = entry.first;
    const auto& stem = entry.second;
    auto v = verb_of.find(lemma);
    if (v == verb_of.end()) {
      Learnt& l = own.emplace_back();
      l.lemma = lemma;
      l.category = 'G';
      made.emplace_back(&l, std::vector<WordRow>{});
      v = verb_of.emplace(lemma, made.size() - 1).first;
    }
    std::vector<WordRow>& rows = made[v->second].second;
    // The aspect the learnt rows have; a new verb's from its make-up:
    // prefixed perfective, else imperfective ("plesti", "zaplesti").
    char aspect = 0;
    for (const WordRow& w : rows)
      if (w.tag.at(14) != '-') aspect = w.tag.at(14);
    if (!aspect) {
      aspect = 'n';
      for (const std::string_view p : kPrefixes)
        if (lemma.compare(0, p.size(), p) == 0 && stems.count(lemma.substr(p.size()))) aspect = 'd';
    }
    std::vector<WordRow> paradigm;
    auto add = [&](const std::string& form, Tag19 tag) {
      if (!all.forms.count(form)) return;
      tag.set(14, aspect);
      paradigm.push_back({form, lemma, tag, lexsource::kFlagSpelling});
    };
    add(lemma, Tag19::FromText("Gpn"));
    add(lemma.substr(0, lemma.size() - 1), Tag19::FromText("Gpm"));
    for (const Ending& e : kEndings) {
      Tag19 tag('G');
      tag.set(1, 'p');
      tag.set(2, e.form);
      if (e.form == 'p') {
        tag.set(3, 's');
        tag.set(4, e.person);
        tag.set(5, e.number);
        tag.set(8, 'n');
        add(stem.present + e.text, tag);
      } else {
        tag.set(3, 'r');
        tag.set(5, e.number);
        tag.set(6, e.gender);
        tag.set(7, 't');
        add(stem.participle + e.text, tag);
      }
    }
    std::set<Tag19> given;
    for (const WordRow& w : paradigm) given.insert(w.tag);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const WordRow& w) { return given.count(w.tag) > 0; }),
               rows.end());
    added += paradigm.size();
    rows.insert(rows.end(), paradigm.begin(), paradigm.end());
  }
  return added;
}

}  // namespace

std::vector<EndingRow> ProgramEndingRows() {
  std::vector<EndingRow> rows;
  const std::size_t n = SteviloKoncnic(LnKoncniceSL);
  for (std::size_t i = 0; i < n; ++i) {
    const T_LNKONCNICA& k = LnKoncniceSL[i];
    EndingRow row;
    row.ending = Utf8FromEntityText(k.koncnica);
    row.lemma_ending = Utf8FromEntityText(k.lemaKoncnica ? k.lemaKoncnica : "");
    row.tag = k.oznaka;
    for (std::size_t j = 0; j < LN_IZJEM_KONCNICE && k.izjeme[j] && k.izjeme[j][0]; ++j) {
      row.exceptions.push_back(Utf8FromEntityText(k.izjeme[j]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<WordRow> LearnSpellingRows(const std::vector<WordRow>& analyser_rows,
                                       const SpellingData& spelling,
                                       const std::vector<EndingRow>& endings,
                                       const SpellingOptions& options, SpellingStatistics& stats) {
  const Analyser analyser(analyser_rows);
  const Groups all = ExpandAll(spelling, stats);
  Learner learner(all.info, analyser, options);

  std::vector<std::size_t> fresh;
  for (std::size_t gi = 0; gi < all.groups.size(); ++gi) {
    const SpellingGroup& g = all.groups[gi];
    const std::string& probe =
        g.base_is_word ? all.info[gi].base_utf8 : EncodeUtf8(g.forms.front().form);
    if (analyser.by_form.count(probe)) {
      ++stats.groups_known;
      std::size_t entry = 0;
      if (MatchGroup(g, analyser, entry) && learner.AddExample({gi, entry})) ++stats.examples;
    } else {
      fresh.push_back(gi);
    }
  }
  stats.groups_new = fresh.size();
  stats.pools = learner.pools();
  stats.pools_confident = learner.confident_pools();

  StemPairs pairs(all.info, all.groups);
  LearnStemPairs(pairs, analyser, [](std::size_t) { return true; });
  std::unordered_map<std::string, Learnt> learnt;
  for (std::size_t gi : fresh)
    Predict(learner, all, gi, options, options.pair_verb_stems ? &pairs : nullptr, learnt, &stats);
  {
    std::unordered_set<std::string> verbs;
    for (const Entry& e : analyser.entries)
      if (e.category == 'G') verbs.insert(e.lemma);
    for (const auto& [key, l] : learnt)
      if (l.category == 'G') verbs.insert(l.lemma);
    LinkParticiples(learnt, [&](const std::string& v) { return verbs.count(v) > 0; });
  }
  AspectModel aspects(all.forms, options);
  LearnAspects(aspects, analyser, [](std::size_t) { return true; });
  SetAspects(aspects, learnt, options);

  // Learnt rows, the analyser's lemmas left as they are; sorted like the word list.
  std::vector<const Learnt*> order;
  for (const auto& [key, l] : learnt) {
    if (analyser.by_key.count(key)) {
      ++stats.entries_dropped_known;
      continue;
    }
    order.push_back(&l);
  }
  std::sort(order.begin(), order.end(), [](const Learnt* a, const Learnt* b) {
    return std::tie(a->lemma, a->category, a->gender) < std::tie(b->lemma, b->category, b->gender);
  });
  // Forms the analyser reads as closed-class words or as forms of "biti"
  // ("je", "ju", "se") are no stems of open-class words: the dictionary's
  // groups of them pool with nouns and verbs and would give "je" a noun.
  std::unordered_set<std::string> closed;
  for (const WordRow& w : analyser_rows) {
    const char c = w.tag.category();
    if (!OpenClass(c) || (c == 'G' && w.tag.at(1) == 'v')) closed.insert(w.form);
  }
  std::vector<WordRow> rows;
  std::unordered_set<std::string> covered, skipped;
  Made made;
  for (const Learnt* l : order) {
    if (closed.count(l->lemma.substr(0, l->lemma.find('/')))) {
      ++stats.entries_closed_class;
      continue;
    }
    // Words in capitals (acronyms, Roman numerals) are no names to learn,
    // as they are no words to guess: the engine spells them or reads the
    // numeral.
    {
      const std::u32string lemma = DecodeUtf8(l->lemma);
      bool capitals = lemma.size() > 1;
      for (char32_t c : lemma)
        if (lexsource::IsLatinLetter(c) && !lexsource::IsUpperLatin(c)) capitals = false;
      if (capitals) {
        ++stats.entries_capitals;
        continue;
      }
    }
    // Possessive adjectives of names ("Tepljanov") are a quarter of all
    // learnt rows and rare in text; they are left to the guesser.
    if (l->category == 'P' && !l->lemma.empty() && lexsource::IsUpperLatin(DecodeUtf8(l->lemma)[0]) &&
        !options.name_possessives) {
      ++stats.entries_name_possessives;
      for (std::size_t gi : l->groups)
        for (const auto& f : all.groups[gi].forms) skipped.insert(EncodeUtf8(f.form));
      continue;
    }
    std::vector<WordRow> r = Rows(*l, all, options);
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const WordRow& w) { return closed.count(w.form) > 0; }),
            r.end());
    if (r.empty()) continue;
    made.emplace_back(l, std::move(r));
  }
  // A noun entry left with a single form beside a declined noun of the same
  // lemma ("gram" feminine, of which only "gram" is a word, beside the
  // masculine "gram") is a stray of some other word's pool; as an entry of
  // its own it would hide the real one from a look-up by lemma and tag.
  std::deque<Learnt> present_stem_verbs;
  stats.rows_present_stem = AddPresentStemParadigms(made, present_stem_verbs, all, analyser);
  stats.entries_split_stems = DropSplitStems(made);
  std::unordered_set<std::string> declined;
  for (const auto& [l, r] : made)
    if (l->category == 'S' && r.size() > 1) declined.insert(l->lemma);
  for (auto& [l, r] : made) {
    if (l->category == 'S' && r.size() == 1 && declined.count(l->lemma)) {
      ++stats.entries_stray_gender;
      continue;
    }
    ++stats.entries_new;
    ++stats.learnt_lemmas_by_category[l->category];
    stats.learnt_rows_by_category[l->category] += r.size();
    stats.rows_learnt += r.size();
    for (WordRow& w : r) {
      covered.insert(w.form);
      rows.push_back(std::move(w));
    }
  }
  stats.lemmas_learnt = stats.entries_new;

  // The dictionary's forms that neither source reads yet: guessed by the
  // ending table, as the tagger would guess them, and flagged.
  struct Guess {
    std::u32string ending, lemma_ending, folded;
    std::string tag;
    std::vector<std::u32string> exceptions;
  };
  std::vector<Guess> table;
  for (const EndingRow& e : endings) {
    Guess g{DecodeUtf8(e.ending), DecodeUtf8(e.lemma_ending), {}, e.tag, {}};
    g.tag.resize(lexsource::kTagLength, '-');
    g.tag[18] = '-';
    for (const auto& x : e.exceptions) g.exceptions.push_back(DecodeUtf8(x));
    table.push_back(std::move(g));
  }
  auto ends = [](const std::u32string& w, const std::u32string& e) {
    return w.size() > e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0;
  };
  std::vector<std::string> left;
  for (const std::string& f : all.forms) {
    if (analyser.by_form.count(f)) continue;
    ++stats.forms_new;
    if (covered.count(f)) {
      ++stats.forms_learnt;
      continue;
    }
    if (skipped.count(f)) {
      ++stats.forms_name_possessives;
      continue;
    }
    left.push_back(f);
  }
  std::sort(left.begin(), left.end());
  std::vector<WordRow> guessed;
  for (const std::string& f : left) {
    const std::u32string form = DecodeUtf8(f);
    // Words in capitals (acronyms, Roman numerals) are not guessed as words.
    bool capitals = form.size() > 1;
    for (char32_t c : form) {
      if (lexsource::IsLatinLetter(c) && !lexsource::IsUpperLatin(c)) capitals = false;
    }
    std::u32string folded = form;
    for (char32_t& c : folded) c = lexsource::LowerLatin(c);
    std::set<std::pair<std::string, std::string>> readings;
    std::size_t longest = 0;
    if (!capitals && lexsource::IsLexiconWord(f)) {
      for (const Guess& g : table) {
        // Only the longest fitting ending's readings: the most specific guess.
        if (!ends(folded, g.ending) || g.ending.size() < longest) continue;
        if (std::any_of(g.exceptions.begin(), g.exceptions.end(),
                        [&](const std::u32string& x) { return ends(folded, x); }))
          continue;
        if (g.ending.size() > longest) readings.clear();
        longest = g.ending.size();
        readings.emplace(g.tag, EncodeUtf8(form.substr(0, form.size() - g.ending.size()) +
                                           g.lemma_ending));
      }
    }
    if (readings.empty()) {
      ++stats.forms_unread;
      continue;
    }
    ++stats.forms_guessed;
    for (const auto& [tag, lemma] : readings) {
      guessed.push_back({f, lemma, Tag19::FromText(tag), lexsource::kFlagGuessed});
    }
  }
  stats.rows_guessed = guessed.size();
  rows.insert(rows.end(), guessed.begin(), guessed.end());
  return rows;
}

void EvaluateHeldOut(const std::vector<WordRow>& analyser_rows, const SpellingData& spelling,
                     const SpellingOptions& options, SpellingStatistics& stats) {
  const Analyser analyser(analyser_rows);
  SpellingStatistics ignored;
  const Groups all = ExpandAll(spelling, ignored);
  Learner learner(all.info, analyser, options);
  auto held = [&](std::size_t entry) {
    const Entry& e = analyser.entries[entry];
    return Hash(EntryKey(e.lemma, e.category, e.gender)) % 10 == 0;
  };
  std::vector<Example> test;
  for (std::size_t gi = 0; gi < all.groups.size(); ++gi) {
    const SpellingGroup& g = all.groups[gi];
    const std::string& probe =
        g.base_is_word ? all.info[gi].base_utf8 : EncodeUtf8(g.forms.front().form);
    if (!analyser.by_form.count(probe)) continue;
    std::size_t entry = 0;
    if (!MatchGroup(g, analyser, entry)) continue;
    const Entry& e = analyser.entries[entry];
    if (!OpenClass(e.category) || e.lemma.find('\'') != std::string::npos) continue;
    if (held(entry)) {
      test.push_back({gi, entry});
    } else {
      learner.AddExample({gi, entry});
    }
  }
  AspectModel aspects(all.forms, options);
  LearnAspects(aspects, analyser, [&](std::size_t i) { return !held(i); });
  StemPairs pairs(all.info, all.groups);
  LearnStemPairs(pairs, analyser, [&](std::size_t i) { return !held(i); });
  // The verbs a participle may name: the analyser's (held-out ones are
  // in the lexicon as learnt words then).
  std::unordered_set<std::string> verbs;
  for (const Entry& e : analyser.entries)
    if (e.category == 'G') verbs.insert(e.lemma);
  // Each held-out entry's groups predicted together, as new words are.
  std::map<std::size_t, std::vector<std::size_t>> by_entry;
  for (const Example& ex : test) by_entry[ex.entry].push_back(ex.group);
  for (const auto& [entry, groups] : by_entry) {
    const Entry& e = analyser.entries[entry];
    HeldOutCounts& c = stats.held_out[e.category];
    ++c.lemmas;
    std::set<std::pair<std::string, std::string>> truth;
    for (const auto& [form, tag] : e.rows) truth.emplace(form, tag.text());
    c.rows += truth.size();
    std::unordered_map<std::string, Learnt> learnt;
    for (std::size_t gi : groups)
      Predict(learner, all, gi, options, options.pair_verb_stems ? &pairs : nullptr, learnt, nullptr);
    LinkParticiples(learnt, [&](const std::string& v) { return verbs.count(v) > 0; });
    SetAspects(aspects, learnt, options);
    std::set<std::pair<std::string, std::string>> found;
    const std::string own = EntryKey(e.lemma, e.category, e.gender);
    Made made;
    for (const auto& [key, l] : learnt) made.emplace_back(&l, Rows(l, all, options));
    DropSplitStems(made);
    for (const auto& [entry_learnt, rows] : made) {
      const Learnt& l = *entry_learnt;
      const std::string key = EntryKey(l.lemma, l.category, l.gender);
      c.rows_predicted += rows.size();
      if (key != own) {
        if (stats.error_examples.size() < 40 && !rows.empty()) {
          stats.error_examples.push_back("lemma " + l.lemma + " " + l.category + l.gender +
                                         " for " + e.lemma + " " + e.category + e.gender);
        }
        continue;
      }
      ++c.lemmas_predicted;
      std::size_t right = 0;
      for (const WordRow& w : rows) {
        if (truth.count({w.form, w.tag.text()})) {
          ++right;
          found.emplace(w.form, w.tag.text());
        } else if (stats.error_examples.size() < 40 && Hash(w.form) % 50 == 0) {
          stats.error_examples.push_back("row " + w.form + " " + w.tag.text() + " of " + e.lemma);
        }
      }
      c.rows_right += right;
      if (right == rows.size() && found.size() == truth.size()) ++c.lemmas_exact;
    }
    c.rows_found += found.size();
    if (stats.keep_details) {
      for (const auto& [l, rows] : made) {
        const bool other = EntryKey(l->lemma, l->category, l->gender) != own;
        for (const WordRow& w : rows) {
          if (other || !truth.count({w.form, w.tag.text()}))
            stats.details.push_back(e.lemma + "\t+\t" + w.form + "\t" + w.tag.text() + "\t" + l->lemma);
        }
      }
      for (const auto& t : truth) {
        if (!found.count(t)) stats.details.push_back(e.lemma + "\t-\t" + t.first + "\t" + t.second);
      }
    }
  }
}

void WriteSpellingStatistics(std::ostream& out, const SpellingStatistics& s) {
  auto line = [&](const std::string& what, std::size_t n) {
    out << what << std::string(what.size() < 56 ? 56 - what.size() : 1, ' ') << n << '\n';
  };
  line("stems of the spelling dictionary", s.stems);
  line("stem groups (a stem, or a stem with a prefix)", s.groups);
  line("distinct forms", s.forms);
  line("groups whose base the analyser knows", s.groups_known);
  line("  of them examples (matched to one open-class entry)", s.examples);
  line("pools (classes, capital, ending)", s.pools);
  line("  with enough examples and a leading outcome", s.pools_confident);
  line("groups the analyser does not know", s.groups_new);
  line("  learnt", s.groups_learnt);
  line("  rare pool (guessed)", s.groups_rare);
  line("  ambiguous pool (guessed)", s.groups_ambiguous);
  line("  verb stems joined to their infinitive", s.groups_paired);
  line("learnt lemmas the analyser has (left out)", s.entries_dropped_known);
  line("learnt lemmas", s.lemmas_learnt);
  line("learnt rows", s.rows_learnt);
  line("possessive adjectives of names left out", s.entries_name_possessives);
  line("lemmas that are closed-class forms left out", s.entries_closed_class);
  line("one-form nouns beside a declined noun of the lemma left out", s.entries_stray_gender);
  line("present and l-participle rows of verbs in -sti, -zti, -či made of the present's stem",
       s.rows_present_stem);
  line("stems of a learnt verb listed apart left out", s.entries_split_stems);
  line("words in capitals left out", s.entries_capitals);
  for (const auto& [c, n] : s.learnt_lemmas_by_category)
    line(std::string("  ") + c + " lemmas / rows", n),
        line(std::string("  ") + c + "   rows", s.learnt_rows_by_category.at(c));
  line("forms the analyser does not know", s.forms_new);
  line("  in a learnt paradigm", s.forms_learnt);
  line("  guessed from the ending table", s.forms_guessed);
  line("  not read (no ending fits, capitals, other letters)", s.forms_unread);
  line("  of left-out possessives of names", s.forms_name_possessives);
  line("guessed rows", s.rows_guessed);
  if (!s.held_out.empty()) {
    out << "\nheld out (every tenth analyser entry; learnt from the rest):\n"
        << "cat lemmas predicted exact  rows  found  learnt  right  recall precision\n";
    for (const auto& [c, h] : s.held_out) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "%c %7zu %7zu %6zu %6zu %6zu %7zu %6zu  %5.1f%%  %5.1f%%\n", c,
                    h.lemmas, h.lemmas_predicted, h.lemmas_exact, h.rows, h.rows_found,
                    h.rows_predicted, h.rows_right,
                    h.rows ? 100.0 * static_cast<double>(h.rows_found) / static_cast<double>(h.rows) : 0.0,
                    h.rows_predicted ? 100.0 * static_cast<double>(h.rows_right) /
                                           static_cast<double>(h.rows_predicted)
                                     : 0.0);
      out << buf;
    }
    for (const std::string& e : s.error_examples) out << "  wrong: " << e << '\n';
  }
}

}  // namespace lexcompile
