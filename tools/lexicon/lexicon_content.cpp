#include "tools/lexicon/lexicon_content.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <string_view>

#include "language/lexicon/lexicon_format.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

constexpr std::size_t kLongestText = 255;

// Entity text of a UTF-8 text, remembered: forms repeat across entries.
class EntityCache {
 public:
  const std::string* Get(const std::string& utf8) {
    auto it = cache_.find(utf8);
    if (it == cache_.end()) {
      const auto text = EntityText(utf8);
      it = cache_
               .emplace(utf8,
                        text ? std::make_pair(true, *text) : std::make_pair(false, std::string()))
               .first;
    }
    return it->second.first ? &it->second.second : nullptr;
  }

 private:
  std::unordered_map<std::string, std::pair<bool, std::string>> cache_;
};

bool FitsWordTrie(const std::string& form) {
  if (form.empty() || form.size() > LN_NAJDALJSA_BESEDA) return false;
  BYTE codes[LN_NAJDALJSA_BESEDA];
  return PretvoriVKode(form.c_str(), codes, sizeof codes) > 0;
}

}  // namespace

namespace {

// Which line stresses an entry: its own (or its form's, for a lemma the
// spelling dictionary guessed), a suffix class, the line of the verb it is
// a prefixed form of, its adjective's (an adverb "lepo/6lep"), or the
// monosyllable rule. Higher wins.
enum StressSource { kMonosyllable = 0, kAdjective = 1, kPrefixed = 2, kSuffix = 3, kOwn = 4 };

struct StressChoice {
  int source = -1;
  std::size_t order = 0;  // the line's or entry's place: the first wins
  std::string accented;
};

bool CategoryFits(const StressLine& line, char category) {
  return line.categories.empty() || line.categories.find(category) != std::string::npos;
}

// An adjective of one syllable, by its lemma and the stem of its feminine:
// one nucleus ("mlad", "star"), or one in the stem and a fleeting e before
// its last r, l or k ("moder" "modra", "kisel" "kisla", "gladek" "gladka").
// An adjective in -en ("javen" "javna") has two: its -en is a suffix.
bool OneSyllableAdjective(const std::string& lemma, const std::string& stem) {
  const std::u32string l = lexsource::DecodeUtf8(lemma);
  const std::u32string s = lexsource::DecodeUtf8(stem);
  if (Nuclei(s).size() != 1) return false;
  if (Nuclei(l).size() == 1) return l == s;
  const char32_t last = s.empty() ? 0 : s.back();
  return (last == U'r' || last == U'l' || last == U'k') &&
         l == s.substr(0, s.size() - 1) + U'e' + last;
}

}  // namespace

std::string ReadingKey(const std::string& lemma, char category, const std::string& form) {
  return lemma + '\t' + category + '\t' + form;
}

