/*
 * Turns the analyser's form–analysis pairs into the lexicon's word rows, expression rows and
 * contraction rows, counting every outcome in stats_. Add only collects pairs; Build then parses
 * them into readings, gathers LemmaFacts over all of them, maps each reading, and filters, sorts,
 * merges and ranks the results before handing contractions to BuildContractions. Build needs every
 * Add call done first, because the facts and counts span all pairs. RankAlternatives decides,
 * within each lemma and tag, which form comes first and flags the later ones as alternatives.
 */
#include "tools/lexicon/lexicon_source.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "tools/lexicon/contractions.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

// Counts shared leading bytes, not characters: "pes" and "psa" share 1.
std::size_t CommonPrefix(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// Counts the lemma's forms that begin with the whole of stem, the form itself included; a form
// shorter than stem never matches. With forms {"pes", "pesa", "psa"} and stem "pes" the count is
// 2.
std::size_t StartCount(const std::string& stem, const std::vector<const std::string*>& forms) {
  std::size_t n = 0;
  for (const std::string* f : forms) n += f->compare(0, stem.size(), stem) == 0;
  return n;
}

// The vowels with an acute, grave or circumflex accent, and "ŕ", plain.
std::string WithoutAccents(const std::string& form) {
  // Works on decoded code points so that a two-byte accented letter is replaced whole.
  std::u32string text = DecodeUtf8(form);
  for (char32_t& c : text) {
    // Capitalisation is noted before lowering and put back at the end, so "Á" becomes "A".
    const bool upper = IsUpperLatin(c);
    switch (LowerLatin(c)) {
      case U'á':
      case U'à':
      case U'â':
        c = U'a';
        break;
      case U'é':
      case U'è':
      case U'ê':
        c = U'e';
        break;
      case U'í':
      case U'ì':
      case U'î':
        c = U'i';
        break;
      case U'ó':
      case U'ò':
      case U'ô':
        c = U'o';
        break;
      case U'ú':
      case U'ù':
      case U'û':
        c = U'u';
        break;
      case U'ŕ':
        c = U'r';
        break;
      default:
        // Any other character is left as it is and skips the capital step.
        continue;
    }
    // The plain replacements are ASCII lower case, which sit 0x20 above their capitals.
    if (upper) c -= 0x20;
  }
  return EncodeUtf8(text);
}

}  // namespace

void LexiconSource::Add(std::string form, std::string analysis) {
  ++stats_.analyses_read;
  pairs_.emplace(std::move(form), std::move(analysis));
}

void RankAlternatives(std::vector<WordRow>& words) {
  // The forms of each lemma of each category, for the stem count.
  std::map<std::pair<std::string, char>, std::set<std::string>> lemma_forms;
  // Forms are pooled by lemma and category, not by tag, so a form's count spans all of its lemma's
  // tags.
  for (const WordRow& w : words) lemma_forms[{w.lemma, w.tag.category()}].insert(w.form);
  std::map<std::pair<std::string, char>, std::vector<const std::string*>> forms_of;
  for (const auto& [key, set] : lemma_forms) {
    auto& list = forms_of[key];
    // The pointers stay valid because lemma_forms lives until the function returns.
    for (const std::string& f : set) list.push_back(&f);
  }

  std::vector<std::tuple<std::string, std::string, std::size_t, std::size_t, std::size_t,
                         std::string, std::size_t>>
      order;
  order.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const WordRow& w = words[i];
    const auto& forms = forms_of[{w.lemma, w.tag.category()}];
    // Larger counts first: stored as complements.
    order.emplace_back(w.lemma, w.tag.text(), ~StartCount(w.form, forms),
                       ~CommonPrefix(w.form, w.lemma), w.form.size(), w.form, i);
  }
  std::sort(order.begin(), order.end());
  std::vector<WordRow> sorted;
  sorted.reserve(words.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    WordRow w = words[std::get<6>(order[k])];
    // Clearing the flag first lets rows that are ranked again lose a flag set by an earlier
    // ranking.
    w.flags &= ~kFlagAlternative;
    // Only the first row of each lemma-and-tag run stays preferred; every later row of that run is
    // an alternative.
    if (k > 0 && std::get<0>(order[k - 1]) == w.lemma &&
        std::get<1>(order[k - 1]) == w.tag.text()) {
      w.flags |= kFlagAlternative;
    }
    sorted.push_back(std::move(w));
  }
  words = std::move(sorted);
}

