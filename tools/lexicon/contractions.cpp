#include "tools/lexicon/contractions.h"

#include <algorithm>
#include <array>
#include <map>

#include "tools/lexicon/tag_mapping.h"

namespace lexsource {
namespace {

// Prepositions that join an accusative pronoun: the stem written in the
// contraction and the preposition's own form.
struct Preposition {
  const char* stem;
  const char* word;
};
constexpr std::array<Preposition, 11> kPrepositions{{{"čez", "čez"},
                                                     {"med", "med"},
                                                     {"nad", "nad"},
                                                     {"ob", "ob"},
                                                     {"pod", "pod"},
                                                     {"pred", "pred"},
                                                     {"skoz", "skozi"},
                                                     {"za", "za"},
                                                     {"na", "na"},
                                                     {"po", "po"},
                                                     {"va", "v"}}};

// The bound pronoun forms: the ending, and the full accusative they stand
// for (kind, person, gender, number at tag positions 1 to 4).
struct Bound {
  const char* ending;
  const char* full;  // "Zo" + person + gender + number
};
constexpr std::array<Bound, 12> kBound{{{"se", "Zp---"},
                                        {"me", "Zop-e"},
                                        {"te", "Zod-e"},
                                        {"nj", "Zotme"},
                                        {"nj", "Zotse"},
                                        {"njo", "Zotze"},
                                        {"nju", "Zotmd"},
                                        {"nju", "Zotzd"},
                                        {"nju", "Zotsd"},
                                        {"nje", "Zotmm"},
                                        {"nje", "Zotzm"},
                                        {"nje", "Zotsm"}}};

Tag19 FullAccusative(std::string_view start) {
  Tag19 tag = Tag19::FromText(start);
  tag.set(5, 't');
  tag.set(8, 'n');
  tag.set(10, 's');
  tag.set(17, 'e');
  return tag;
}

// The contracted form's tag: the full pronoun's, bound after a preposition.
Tag19 WholeTag(const Tag19& full) {
  Tag19 tag = full;
  tag.set(8, 'z');
  tag.set(10, 'r');
  tag.set(17, '-');
  return tag;
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

class WordIndex {
 public:
  explicit WordIndex(const std::vector<WordRow>& words) {
    for (const WordRow& w : words) {
      if (!(w.flags & kFlagAlternative)) by_tag_.emplace(w.tag.text(), &w);
    }
  }
  // The preferred form of the lemma with exactly this tag.
  const WordRow* Find(const Tag19& tag, const std::string& lemma) const {
    const auto [begin, end] = by_tag_.equal_range(tag.text());
    for (auto it = begin; it != end; ++it) {
      if (it->second->lemma == lemma) return it->second;
    }
    return nullptr;
  }

 private:
  std::multimap<std::string, const WordRow*> by_tag_;
};

std::string PronounLemma(char kind, char person) {
  if (kind == 'p') return "sebe";
  return person == 'p' ? "jaz" : person == 'd' ? "ti" : "on";
}

}  // namespace

ContractionResult BuildContractions(const std::vector<Reading>& analyser_contractions,
                                    const std::vector<WordRow>& words, const LemmaFacts& facts) {
  ContractionResult result;
  const WordIndex index(words);
  std::map<std::pair<std::string, std::string>, ContractionRow> rows;

  // Makes one row; the bound ending must be the start of the full form
  // ("nj" of "njega"), which keeps a misfiled full form out.
  auto make = [&](const std::string& form, const std::string& preposition, const Tag19& full,
                  std::string_view ending, const std::string& source) {
    const Tag19 preposition_tag = Tag19::FromText("Dpet");
    const WordRow* p = index.Find(preposition_tag, preposition + " (t)");
    if (!p) {
      result.problems.push_back(form + ": no accusative preposition \"" + preposition + "\"");
      return;
    }
    const WordRow* pronoun = index.Find(full, PronounLemma(full.at(1), full.at(2)));
    if (!pronoun) {
      result.problems.push_back(form + ": no full accusative pronoun " + full.text());
      return;
    }
    // "nj", "nju", "nje" stand for "njega", "njiju" or "nju", "njih" or
    // "nje": the full form shares the bound one's first two letters.
    const std::string_view stem = ending.substr(0, 2);
    if (pronoun->form.compare(0, stem.size(), stem) != 0) {
      result.problems.push_back(form + ": the full pronoun \"" + pronoun->form + "\" (" +
                                full.text() + ") does not begin with \"" + std::string(stem) +
                                "\"");
      return;
    }
    ContractionRow row;
    row.form = form;
    row.tag = WholeTag(full);
    row.parts = {ContractionPart{p->form, p->tag}, ContractionPart{pronoun->form, pronoun->tag}};
    row.source = source;
    auto [it, added] = rows.emplace(std::make_pair(form, row.tag.text()), row);
    if (!added && source == "analyser") it->second.source = source;
  };

  for (const Reading& r : analyser_contractions) {
    // The preposition part maps as a preposition; the pronoun part as the
    // full form of its pronoun, whatever form the analyser names.
    Reading preposition{r.parts[0].lemma, {r.parts[0]}, ""};
    const MappedReading p = MapReading(preposition, facts);
    Reading pronoun{"", {r.parts[1]}, ""};
    pronoun.form = "x";
    const MappedReading z = MapReading(pronoun, facts);
    if (p.outcome != Outcome::kMapped || z.outcome != Outcome::kMapped || p.tag.at(3) != 't' ||
        z.tag.category() != 'Z' || (z.tag.at(1) != 'o' && z.tag.at(1) != 'p')) {
      result.problems.push_back(r.form + ": parts of an unknown kind (" + r.TagSequence() + ")");
      continue;
    }
    const Tag19 full = FullAccusative(z.tag.text().substr(0, 5));
    const std::string preposition_word = p.lemma.substr(0, p.lemma.find(' '));
    std::string ending = r.form.substr(std::min(r.form.size(), preposition_word.size()));
    if (preposition_word == "v" && ending.size() > 1 && ending[0] == 'a') ending.erase(0, 1);
    if (!ending.empty() && ending[0] == 'e' && ending.size() > 1 && ending[1] == 'n') {
      ending.erase(0, 1);
    }
    make(r.form, preposition_word, full, ending, "analyser");
  }

  for (const Preposition& p : kPrepositions) {
    const std::string stem = p.stem;
    for (const Bound& b : kBound) {
      std::string ending = b.ending;
      // "čezenj", "podenj": a consonant before a bare "nj" takes "e".
      std::string written = ending == "nj" && !IsVowel(stem.back()) ? "e" + ending : ending;
      make(stem + written, p.word, FullAccusative(b.full), ending, "rule");
    }
  }

  for (auto& [key, row] : rows) result.rows.push_back(std::move(row));
  return result;
}

}  // namespace lexsource