void ApplyStressData(const HandData& hand, const std::vector<LexiconEntry>& entries,
                     Pronunciations& pronunciations, CompileReport& report,
                     ReadingPronunciations* readings) {
  // Own lines by their plain lemma; suffix lines in file order.
  std::unordered_map<std::string, std::vector<std::size_t>> own;
  std::vector<std::size_t> suffixes;
  for (std::size_t i = 0; i < hand.stresses.size(); ++i) {
    const StressLine& l = hand.stresses[i];
    if (l.suffix) {
      suffixes.push_back(i);
    } else {
      own[WithoutAccents(l.accented)].push_back(i);
    }
  }
  std::vector<bool> used(hand.stresses.size(), false);
  std::unordered_map<std::string, StressChoice> chosen;
  // Each lemma's own stress of a form (the lemma by its ReadingKey), for
  // the readings of a form of several lemmas.
  std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> by_entry;
  auto offer = [&](const LexiconEntry& e, const std::u32string& plain, std::size_t k, char32_t mark,
                   StressPattern pattern, int source, std::size_t rank) {
    for (auto& [form, accented] : StressForms(plain, k, mark, pattern, e.category, e.forms)) {
      if (readings) {
        std::string key = ReadingKey(e.lemma, e.category, form);
        auto& own_stress = by_entry[form];
        // A lemma's first offer of a form is its own (its present's
        // stress and the rest's may both reach a form of two tags).
        if (std::none_of(own_stress.begin(), own_stress.end(),
                         [&](const auto& o) { return o.first == key; }))
          own_stress.emplace_back(std::move(key), accented);
      }
      StressChoice& c = chosen[form];
      if (c.source > source || (c.source == source && c.order <= rank)) continue;
      c = {source, rank, std::move(accented)};
    }
  };
  // Line `i` (its word after `prefix`) stressing the entry as the lemma
  // `plain`; false when the accented words do not fit.
  // `base_present` (accented, whole) stands in for a line without a present.
  auto apply_line = [&](const LexiconEntry& e, const std::u32string& plain, std::size_t i,
                        const std::string& prefix, int source, const std::string& base_present = "") {
    const StressLine& l = hand.stresses[i];
    std::size_t k = 0;
    char32_t mark = 0;
    if (!AccentedNucleus(lexsource::DecodeUtf8(prefix + l.accented), &k, &mark)) return false;
    if (l.present.empty() && base_present.empty()) {
      offer(e, plain, k, mark, l.pattern, source, i);
      return true;
    }
    const std::string present_accented = l.present.empty() ? base_present : prefix + l.present;
    std::size_t pk = 0;
    char32_t pm = 0;
    if (!AccentedNucleus(lexsource::DecodeUtf8(present_accented), &pk, &pm)) return false;
    // The present's own stressed nucleus for its forms.
    LexiconEntry present = e, rest = e;
    present.forms.clear();
    rest.forms.clear();
    // Verbs in -iti also stress the masculine l-participle so ("hódim",
    // "hódil", but "hodíla"), and so do verbs in -eti with a present in
    // -im ("žélim", "žélel", "želéla"). A present in -im moves the stress
    // to the ending in the first and second person dual and plural, and
    // so does the imperative there ("hódim", "hódijo", but "hodímo",
    // "hodíte"; "žélim", "želíte").
    const bool mobile = present_accented.size() > 2 && present_accented.ends_with("im");
    const bool iti =
        plain.size() > 3 && (plain.ends_with(U"iti") || (mobile && plain.ends_with(U"eti")));
    for (const FormTag& f : e.forms) {
      const bool masculine_participle = iti && f.tag.at(2) == 'd' && f.tag.at(5) == 'e' && f.tag.at(6) == 'm';
      const bool on_ending = mobile && (IsPresentForm(f) || f.tag.at(2) == 'v') && f.tag.at(4) != 't' &&
                             f.tag.at(5) != 'e';
      ((IsPresentForm(f) && !on_ending) || masculine_participle ? present : rest).forms.push_back(f);
    }
    offer(rest, plain, k, mark, l.pattern, source, i);
    offer(present, lexsource::DecodeUtf8(WithoutAccents(present_accented)), pk, pm, StressPattern::kStem, source,
          i);
    return true;
  };
  // The own line of the word, fitting the category; none: npos.
  auto own_line = [&](const std::string& word, char category) {
    if (const auto it = own.find(word); it != own.end()) {
      for (std::size_t i : it->second) {
        if (CategoryFits(hand.stresses[i], category)) return i;
      }
    }
    return std::string::npos;
  };
  // The adjectives' own lines, for the adverbs made from them.
  std::unordered_map<std::string, std::size_t> adjective_line;
  for (const auto& [word, lines] : own) {
    for (std::size_t i : lines) {
      if (CategoryFits(hand.stresses[i], 'P') && !adjective_line.count(word)) adjective_line[word] = i;
    }
  }
  std::size_t order = hand.stresses.size();
  std::size_t by_form = 0, prefixed = 0, by_own = 0, by_suffix = 0, by_adjective = 0, by_one_syllable = 0;
  std::vector<std::pair<const LexiconEntry*, std::size_t>> abstract_nouns;
  for (const LexiconEntry& e : entries) {
    ++order;
    const std::string word = DictionaryWord(e.lemma);
    if (word.empty() || word.find(' ') != std::string::npos) continue;
    const std::u32string plain = lexsource::DecodeUtf8(word);
    const std::vector<std::size_t> nuclei = Nuclei(plain);
    if (nuclei.empty()) continue;
    // Comparatives and superlatives by rule, below every line.
    for (auto& [form, accented] : ComparativeForms(e.category, e.forms)) {
      StressChoice& c = chosen[form];
      if (c.source >= kMonosyllable) continue;
      c = {kMonosyllable, order, std::move(accented)};
    }
    std::size_t k = 0;
    char32_t mark = 0;
    // The line of the verb after one or two prefixes ("opisati": "pisáti
    // G píšem"), with the prefixes; npos when none.
    auto base_line = [&](std::string* prefix) {
      for (const std::string_view p1 : kVerbPrefixes) {
        if (!word.starts_with(p1)) continue;
        const std::string rest = word.substr(p1.size());
        *prefix = p1;
        std::size_t i = own_line(rest, 'G');
        for (const std::string_view p2 : kVerbPrefixes) {
          if (i != std::string::npos) break;
          if (!rest.starts_with(p2)) continue;
          i = own_line(rest.substr(p2.size()), 'G');
          if (i != std::string::npos) *prefix += p2;
        }
        if (i != std::string::npos) return i;
      }
      return std::string::npos;
    };
    if (const std::size_t i = own_line(word, e.category); i != std::string::npos) {
      // A prefixed verb's line without a present takes its verb's present
      // when the two stress the infinitive alike ("opisáti": "opíšem").
      std::string present;
      std::string prefix;
      std::size_t b = std::string::npos;
      if (e.category == 'G' && hand.stresses[i].present.empty() && hand.stresses[i].pattern == StressPattern::kStem)
        b = base_line(&prefix);
      if (b != std::string::npos && !hand.stresses[b].present.empty()) {
        std::size_t k1 = 0, k2 = 0;
        char32_t m1 = 0, m2 = 0;
        if (AccentedNucleus(lexsource::DecodeUtf8(hand.stresses[i].accented), &k1, &m1) &&
            AccentedNucleus(lexsource::DecodeUtf8(prefix + hand.stresses[b].accented), &k2, &m2) && k1 == k2)
          present = prefix + hand.stresses[b].present;
      }
      if (apply_line(e, plain, i, "", kOwn, present)) {
        used[i] = true;
        ++by_own;
        continue;
      }
    }
    // A lemma the spelling dictionary guessed wrongly ("muzej" as a form of
    // "muzeje"): the line of one of its forms (a line naming its
    // categories), when the lemma begins as the line's word does up to its
    // stressed vowel.
    bool done = false;
    for (const FormTag& f : e.forms) {
      if (f.form == word) continue;
      const std::size_t i = own_line(f.form, e.category);
      if (i == std::string::npos || hand.stresses[i].categories.empty()) continue;
      const std::u32string line_word = lexsource::DecodeUtf8(hand.stresses[i].accented);
      std::size_t lk = 0;
      char32_t lm = 0;
      if (!AccentedNucleus(line_word, &lk, &lm)) continue;
      const std::u32string form_plain = lexsource::DecodeUtf8(f.form);
      const std::size_t upto = Nuclei(form_plain)[lk] + 1;
      if (plain.size() < upto || plain.compare(0, upto, form_plain, 0, upto) != 0) continue;
      if (apply_line(e, form_plain, i, "", kOwn)) {
        used[i] = true;
        done = true;
        ++by_form;
        break;
      }
    }
    if (done) continue;
    for (std::size_t i : suffixes) {
      const StressLine& l = hand.stresses[i];
      const std::string suffix = WithoutAccents(l.accented);
      if (!CategoryFits(l, e.category) || word.size() <= suffix.size() ||
          word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0 ||
          !AccentedNucleus(lexsource::DecodeUtf8(l.accented), &k, &mark))
        continue;
      // The suffix's nucleus counted in the whole lemma.
      const std::size_t in_suffix = Nuclei(lexsource::DecodeUtf8(suffix)).size();
      if (nuclei.size() < in_suffix) continue;
      offer(e, plain, nuclei.size() - in_suffix + k, mark, l.pattern, kSuffix, i);
      ++by_suffix;
      used[i] = true;
      done = true;
      break;
    }
    if (done) continue;
    // An abstract noun in -ost ("móžnost", "pomémbnost"): its adjective's
    // stress, once every adjective's forms are stressed (below).
    if (e.category == 'S' && nuclei.size() >= 2 && word.ends_with("ost")) {
      abstract_nouns.emplace_back(&e, order);
      continue;
    }
    if (e.category == 'G') {
      // A prefixed verb ("oglédati", "zaklícati"): the line of the verb
      // after one or two prefixes, the prefixes unstressed.
      std::string prefix;
      if (const std::size_t i = base_line(&prefix); i != std::string::npos && apply_line(e, plain, i, prefix, kPrefixed)) {
        done = true;
        ++prefixed;
      }
    }
    if (done) continue;
    if (e.category == 'G' && word.ends_with("ati")) {
      // A verb whose stem ends in a syllabic r ("tŕgati", "dŕsati",
      // "raztŕgati"): the r, in every form ("tŕgam", "tŕgala"), that is,
      // every form with the stem and its a; a form the spelling dictionary
      // filed under such a lemma by guess ("trpeti", "trpim" under
      // "trpati") is another verb's.
      const std::u32string stem = plain.substr(0, plain.size() - 3);
      const std::vector<std::size_t> in_stem = Nuclei(stem);
      if (!in_stem.empty() && (stem[in_stem.back()] == U'r' || stem[in_stem.back()] == U'R')) {
        LexiconEntry own_forms = e;
        const std::string with_a = word.substr(0, word.size() - 2);
        std::erase_if(own_forms.forms,
                      [&](const FormTag& f) { return !f.form.starts_with(with_a); });
        offer(own_forms, plain, in_stem.size() - 1, U'ŕ', StressPattern::kStem, kMonosyllable,
              order);
        continue;
      }
    }
    if (e.category == 'G' && word.ends_with("eti") && nuclei.size() >= 2) {
      // A verb in -eti without a line stresses the e of -éti, its present
      // the ending's vowel and its l-participles the e ("veléti",
      // "velím", "velél", "veléla"; "trpéti", "trpím", "trpél"): the
      // stem pattern counts those nuclei from the start in every form.
      offer(e, plain, nuclei.size() - 2, 0, StressPattern::kStem, kMonosyllable, order);
      continue;
    }
    if (const auto slash = e.lemma.find("/6"); e.category == 'R' && slash != std::string::npos) {
      // An adverb made from an adjective: the adjective's stressed nucleus.
      const auto it = adjective_line.find(e.lemma.substr(slash + 2));
      if (it != adjective_line.end() &&
          AccentedNucleus(lexsource::DecodeUtf8(hand.stresses[it->second].accented), &k, &mark)) {
        offer(e, plain, std::min(k, nuclei.size() - 1), mark, StressPattern::kStem, kAdjective, order);
        continue;
      }
    }
    if (nuclei.size() == 1 && std::string_view("SPZK").find(e.category) != std::string_view::npos) {
      offer(e, plain, 0, 0, StressPattern::kStem, kMonosyllable, order);
    }
  }
  // The noun in -ost keeps the stressed nucleus of its adjective's
  // feminine ("móžna": "móžnost", "móžnostjo"); the ending is never
  // stressed so. A line of its own wins ("prednóst", "skupnóst").
  // But a noun of two syllables made from an adjective of one syllable
  // whose feminine is stressed on that syllable stresses -óst ("mlád": "mladóst", "stàr":
  // "staróst", "móder módra": "modróst", "gládek": "gladkóst"); a
  // participle's noun keeps the adjective's stress ("znán": "znánost"), and
  // so does one of an l-participle in -el ("zrasel").
  struct Feminine {
    std::string accented;       // the adjective's feminine, accented
    bool one_syllable = false;  // of an adjective of one syllable
    bool other = false;         // of an adjective of more ("grlna" of "grlen")
    bool participle = false;    // of a participle
  };
  std::unordered_map<std::string, Feminine> feminines;  // adjective form
  for (const auto& [e, rank] : abstract_nouns) {
    const std::string word = DictionaryWord(e->lemma);
    feminines.emplace(word.substr(0, word.size() - 3) + "a", Feminine{});
  }
  // The verbs' l-participles ("zrasel" of "zrasti").
  std::unordered_set<std::string> l_participles;
  for (const LexiconEntry& e : entries) {
    if (e.category != 'G') continue;
    for (const FormTag& f : e.forms) {
      if (f.tag.at(2) == 'd') l_participles.insert(f.form);
    }
  }
  for (const LexiconEntry& e : entries) {
    if (e.category != 'P') continue;
    const std::string lemma = DictionaryWord(e.lemma);
    for (const FormTag& f : e.forms) {
      const auto it = feminines.find(f.form);
      if (it == feminines.end()) continue;
      Feminine& fem = it->second;
      const std::string stem = f.form.substr(0, f.form.size() - 1);
      // An adjective with a fleeting e in -el that is also a verb's
      // l-participle ("zrasel" "zrasla"); not one without ("zrel" "zrela",
      // beside the participle of "zreti").
      if (e.lemma.find("/5") != std::string::npos || f.tag.at(1) == 'd' ||
          (lemma != stem && lemma.ends_with("el") && l_participles.count(lemma)))
        fem.participle = true;
      // A lemma of the definite forms alone ("trpki" beside "trpek") tells
      // nothing of the syllables.
      if (lemma != stem + "i") (OneSyllableAdjective(lemma, stem) ? fem.one_syllable : fem.other) = true;
      if (!fem.accented.empty()) continue;
      if (const auto c = chosen.find(f.form); c != chosen.end()) {
        fem.accented = c->second.accented;
      } else if (const auto p = pronunciations.find(f.form); p != pronunciations.end()) {
        fem.accented = p->second.accented;
      }
    }
  }
  for (const auto& [e, rank] : abstract_nouns) {
    const std::string word = DictionaryWord(e->lemma);
    const std::string stem = word.substr(0, word.size() - 3);
    const Feminine& adjective = feminines[stem + "a"];
    const std::u32string plain = lexsource::DecodeUtf8(word);
    std::size_t k = 0;
    char32_t mark = 0;
    const bool accented = !adjective.accented.empty() &&
                          AccentedNucleus(lexsource::DecodeUtf8(adjective.accented), &k, &mark);
    if (adjective.one_syllable && !adjective.other && !adjective.participle && (!accented || k == 0) &&
        Nuclei(plain).size() == 2) {
      offer(*e, plain, 1, U'ó', StressPattern::kStem, kAdjective, rank);
      ++by_one_syllable;
      continue;
    }
    if (!accented || k >= Nuclei(lexsource::DecodeUtf8(stem)).size()) continue;
    offer(*e, plain, k, mark, StressPattern::kStem, kAdjective, rank);
    ++by_adjective;
  }
  std::size_t changed = 0;
  for (auto& [form, c] : chosen) {
    auto& row = pronunciations[form];
    if (row.accented == c.accented) continue;
    row = lexsource::PronunciationRow{form, c.accented, RestressNotation(row.phonetic, c.accented)};
    ++changed;
  }
  // A lemma that stresses a form otherwise than the form's chosen line
  // ("obvestíl" of the noun, "obvéstil" of the verb): its reading keeps its
  // own stress.
  std::size_t own_readings = 0;
  for (const auto& [form, offers] : by_entry) {
    if (offers.size() < 2) continue;
    const lexsource::PronunciationRow& row = pronunciations[form];
    for (const auto& [key, accented] : offers) {
      if (accented == row.accented) continue;
      readings->emplace(key, lexsource::PronunciationRow{form, accented,
                                                         RestressNotation(row.phonetic, accented)});
      ++own_readings;
    }
  }
  if (own_readings) report.Count("readings stressed otherwise than their form", own_readings);
  std::size_t unused = 0;
  for (std::size_t i = 0; i < hand.stresses.size(); ++i) {
    if (used[i]) continue;
    ++unused;
    report.notes.push_back(hand.stresses[i].where + ": the stress line \"" +
                           hand.stresses[i].accented + "\" stresses no form (no such lemma, or an earlier line has it)");
  }
  if (!hand.stresses.empty()) report.Count("stress lines", hand.stresses.size());
  if (unused) report.Count("stress lines stressing no form", unused);
  if (changed) report.Count("forms stressed by the stress data", changed);
  if (by_own) report.Count("lemmas stressed by their own line", by_own);
  if (by_suffix) report.Count("lemmas stressed by a suffix class", by_suffix);
  if (by_form) report.Count("guessed lemmas stressed by the line of a form", by_form);
  if (prefixed) report.Count("prefixed verbs stressed by their verb's line", prefixed);
  if (by_adjective) report.Count("nouns in -ost stressed as their adjective", by_adjective);
  if (by_one_syllable)
    report.Count("nouns in -ost of an adjective of one syllable stressed on -ost", by_one_syllable);
}

