#include "tools/lexicon/stress_data.h"

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::DecodeUtf8;
using lexsource::EncodeUtf8;

constexpr std::string_view kCategories = "SGPRZDVLMK";

bool IsAccentLetter(char32_t c) {
  switch (c) {
    case U'á': case U'à': case U'é': case U'è': case U'ê': case U'í': case U'ì':
    case U'ó': case U'ò': case U'ô': case U'ú': case U'ù': case U'ŕ':
    case U'Á': case U'À': case U'É': case U'È': case U'Ê': case U'Í': case U'Ì':
    case U'Ó': case U'Ò': case U'Ô': case U'Ú': case U'Ù': case U'Ŕ':
      return true;
    default:
      return false;
  }
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x154) return c + (c == 0x154 ? 1 : 0x20);
  return c;
}

bool IsUpper(char32_t c) { return Lower(c) != c; }

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || c == 0x155) return c - (c == 0x155 ? 1 : 0x20);
  return c;
}

char32_t PlainLower(char32_t c) {
  return Lower(DecodeUtf8(WithoutAccents(EncodeUtf8(std::u32string(1, c))))[0]);
}

// The accent of `mark`'s kind on `letter` (a plain vowel or r, either case):
// the lemma's own accent where the letter is the same, else the acute; a
// short (grave) accent only on a form's last nucleus, a long one elsewhere.
char32_t Place(char32_t letter, char32_t mark, bool last) {
  const char32_t l = Lower(letter);
  char32_t m = mark ? Lower(mark) : 0;
  if (m && PlainLower(m) != l) m = 0;
  if (m && !last) {
    if (m == U'à') m = U'á';
    if (m == U'è') m = U'é';
    if (m == U'ò') m = U'ô';
    if (m == U'ì') m = U'í';
    if (m == U'ù') m = U'ú';
  }
  if (!m) {
    switch (l) {
      case U'a': m = U'á'; break;
      case U'e': m = U'é'; break;
      case U'i': m = U'í'; break;
      case U'o': m = U'ó'; break;
      case U'u': m = U'ú'; break;
      case U'r': m = U'ŕ'; break;
      default: return letter;
    }
  }
  return IsUpper(letter) ? Upper(m) : m;
}

std::u32string LowerText(std::u32string_view w) {
  std::u32string s(w);
  for (char32_t& c : s) c = Lower(c);
  return s;
}

}  // namespace

bool AccentedNucleus(std::u32string_view accented, std::size_t* k, char32_t* mark) {
  const std::u32string plain = DecodeUtf8(WithoutAccents(EncodeUtf8(std::u32string(accented))));
  if (plain.size() != accented.size()) return false;
  const std::vector<std::size_t> n = Nuclei(plain);
  int found = 0;
  for (std::size_t i = 0; i < accented.size(); ++i) {
    if (!IsAccentLetter(accented[i])) continue;
    ++found;
    bool nucleus = false;
    for (std::size_t j = 0; j < n.size(); ++j) {
      if (n[j] == i) {
        nucleus = true;
        *k = j;
      }
    }
    // A stressed syllabic r the plain word's rule does not see ("ŕž").
    if (!nucleus) return false;
    *mark = accented[i];
  }
  return found == 1;
}

std::string ParseStressLine(const std::vector<std::string>& t, bool suffix, StressLine* out) {
  if (t.size() < 2 || t.size() > 4) return "expected: accented word, categories, pattern";
  out->accented = t[1];
  out->suffix = suffix;
  std::size_t k = 0;
  char32_t mark = 0;
  if (!AccentedNucleus(DecodeUtf8(t[1]), &k, &mark))
    return "\"" + t[1] + "\" has not exactly one accent on a vowel or syllabic r";
  if (t.size() >= 3 && t[2] != "-") {
    for (char c : t[2]) {
      if (kCategories.find(c) == std::string_view::npos) return "unknown category \"" + t[2] + "\"";
    }
    out->categories = t[2];
  }
  if (suffix && out->categories.empty()) return "a stress-suffix line names its categories";
  if (t.size() == 4 && !suffix && out->categories == "G" && t[3] != "stem" && t[3] != "end" &&
      t[3] != "ovati") {
    // A first person present in place of a pattern.
    std::size_t pk = 0;
    char32_t pm = 0;
    if (!AccentedNucleus(DecodeUtf8(t[3]), &pk, &pm))
      return "\"" + t[3] + "\" has not exactly one accent on a vowel or syllabic r";
    out->present = t[3];
  } else if (t.size() == 4) {
    if (t[3] == "stem") {
      out->pattern = StressPattern::kStem;
    } else if (t[3] == "end") {
      out->pattern = StressPattern::kEnd;
    } else if (t[3] == "ovati") {
      out->pattern = StressPattern::kOvati;
    } else {
      return "unknown pattern \"" + t[3] + "\" (stem, end, ovati)";
    }
  }
  return "";
}