void LexiconSource::Build() {
  stats_.analyses = pairs_.size();
  std::vector<Reading> readings;
  readings.reserve(pairs_.size());
  {
    // The views point into pairs_, which Build does not change while they are in use.
    std::set<std::string_view> forms;
    std::set<std::string_view> lemmas;
    for (const auto& [form, analysis] : pairs_) {
      forms.insert(form);
      auto reading = ParseReading(form, analysis);
      if (!reading) {
        ++stats_.unparsed;
        auto& u = stats_.unmapped["(unreadable analysis)"];
        // Only the first unreadable pair is kept as an example; later ones only raise the count.
        if (u.count++ == 0) u.example = form + " " + analysis;
        continue;
      }
      readings.push_back(std::move(*reading));
    }
    // Lemmas are counted by the first part of each parsed reading.
    for (const Reading& r : readings) lemmas.insert(r.parts.front().lemma);
    stats_.forms = forms.size();
    stats_.lemmas = lemmas.size();
  }

  LemmaFacts facts;
  // The facts are complete before any mapping, because MapReading consults them for every reading.
  for (const Reading& r : readings) facts.Add(r);

  std::vector<Reading> contraction_readings;
  std::vector<WordRow> rows, several;
  for (const Reading& r : readings) {
    const MappedReading m = MapReading(r, facts);
    switch (m.outcome) {
      case Outcome::kMapped:
        (m.several_words ? several : rows).push_back(WordRow{r.form, m.lemma, m.tag, m.flags});
        break;
      case Outcome::kDropped:
        ++stats_.dropped[m.reason];
        break;
      case Outcome::kContraction:
        ++stats_.contraction_analyses;
        contraction_readings.push_back(r);
        break;
      case Outcome::kUnmapped: {
        auto& u = stats_.unmapped[r.TagSequence()];
        if (u.count++ == 0) {
          u.example = r.form;
          for (std::size_t i = 0; i < r.parts.size(); ++i) {
            u.example += (i == 0 ? " " : "+") + r.parts[i].lemma;
          }
          u.reason = m.reason;
        }
        break;
      }
    }
  }

  // Numbers in digits and Roman letters are the tagger's; a lexicon reading
  // would compete with it.
  std::erase_if(rows, [&](const WordRow& w) {
    // Removes rows of category 'K' whose tag has anything but 'b' at position 5.
    if (w.tag.category() == 'K' && w.tag.at(5) != 'b') {
      ++stats_.dropped["numeral in digits or Roman letters"];
      return true;
    }
    return false;
  });

  stats_.mapped = rows.size();
  // Flags are part of the order, so of equal rows the one with the smallest flags comes first and
  // survives the unique step below.
  std::sort(rows.begin(), rows.end(), [](const WordRow& a, const WordRow& b) {
    return std::tie(a.lemma, a.tag, a.form, a.flags) < std::tie(b.lemma, b.tag, b.form, b.flags);
  });
  // Equal rows (both aspects of a two-aspect verb, the two animacy readings
  // of one adjective form) are one.
  const auto unique_end =
      std::unique(rows.begin(), rows.end(), [](const WordRow& a, const WordRow& b) {
        return a.form == b.form && a.lemma == b.lemma && a.tag == b.tag;
      });
  // Counts the duplicates removed; stats_.mapped above still includes them.
  stats_.merged = static_cast<std::size_t>(rows.end() - unique_end);
  rows.erase(unique_end, rows.end());

  // A spelling with stress marks ("aprílski") beside the plain one is the
  // pronunciation's business, not a form of its own.
  {
    // The set is filled before any removal, and a plain twin counts only under the same lemma and
    // tag.
    std::set<std::tuple<std::string, std::string, std::string>> plain;
    for (const WordRow& w : rows) plain.emplace(w.lemma, w.tag.text(), w.form);
    std::erase_if(rows, [&](const WordRow& w) {
      const std::string stripped = WithoutAccents(w.form);
      if (stripped != w.form && plain.count({w.lemma, w.tag.text(), stripped})) {
        ++stats_.dropped["accented spelling of another form"];
        return true;
      }
      return false;
    });
  }

  // Ranking comes after merging and removing accented spellings, so no row is flagged as an
  // alternative to a removed one.
  RankAlternatives(rows);

  // Contractions are built from the ranked rows and the same facts.
  ContractionResult contractions = BuildContractions(contraction_readings, rows, facts);
  contractions_ = std::move(contractions.rows);
  stats_.contraction_problems = std::move(contractions.problems);

  // The analyser misfiles some contracted forms as a preposition ("nanj") or
  // a conjunction ("zanje"); the contraction row stands for them.
  std::set<std::string> contracted;
  for (const ContractionRow& c : contractions_) contracted.insert(c.form);
  std::erase_if(rows, [&](const WordRow& w) {
    // Only preposition ('D') and conjunction ('V') rows of a contracted form are removed; its
    // other analyses stay.
    if (contracted.count(w.form) && (w.tag.category() == 'D' || w.tag.category() == 'V')) {
      ++stats_.dropped["contracted form filed as a preposition or conjunction"];
      return true;
    }
    return false;
  });

  // Expressions of several words are ranked among themselves: a lemma
  // written both ways ("karkoli": "česarkoli", "česar koli") keeps its
  // one-word forms preferred.
  std::sort(several.begin(), several.end(), [](const WordRow& a, const WordRow& b) {
    return std::tie(a.lemma, a.tag, a.form) < std::tie(b.lemma, b.tag, b.form);
  });
  several.erase(std::unique(several.begin(), several.end(),
                            [](const WordRow& a, const WordRow& b) {
                              return a.form == b.form && a.lemma == b.lemma && a.tag == b.tag;
                            }),
                several.end());
  // Ranking the expressions on their own keeps their many forms from pushing the one-word forms
  // out of first place.
  RankAlternatives(several);
  stats_.expression_rows = several.size();
  {
    std::set<std::pair<char, std::string>> lemmas;
    for (const WordRow& w : several) lemmas.emplace(w.tag.category(), w.lemma);
    stats_.expression_lemmas = lemmas.size();
  }
  expressions_ = std::move(several);

  words_ = std::move(rows);
  std::set<std::pair<char, std::string>> lemmas;
  std::set<std::string> tags;
  std::set<std::string> forms;
  for (const WordRow& w : words_) {
    ++stats_.rows_by_category[w.tag.category()];
    // A lemma is counted once per category, even where the same lemma appears in several
    // categories.
    if (lemmas.emplace(w.tag.category(), w.lemma).second)
      ++stats_.lemmas_by_category[w.tag.category()];
    if (tags.insert(w.tag.text()).second) ++stats_.tags_by_category[w.tag.category()];
    forms.insert(w.form);
    if (w.flags & kFlagAlternative) ++stats_.alternatives;
  }
  stats_.distinct_tags = tags.size();
  stats_.row_forms = forms.size();
}

}  // namespace lexsource