namespace {

// The sounds of a noun's or adjective's ending ("a", "om", "ih", "ov";
// "NATU" is written in capitals);
// false for a letter an ending does not have.
bool EndingNotation(std::string_view ending, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (!out->empty()) *out += ' ';
    const char c = ending[i] >= 'A' && ending[i] <= 'Z' ? static_cast<char>(ending[i] + 32) : ending[i];
    switch (c) {
      case 'a': *out += 'a'; break;
      case 'e': *out += 'E'; break;
      case 'i': *out += 'i'; break;
      case 'o': *out += 'O'; break;
      case 'u': *out += 'u'; break;
      case 'm': *out += 'm'; break;
      case 'h': *out += 'x'; break;
      case 'j': *out += 'j'; break;
      // "v" after a vowel at the end is [w] ("-ov").
      case 'v': *out += i + 1 == ending.size() ? 'w' : 'v'; break;
      default: return false;
    }
  }
  return true;
}

// A notation read short and without stress (a part of a compound).
std::string Unstressed(const std::string& phonetic) {
  std::string out;
  for (char c : phonetic) {
    if (c == '"' || c == ':') continue;
    out += c == 'e' ? 'E' : c == 'o' ? 'O' : c;
  }
  return out;
}

}  // namespace

void MendNotations(const HandData& hand, const std::vector<LexiconEntry>& entries,
                   Pronunciations& pronunciations, CompileReport& report) {
  std::size_t compounds = 0, clusters = 0;
  // Numerals of 21 to 99 ("štiriindvajsetega"): the unit unstressed, "in",
  // and the tens word's form as the lexicon says it; the phoneme program
  // makes "trj" of "tri-in" and stresses such long words by their length.
  for (const LexiconEntry& e : entries) {
    if (e.category != 'K') continue;
    const auto value = NumeralValue(e.lemma);
    if (!value || *value < 21 || *value > 99 || *value % 10 == 0) continue;
    const auto unit = hand.compound_units.find(static_cast<int>(*value % 10));
    if (unit == hand.compound_units.end()) continue;
    const auto u = pronunciations.find(unit->second);
    if (u == pronunciations.end() || u->second.phonetic.empty()) continue;
    const std::string head = unit->second + "in";
    for (const FormTag& f : e.forms) {
      if (f.form.size() <= head.size() || f.form.compare(0, head.size(), head) != 0) continue;
      const auto rest = pronunciations.find(f.form.substr(head.size()));
      if (rest == pronunciations.end() || rest->second.phonetic.empty() || rest->second.accented.empty())
        continue;
      const std::string phonetic = Unstressed(u->second.phonetic) + "in" + rest->second.phonetic;
      pronunciations[f.form] = lexsource::PronunciationRow{f.form, head + rest->second.accented, phonetic};
      ++compounds;
    }
  }
  // "ml", "mn" at the start are one onset ("mleko", "mnenje"); the program
  // puts a schwa between them.
  for (auto& [form, row] : pronunciations) {
    if (form.size() < 2 || (form[0] != 'm' && form[0] != 'M') || (form[1] != 'l' && form[1] != 'n')) continue;
    if (row.phonetic.size() > 3 && row.phonetic.compare(0, 2, "m@") == 0 && row.phonetic[2] == form[1]) {
      row.phonetic.erase(1, 1);
      ++clusters;
    }
  }
  if (compounds) report.Count("compound numerals said as their parts", compounds);
  if (clusters) report.Count("forms beginning with ml, mn without a schwa", clusters);
}