namespace {

// A verb in -iti whose root has no vowel of its own after a prefix
// ("razbiti", "odkriti", "umiti"): its i is the root's, and the
// l-participle does not move its stress onto the prefix.
bool PrefixedShortRoot(const std::u32string& lemma) {
  static constexpr std::u32string_view kRoots[] = {U"b", U"p",  U"l", U"v",
                                                   U"š", U"kr", U"m", U"gn"};
  const std::u32string stem = lemma.substr(0, lemma.size() - 3);
  for (const std::string_view p : kVerbPrefixes) {
    const std::u32string prefix = DecodeUtf8(std::string(p));
    if (!stem.starts_with(prefix)) continue;
    for (const std::u32string_view r : kRoots) {
      if (std::u32string_view(stem).substr(prefix.size()) == r) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StressForms(std::u32string_view plain_lemma,
                                                            std::size_t k, char32_t mark,
                                                            StressPattern pattern, char category,
                                                            const std::vector<FormTag>& forms) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::u32string lemma = LowerText(plain_lemma);
  const std::vector<std::size_t> ln = Nuclei(lemma);
  if (k >= ln.size()) return out;
  // The lemma's stem: without a final vowel (the infinitive's "-ti" keeps
  // its t in the stem: "nes|ti" has one nucleus before the ending).
  std::size_t stem_nuclei = ln.size();
  if (!lemma.empty() && ln.back() == lemma.size() - 1) --stem_nuclei;
  // The "o" or "e" of a lemma in -ovati or -evati.
  std::size_t ova = std::u32string::npos;
  if (pattern == StressPattern::kOvati && lemma.size() > 5 &&
      (lemma.ends_with(U"ovati") || lemma.ends_with(U"evati")))
    ova = lemma.size() - 5;
  // A verb stressed on the i of -iti: the masculine l-participle one
  // nucleus back ("narédil", "govóril"; "naredíla" keeps the lemma's).
  const bool retracts = category == 'G' && ln.size() >= 3 && k + 2 == ln.size() &&
                        lemma.ends_with(U"iti") && !PrefixedShortRoot(lemma);
  for (const FormTag& f : forms) {
    if ((category == 'P' || category == 'R') && f.tag.at(2) != 'o' && f.tag.at(2) != '-') continue;
    if (f.form.find(' ') != std::string::npos) continue;
    std::u32string w = DecodeUtf8(f.form);
    if (WithoutAccents(f.form) != f.form) continue;
    const std::vector<std::size_t> n = Nuclei(w);
    if (n.empty()) continue;
    std::size_t target = k < n.size() ? k : n.size() - 1;
    const std::u32string lw = LowerText(w);
    if (lw == lemma) {
      target = k;
    } else if (retracts && f.tag.at(2) == 'd' && f.tag.at(3) == 'r' && f.tag.at(5) == 'e' &&
               f.tag.at(6) == 'm' && n.size() + 1 == ln.size() && lw.ends_with(U"l")) {
      target = k - 1;
    } else if (pattern == StressPattern::kEnd && n.size() > stem_nuclei &&
               !(category == 'G' && f.tag.at(2) == 'd')) {
      // The l-participle keeps the stem's stress ("nésel", "nêsla",
      // "rékla"), the other longer forms take the ending's.
      target = stem_nuclei;
    } else if (pattern == StressPattern::kOvati && ova != std::u32string::npos &&
               lw.compare(0, ova, lemma, 0, ova) == 0 && lw.size() > ova && lw[ova] == U'u') {
      // "oblikújem", "oblikúj": the u that stands for the lemma's "ova".
      for (std::size_t j = 0; j < n.size(); ++j) {
        if (n[j] == ova) target = j;
      }
    }
    const std::size_t at = n[target];
    w[at] = Place(w[at], mark, target + 1 == n.size());
    out.emplace_back(f.form, EncodeUtf8(w));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ComparativeForms(char category,
                                                                 const std::vector<FormTag>& forms) {
  std::vector<std::pair<std::string, std::string>> out;
  if (category != 'P' && category != 'R') return out;
  for (const FormTag& f : forms) {
    if (f.tag.at(2) != 'p' && f.tag.at(2) != 's') continue;
    if (f.form.find(' ') != std::string::npos || WithoutAccents(f.form) != f.form) continue;
    std::u32string w = DecodeUtf8(f.form);
    const std::u32string lw = LowerText(w);
    const std::vector<std::size_t> n = Nuclei(w);
    if (n.size() < 2) continue;
    std::size_t at = std::u32string::npos;
    if (const std::size_t ejs = lw.rfind(U"ejš"); ejs != std::u32string::npos) {
      at = ejs;
    } else if (category == 'R' && lw.ends_with(U"eje")) {
      at = lw.size() - 3;
    } else {
      const std::size_t sj = lw.find_last_of(U"šj");
      if (sj == std::u32string::npos) continue;
      for (std::size_t j = 0; j < n.size(); ++j) {
        if (n[j] < sj) at = n[j];
      }
    }
    std::size_t target = n.size();
    for (std::size_t j = 0; j < n.size(); ++j) {
      if (n[j] == at) target = j;
    }
    if (target == n.size()) continue;
    w[at] = Place(w[at], 0, target + 1 == n.size());
    out.emplace_back(f.form, EncodeUtf8(w));
  }
  return out;
}

bool IsPresentForm(const FormTag& f) {
  return f.tag.category() == 'G' &&
         (f.tag.at(2) == 'v' || (f.tag.at(2) == 'p' && f.tag.at(3) == 's'));
}

}  // namespace lexcompile