std::optional<bool> DropsItsE(const std::string& lemma, const std::string& genitive) {
  const std::u32string w = lexsource::DecodeUtf8(lemma);
  const std::u32string g = lexsource::DecodeUtf8(genitive);
  const std::size_t e = w.find_last_of(U"eE");
  // The e before one or two final consonants, after at least one letter.
  if (e == std::u32string::npos || e == 0 || e + 1 == w.size() || w.size() - e > 3) return std::nullopt;
  for (std::size_t i = e + 1; i < w.size(); ++i) {
    if (!lexsource::IsLatinLetter(w[i]) || std::u32string_view(U"aeiouAEIOU").find(w[i]) != std::u32string_view::npos)
      return std::nullopt;
  }
  // The genitive without the e ("psa", "pesmi", "dobrega").
  const std::u32string without = w.substr(0, e) + w.substr(e + 1);
  if (g.size() > without.size() && g.compare(0, without.size(), without) == 0) return true;
  return false;
}

bool FleetingESchwa(lexsource::PronunciationRow& row) {
  std::string& n = row.phonetic;
  // The notation's last vowel is the e before the final consonants.
  std::size_t v = n.find_last_of("aeiouEO@");
  if (v == std::string::npos || (n[v] != 'e' && n[v] != 'E')) return false;
  const bool stressed = v > 0 && n[v - 1] == '"';
  const std::size_t length = v + 1 < n.size() && n[v + 1] == ':' ? 2 : 1;
  if (stressed) {
    // The accented form's last vowel letter, stressed there, becomes the
    // stressed schwa.
    std::u32string a = lexsource::DecodeUtf8(row.accented);
    std::size_t k = a.size();
    while (k > 0 && std::u32string_view(U"aeiouAEIOU\u00E0\u00E1\u00E8\u00E9\u00EA\u00EC\u00ED\u00F2\u00F3\u00F4\u00F9\u00FA")
                            .find(a[k - 1]) == std::u32string_view::npos)
      --k;
    if (k == 0 || std::u32string_view(U"\u00E8\u00E9\u00EA").find(a[k - 1]) == std::u32string_view::npos) return false;
    a[k - 1] = U'\uE000';
    row.accented = lexsource::EncodeUtf8(a);
  }
  n.replace(v, length, "@");
  return true;
}

namespace {

// How the lemmas that have a form write its last e: 1 fleeting (other
// forms lack it), 2 kept, 3 both (two lemmas of one spelling: "sedel" of
// sesti sedla and of sedeti sedela).
struct FleetingForm {
  int how = 0;
  // Every fleeting reading is a genitive plural's ("jekel"): its e is put
  // in and unstressed.
  bool put_in = true;
  std::string nominative;  // of the genitive plural, for its stress
  std::vector<std::string> fleeting;  // the ReadingKeys of those lemmas
  // The ReadingKeys of the verbs in -sti, -zti or -či whose l-participle
  // this is ("strigel", "pletel"): its e is never stressed; the stem's
  // vowel is long and close as in "rékel", "nésel" (the feminine's may be
  // open: "rêkla", "nêsla").
  std::set<std::string> stem;
  // A lemma other than an adjective of the participle has the form too
  // ("pekel", hell, beside peči's; the genitive plural "legel" of "leglo"
  // beside leči's): the participle's stress goes to the verb's reading
  // alone, and the form is said as the others say it (`others_put_in`:
  // their fleeting readings are all genitive plurals). `unsaid`: one such
  // lemma says nothing of the e (the form is none of its lemma, genitive
  // plural or participle), so the form is left as it is.
  bool shared = false;
  bool unsaid = false;
  bool others_put_in = true;
};

std::map<std::string, FleetingForm> FleetingForms(const std::vector<LexiconEntry>& entries) {
  std::map<std::string, FleetingForm> forms;
  auto note = [&](const LexiconEntry& e, const std::string& form, std::optional<bool> drops,
                  const std::string* nominative, bool stem = false) {
    if (!drops) return;
    FleetingForm& f = forms[form];
    f.how |= *drops ? 1 : 2;
    if (!*drops) return;
    std::string key = ReadingKey(e.lemma, e.category, form);
    if (stem) f.stem.insert(key);
    f.fleeting.push_back(std::move(key));
    if (nominative && f.nominative.empty()) f.nominative = *nominative;
    if (!nominative) f.put_in = false;
    if (!nominative && !stem) f.others_put_in = false;
  };
  for (const LexiconEntry& e : entries) {
    if (e.category != 'S' && e.category != 'P' && e.category != 'G') continue;
    const FormTag* genitive = nullptr;
    // Every variant ("mogel" beside "močil" of moči).
    std::set<std::string> plurals, masculines, feminines;
    for (const FormTag& f : e.forms) {
      const lexsource::Tag19& t = f.tag;
      if (e.category == 'S') {
        // A noun's genitive singular and plural.
        if (t.at(3) == 'e' && t.at(4) == 'r' && !genitive) genitive = &f;
        if (t.at(3) == 'm' && t.at(4) == 'r') plurals.insert(f.form);
      } else if (e.category == 'P') {
        // An adjective's masculine genitive singular.
        if (t.at(3) == 'm' && t.at(4) == 'e' && t.at(5) == 'r' && !genitive) genitive = &f;
      } else if (t.at(2) == 'd' && t.at(5) == 'e') {
        // A verb's l-participle, masculine and feminine singular.
        if (t.at(6) == 'm') masculines.insert(f.form);
        if (t.at(6) == 'z') feminines.insert(f.form);
      }
    }
    const std::string word = DictionaryWord(e.lemma);
    // "pes" psa, "dober" dobrega.
    if (genitive) note(e, word, DropsItsE(word, genitive->form), nullptr);
    // "tekel" tekla, "šel" šla; "videl" videla keeps it. A verb in -sti,
    // -zti or -či makes them of its present's stem, always with the e
    // fleeting, also where the dictionary lacks the feminine ("zlezel").
    const bool present_stem = e.category == 'G' && (word.ends_with("sti") || word.ends_with("zti") ||
                                                   word.ends_with("\u010Di"));
    for (const std::string& m : masculines) {
      if (!DropsItsE(m, m).has_value()) continue;  // no e before its last consonants
      const std::size_t e_at = m.find_last_of("eE");
      const std::string feminine = m.substr(0, e_at) + m.substr(e_at + 1) + "a";
      if (feminines.count(feminine) || (present_stem && m.ends_with("el") && !feminines.count(m + "a"))) {
        note(e, m, true, nullptr, present_stem);
      } else if (feminines.count(m + "a")) {
        note(e, m, false, nullptr);
      }
    }
    // The genitive plural the nominative's stem with an e put in ("jeklo"
    // jekel, "pismo" pisem, "sestra" sester); "tabela" tabel keeps its own.
    if (!word.empty() && std::string_view("aeoAEO").find(word.back()) != std::string_view::npos) {
      for (const std::string& g : plurals) note(e, g, DropsItsE(g, word), &word);
    }
  }
  // Which participles of a present's stem are also another lemma's form.
  std::set<std::string> stems;
  for (const auto& [form, f] : forms)
    if (!f.stem.empty()) stems.insert(form);
  if (!stems.empty()) {
    for (const LexiconEntry& e : entries) {
      for (const FormTag& t : e.forms) {
        if (!stems.count(t.form)) continue;
        FleetingForm& f = forms[t.form];
        // An adjective of the participle ("odrasel", "otekel") is said as it.
        const std::string key = ReadingKey(e.lemma, e.category, t.form);
        if (f.stem.count(key) || e.category == 'P') continue;
        f.shared = true;
        if (std::find(f.fleeting.begin(), f.fleeting.end(), key) == f.fleeting.end()) f.unsaid = true;
      }
    }
  }
  return forms;
}

// A genitive plural's e put in takes no stress ("jékel", not "jekél"),
// nor does the fleeting e of an l-participle made of a present's stem
// ("strígel"): where the row stresses its last nucleus the stress goes to
// the one before, as the nominative stresses it when it stresses that one
// ("sêstra": "sêster"), else long and close.
// False when the row is left as it was.
bool StressBeforeThePutInE(lexsource::PronunciationRow& row, const std::string& nominative_accented) {
  const std::u32string accented = lexsource::DecodeUtf8(row.accented);
  std::size_t k = 0;
  char32_t mark = 0;
  if (!AccentedNucleus(accented, &k, &mark)) return false;
  const std::u32string plain = lexsource::DecodeUtf8(WithoutAccents(row.accented));
  const std::vector<std::size_t> nuclei = Nuclei(plain);
  if (nuclei.size() < 2 || k + 1 != nuclei.size()) return false;
  const std::size_t before = nuclei.size() - 2;
  std::size_t nk = 0;
  char32_t nominative_mark = 0;
  if (!AccentedNucleus(lexsource::DecodeUtf8(nominative_accented), &nk, &nominative_mark) ||
      nk != before)
    nominative_mark = Acute(plain[nuclei[before]]);
  if (nominative_mark == plain[nuclei[before]]) return false;
  std::u32string moved = plain;
  moved[nuclei[before]] = nominative_mark;
  const std::string moved_text = lexsource::EncodeUtf8(moved);
  if (!row.phonetic.empty()) {
    std::string phonetic = RestressNotation(row.phonetic, moved_text);
    if (phonetic.empty()) return false;
    row.phonetic = std::move(phonetic);
  }
  row.accented = moved_text;
  return true;
}

// A stressed e or o made long and close ("gnêtel" gnétel, as "rékel"
// beside "rêkla"); false when there is none or it is close already.
bool CloseTheStressedEO(lexsource::PronunciationRow& row) {
  std::u32string a = lexsource::DecodeUtf8(row.accented);
  const std::size_t k = a.find_first_of(U"\u00EA\u00F4\u00CA\u00D4\u00E8\u00F2");
  if (k == std::u32string::npos) return false;
  switch (a[k]) {
    case U'\u00EA': case U'\u00E8': a[k] = U'\u00E9'; break;
    case U'\u00F4': case U'\u00F2': a[k] = U'\u00F3'; break;
    case U'\u00CA': a[k] = U'\u00C9'; break;
    default: a[k] = U'\u00D3'; break;
  }
  const std::string accented = lexsource::EncodeUtf8(a);
  if (!row.phonetic.empty()) {
    std::string phonetic = RestressNotation(row.phonetic, accented);
    if (phonetic.empty()) return false;
    row.phonetic = std::move(phonetic);
  }
  row.accented = accented;
  return true;
}

}  // namespace

void SayFleetingEs(const std::vector<LexiconEntry>& entries, const std::set<std::string>& said,
                   Pronunciations& pronunciations, CompileReport& report,
                   ReadingPronunciations* readings) {
  std::unordered_map<std::string, std::vector<std::string>> readings_of;  // form: keys
  if (readings) {
    for (const auto& [key, row] : *readings) readings_of[row.form].push_back(key);
  }
  // `stem`: the reading is a participle of a present's stem.
  auto say = [&](lexsource::PronunciationRow& row, const FleetingForm& f, bool stem) {
    bool changed = false;
    if (f.put_in) {
      const auto n = pronunciations.find(f.nominative);
      changed = StressBeforeThePutInE(row, n == pronunciations.end() ? "" : n->second.accented);
    } else if (stem) {
      // "strigél" learnt by its ending: "strígel"; "gnêtel" "gnétel".
      changed = StressBeforeThePutInE(row, "");
      changed = CloseTheStressedEO(row) || changed;
    }
    if (!row.phonetic.empty()) {
      changed = FleetingESchwa(row) || changed;
    } else if (!f.put_in) {
      // Without a notation the letter rules read the accented form: only
      // a stressed e can be told to be a schwa there ("šèl").
      std::u32string a = lexsource::DecodeUtf8(row.accented);
      const std::size_t e = a.find_last_of(U"\u00E8\u00E9\u00EA");
      if (e != std::u32string::npos && a.find_first_of(U"aeiouAEIOU", e) == std::u32string::npos) {
        a[e] = U'\uE000';
        row.accented = lexsource::EncodeUtf8(a);
        changed = true;
      }
    }
    return changed;
  };
  std::size_t forms = 0, own = 0, stems = 0;
  for (const auto& [form, f] : FleetingForms(entries)) {
    if (f.how == 2 || said.count(form)) continue;
    const auto it = pronunciations.find(form);
    if (it == pronunciations.end()) continue;
    if (f.how == 1 && !(f.shared && !f.stem.empty() && readings)) {
      forms += say(it->second, f, !f.stem.empty());
      if (const auto r = readings_of.find(form); r != readings_of.end()) {
        for (const std::string& key : r->second) say(readings->at(key), f, !f.stem.empty());
      }
      continue;
    }
    if (f.how == 1) {
      // A participle of a present's stem whose form is also another
      // lemma's ("pekel", hell, pêkel): the form keeps the other's stress
      // (its e fleeting too), and the verb's reading alone takes the
      // stem's ("pékel" of peči).
      const lexsource::PronunciationRow as_it_was = it->second;
      FleetingForm others = f;
      others.put_in = f.others_put_in;
      if (!f.unsaid) forms += say(it->second, others, false);
      for (const std::string& key : f.stem) {
        const auto r = readings->find(key);
        lexsource::PronunciationRow row = r == readings->end() ? as_it_was : r->second;
        if (!say(row, f, true)) continue;
        (*readings)[key] = std::move(row);
        ++stems;
      }
      if (const auto r = readings_of.find(form); r != readings_of.end()) {
        // The other lemmas with the e fleeting; one that says nothing of it
        // keeps its reading.
        for (const std::string& key : r->second)
          if (!f.stem.count(key) && std::find(f.fleeting.begin(), f.fleeting.end(), key) != f.fleeting.end())
            say(readings->at(key), others, false);
      }
      continue;
    }
    // A form two lemmas write apart: the form keeps its sounds, and each
    // lemma with the fleeting e says it so in its own reading.
    if (!readings) continue;
    for (const std::string& key : f.fleeting) {
      const auto r = readings->find(key);
      lexsource::PronunciationRow row = r == readings->end() ? it->second : r->second;
      if (!say(row, f, f.stem.count(key) > 0)) continue;
      (*readings)[key] = std::move(row);
      ++own;
    }
  }
  if (forms) report.Count("forms whose fleeting e is a schwa", forms);
  if (own) report.Count("readings whose fleeting e is a schwa where another lemma keeps it", own);
  if (stems) report.Count("participles of a present's stem stressed in their own reading beside another lemma", stems);
}

void CorrectAccents(const HandData& hand, const std::vector<LexiconEntry>& entries,
                    Pronunciations& pronunciations, CompileReport& report,
                    ReadingPronunciations* readings) {
  std::size_t before = 0;
  for (const HandData::AccentBefore& rule : hand.accents_before) {
    for (const LexiconEntry& e : entries) {
      if (e.category != rule.pattern.at(0)) continue;
      const auto p = pronunciations.find(e.lemma);
      const std::string lemma_accented = p == pronunciations.end() ? "" : p->second.accented;
      for (auto& [form, accented] : AccentsBefore(rule, e.lemma, lemma_accented, e.forms)) {
        auto& row = pronunciations[form];
        if (row.accented == accented) continue;
        row = lexsource::PronunciationRow{form, accented, RestressNotation(row.phonetic, accented)};
        ++before;
      }
    }
  }
  if (before) report.Count("forms stressed before a suffix (accent-before)", before);
  ApplyStressData(hand, entries, pronunciations, report, readings);
  MendNotations(hand, entries, pronunciations, report);
  for (const auto& [form, accented] : hand.accents) {
    auto& row = pronunciations[form];
    row = lexsource::PronunciationRow{form, accented, RestressNotation(row.phonetic, accented)};
  }
  if (!hand.accents.empty()) report.Count("forms with an accent correction", hand.accents.size());
  for (const auto& [form, sound] : hand.sounds) {
    pronunciations[form] = lexsource::PronunciationRow{form, sound.first, sound.second};
  }
  if (!hand.sounds.empty()) report.Count("forms with a pronunciation of the hand data", hand.sounds.size());
  std::size_t said = 0;
  std::set<std::string> lemmas_said;
  std::set<std::string> said_forms;
  for (const LexiconEntry& e : entries) {
    const auto it = hand.says.find(DictionaryWord(e.lemma));
    if (it == hand.says.end()) continue;
    const HandData::Say& say = it->second;
    lemmas_said.insert(it->first);
    for (const FormTag& f : e.forms) {
      std::string notation;
      if (f.form == it->first) {
        notation = say.lemma_notation;
      } else if (!say.stem.empty() && f.form.size() >= say.stem.size() &&
                 f.form.compare(0, say.stem.size(), say.stem) == 0) {
        std::string ending;
        if (!EndingNotation(std::string_view(f.form).substr(say.stem.size()), &ending)) continue;
        notation = ending.empty() ? say.stem_notation : say.stem_notation + " " + ending;
      } else {
        continue;
      }
      // Single forms of "sound" lines win.
      if (hand.sounds.count(f.form)) continue;
      auto& row = pronunciations[f.form];
      if (row.phonetic != notation) ++said;
      row = lexsource::PronunciationRow{f.form, f.form, notation};
      said_forms.insert(f.form);
    }
  }
  for (const auto& [lemma, say] : hand.says) {
    if (!lemmas_said.count(lemma))
      report.notes.push_back(say.where + ": the say line \"" + lemma + "\" finds no lemma");
  }
  if (said) report.Count("forms said by the hand data's say lines", said);
  if (readings) {
    // A single form's line wins over every reading; the others take the
    // form's mended notation with their own stress.
    for (auto it = readings->begin(); it != readings->end();) {
      const std::string& form = it->second.form;
      if (hand.accents.count(form) || hand.sounds.count(form) || said_forms.count(form)) {
        it = readings->erase(it);
        continue;
      }
      it->second.phonetic = RestressNotation(pronunciations[form].phonetic, it->second.accented);
      ++it;
    }
  }
  // The fleeting e last, over the stress of every line; whole
  // pronunciations of the hand data stay as written.
  for (const auto& [form, sound] : hand.sounds) said_forms.insert(form);
  SayFleetingEs(entries, said_forms, pronunciations, report, readings);
}

std::string EntryText(const std::string& form, const Pronunciations& pronunciations) {
  const auto it = pronunciations.find(form);
  if (it == pronunciations.end()) return "";
  return EntryText(it->second);
}

std::string EntryText(const lexsource::PronunciationRow& row) {
  // An accented form without a notation (learnt, not pronounced): the text
  // holds the written form alone and the engine's letter rules read it.
  if (row.phonetic.empty() && row.accented.empty()) return "";
  const auto written = EntityText(row.accented.empty() ? row.form : row.accented);
  const auto phonetic = EntityText(row.phonetic);
  if (!written || !phonetic || phonetic->find('#') != std::string::npos) return "";
  std::string text = *phonetic + "#" + *written;
  return text.size() <= kLongestText ? text : "";
}

std::string DictionaryWord(const std::string& lemma) {
  for (std::size_t i = 0; i < lemma.size(); ++i) {
    const char next = i + 1 < lemma.size() ? lemma[i + 1] : 0;
    if (lemma[i] == '/' || (lemma[i] == ' ' && (next == '(' || next == '{')) ||
        (lemma[i] == '\'' && next >= '0' && next <= '9')) {
      return lemma.substr(0, i);
    }
  }
  return lemma;
}

BYTE EntryClass(const std::string& lemma) {
  const std::u32string word = lexsource::DecodeUtf8(DictionaryWord(lemma));
  std::size_t letters = 0, capitals = 0;
  for (char32_t c : word) {
    if (!lexsource::IsLatinLetter(c)) continue;
    ++letters;
    if (lexsource::IsUpperLatin(c)) ++capitals;
  }
  if (letters == 0 || word.empty() || !lexsource::IsUpperLatin(word[0])) return 0;
  return letters >= 2 && capitals == letters ? 2 : 1;
}

namespace {

// What the content needs of each distinct UTF-8 form, worked out once:
// forms repeat across entries, and a million of them are looked up.
struct FormFacts {
  bool writable = false;  // has an entity text
  bool in_trie = false;   // fits the word trie
  std::string entity;     // the entity text
  std::size_t word = 0;   // its index among the trie's forms (in_trie only)
  int text = -2;          // its entry text's index; -1 none, -2 not yet known
};

struct TagHash {
  std::size_t operator()(const lexsource::Tag19& tag) const {
    std::size_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < lexsource::kTagLength; ++i) {
      h = (h ^ static_cast<unsigned char>(tag.at(i))) * 1099511628211ull;
    }
    return h;
  }
};

// The tag text without its trailing "-": the writer pads it again, and so
// short a text needs no allocation of its own.
std::string ShortTag(const lexsource::Tag19& tag) {
  std::string text = tag.text();
  while (text.size() > 1 && text.back() == '-') text.pop_back();
  return text;
}

// The (form, tag) pairs of one entry given already: an open-addressing set
// of 64-bit keys, emptied between entries without freeing.
class PairSet {
 public:
  void Reset(std::size_t expected) {
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    if (size > slots_.size()) {
      slots_.assign(size, 0);
      stamps_.assign(size, 0);
      stamp_ = 0;
    }
    mask_ = slots_.size() - 1;
    ++stamp_;
  }
  // False when the key is in the set already.
  bool Insert(std::uint64_t key) {
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    for (;; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) {
        stamps_[i] = stamp_;
        slots_[i] = key;
        return true;
      }
      if (slots_[i] == key) return false;
    }
  }

 private:
  std::vector<std::uint64_t> slots_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace

T_ZLZVSEBINA MakeContent(const Lexicon& lexicon, const Pronunciations& pronunciations,
                         CompileReport& report, const ReadingPronunciations* readings) {
  T_ZLZVSEBINA v;
  // The sentence analyser compares feature and record references with the
  // header values; this lexicon has neither, so every one is "none".
  v.vrednostiGlave.assign(LN_NAJVEC_VREDNOSTI_GLAVE, 0);
  std::size_t rows = 0;
  for (const LexiconEntry& e : lexicon.entries) rows += e.forms.size();
  v.gesla.reserve(lexicon.entries.size());
  v.paradigme.reserve(lexicon.entries.size());
  v.leme.reserve(lexicon.entries.size());

  EntityCache entity;                                     // lemmas
  std::unordered_map<std::string_view, FormFacts> facts;  // by UTF-8 form
  facts.reserve(rows / 2);
  std::unordered_map<std::string_view, std::size_t> word_index;  // entity text → trie form
  word_index.reserve(rows / 2);
  std::unordered_map<std::string, int> text_index;  // entry text → index
  text_index.reserve(rows / 2);
  // Tags by their place among the distinct tags; their short texts.
  std::unordered_map<lexsource::Tag19, std::size_t, TagHash> tag_ids;
  std::vector<std::string> tag_texts;
  auto TagId = [&](const lexsource::Tag19& tag) {
    auto [it, added] = tag_ids.emplace(tag, tag_texts.size());
    if (added) tag_texts.push_back(ShortTag(tag));
    return it->second;
  };

  auto Facts = [&](const std::string& form) -> FormFacts& {
    auto [it, added] = facts.try_emplace(form);
    FormFacts& f = it->second;
    if (!added) return f;
    const auto text = EntityText(form);
    if (!text) return f;
    f.writable = true;
    f.entity = *text;
    if (f.entity.empty() || !FitsWordTrie(f.entity)) return f;
    f.in_trie = true;
    // The key looks into the facts, which stay where they are.
    const auto [w, new_word] = word_index.try_emplace(f.entity, v.besede.size());
    if (new_word) v.besede.push_back({f.entity, {}});
    f.word = w->second;
    return f;
  };
  auto TextOf = [&](FormFacts& f, const std::string& form) {
    if (f.text != -2) return f.text;
    f.text = -1;
    const std::string text = EntryText(form, pronunciations);
    if (!text.empty()) {
      auto [t, added] = text_index.emplace(text, static_cast<int>(v.besedila.size()));
      if (added) v.besedila.push_back(text);
      f.text = t->second;
    }
    return f.text;
  };

  // An analysis is (word, entry, tag); entries come one at a time, so the
  // analyses already given are kept for the current entry only.
  PairSet analysed;
  std::vector<std::size_t> ids;
  for (const LexiconEntry& e : lexicon.entries) {
    const std::string* lemma = entity.Get(e.lemma);
    if (!lemma || lemma->empty() || lemma->size() > kLongestText) {
      report.problems.push_back("the lemma \"" + e.lemma + "\" cannot be written");
      continue;
    }
    const int index = static_cast<int>(v.gesla.size());
    analysed.Reset(e.forms.size());
    T_ZLZGESLO g;
    g.besedilo = *lemma;
    g.razred = EntryClass(e.lemma);
    g.paradigma = index;
    v.gesla.push_back(std::move(g));

    // The preferred form of each tag, whose text an abbreviation of the tag
    // takes: the phoneme program would only spell the abbreviation.
    std::map<lexsource::Tag19, const std::string*> preferred;
    if (std::any_of(e.forms.begin(), e.forms.end(),
                    [](const FormTag& f) { return IsAbbreviation(f.form); })) {
      for (const FormTag& f : e.forms) preferred.emplace(f.tag, &f.form);
    }

    T_ZLZPARADIGMA p;
    p.vrsta = LN_PARADIGMA_TABELA;
    p.lema = DictionaryWord(*lemma);
    std::string_view previous = p.lema;
    bool first = true;
    for (const FormTag& f : e.forms) {
      FormFacts& facts_of = Facts(f.form);
      if (!facts_of.writable || facts_of.entity.empty()) {
        report.Count("forms with a character the library cannot write (left out)");
        continue;
      }
      const std::string& form = facts_of.entity;
      const std::size_t tag_id = TagId(f.tag);
      const std::string& tag = tag_texts[tag_id];
      // Neighbours of one form share a group; the table's order stays.
      if (!first && form == previous && p.oblike.back().oznake.size() < 255) {
        p.oblike.back().oznake.push_back(tag);
      } else {
        std::size_t keep = 0;
        while (keep < previous.size() && keep < form.size() && keep < 255 &&
               previous[keep] == form[keep]) {
          ++keep;
        }
        p.oblike.push_back({static_cast<BYTE>(keep), form.substr(keep), {tag}});
        previous = form;
        first = false;
      }
      if (!facts_of.in_trie) {
        report.Count("forms outside the word trie's alphabet (kept in paradigms only)");
        continue;
      }
      int text = -1;
      // This entry's own stress of a form other entries stress otherwise
      // (an abbreviation keeps its preferred form's text).
      std::string own;
      if (readings && !IsAbbreviation(f.form)) {
        if (const auto r = readings->find(ReadingKey(e.lemma, e.category, f.form));
            r != readings->end())
          own = EntryText(r->second);
      }
      if (!own.empty()) {
        auto [t, added] = text_index.emplace(own, static_cast<int>(v.besedila.size()));
        if (added) v.besedila.push_back(own);
        text = t->second;
      } else if (!IsAbbreviation(f.form)) {
        text = TextOf(facts_of, f.form);
      } else {
        const std::string& spoken = *preferred.at(f.tag);
        if (!IsAbbreviation(spoken)) text = TextOf(Facts(spoken), spoken);
      }
      if (analysed.Insert(static_cast<std::uint64_t>(facts_of.word) << 20 | tag_id)) {
        v.besede[facts_of.word].analize.push_back({index, tag, text, {}});
        if (text < 0) report.Count("analyses without an entry text");
      }
    }
    v.paradigme.push_back(std::move(p));
    v.leme.push_back({e.category, v.paradigme.back().lema, index});
  }
  report.Count("forms in the word trie", v.besede.size());
  report.Count("texts", v.besedila.size());
  return v;
}

void WriteContractionRows(std::ostream& out, const std::vector<lexsource::ContractionRow>& rows,
                          const Pronunciations& pronunciations) {
  auto quoted = [](const std::string& utf8) {
    const auto text = EntityText(utf8);
    std::string q = "\"";
    for (char c : text ? *text : std::string()) {
      if (c == '"' || c == '\\') q.push_back('\\');
      q.push_back(c);
    }
    return q + "\"";
  };
  for (const lexsource::ContractionRow& r : rows) {
    const std::u32string form = lexsource::DecodeUtf8(r.form);
    // The preposition ends where the form leaves its first part ("skoz|enj"),
    // "v" joining with "a" ("va|nj").
    std::size_t boundary = 0;
    if (r.parts.size() > 1) {
      const std::u32string first = lexsource::DecodeUtf8(r.parts[0].word);
      while (boundary < form.size() && boundary < first.size() &&
             form[boundary] == first[boundary]) {
        ++boundary;
      }
      if (first == U"v" && form.size() > 2 && form[1] == U'a') boundary = 2;
    }
    std::string phonetic, written = r.form;
    if (const auto it = pronunciations.find(r.form); it != pronunciations.end()) {
      phonetic = it->second.phonetic;
      if (!it->second.accented.empty()) written = it->second.accented;
    }
    std::u32string marked = lexsource::DecodeUtf8(written);
    if (boundary > 0 && boundary < marked.size()) marked.insert(boundary, 1, U'|');
    out << "{0, " << quoted(r.form) << ", " << quoted(r.form) << ", \"" << r.tag.text() << "\", "
        << quoted(phonetic + "#" + lexsource::EncodeUtf8(marked)) << ", 0, {";
    for (std::size_t i = 0; i < r.parts.size() && i < 2; ++i)
      out << (i ? ", " : "") << quoted(r.parts[i].word);
    out << "}, {";
    for (std::size_t i = 0; i < r.parts.size() && i < 2; ++i) {
      out << (i ? ", " : "") << "\"" << r.parts[i].tag.text() << "\"";
    }
    out << "}},\n";
  }
}

}  // namespace lexcompile
