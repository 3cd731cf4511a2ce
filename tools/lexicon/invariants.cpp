/*
 * Checks the tags of a compiled lexicon against positional rules and checks that certain forms,
 * tags and contraction parts are present; each check returns readable messages, and an empty
 * result means it passed. TagRuleBroken picks a per-category helper by the tag's first letter.
 * Each helper returns the name of the first rule the tag breaks, or "" when it breaks none.
 * CheckTags runs this over every form of every entry. CheckExactTags and CheckContractionParts
 * first collect the forms they ask about, use PairsOf to scan the lexicon once into a set of
 * (form, tag) pairs, and then look up each wanted pair.
 */
#include "tools/lexicon/invariants.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>

namespace lexcompile {
namespace {

using lexsource::Tag19;

// True when every listed position holds '-'. Tag19::at is given each position as it stands.
bool Dashes(const Tag19& t, std::initializer_list<std::size_t> positions) {
  for (std::size_t p : positions) {
    if (t.at(p) != '-') return false;
  }
  return true;
}

// Inclusive at both ends: (t, 9, 17) checks nine positions.
bool DashesFrom(const Tag19& t, std::size_t from, std::size_t to) {
  for (std::size_t p = from; p <= to; ++p) {
    if (t.at(p) != '-') return false;
  }
  return true;
}

// A zero char never counts as one of the letters, so an unset position fails any In test.
bool In(char c, const char* letters) {
  return c != 0 && std::string_view(letters).find(c) != std::string_view::npos;
}

std::string Noun(const Tag19& t) {
  const bool m_sg_acc = t.at(2) == 'm' && t.at(3) == 'e' && t.at(4) == 't';
  // Position 4 (case) may be '-', but gender and number must be set.
  if (!In(t.at(2), "mzs") || !In(t.at(3), "edm") || !In(t.at(4), "irdtmo-")) {
    return "S: gender, number and case";
  }
  // Position 8 repeats the number at position 3, e.g. "Sosdi---d" has d at both.
  if (t.at(8) != t.at(3)) return "S8 equals S3";
  // Position 7 may be set only when the tag is m, e, t at positions 2 to 4.
  if (t.at(7) != '-' && !m_sg_acc) return "S7 only on the masculine singular accusative";
  if (!Dashes(t, {5, 6}) || !DashesFrom(t, 9, 17)) return "S: 5, 6 and 9 to 17 empty";
  return "";
}

std::string Adjective(const Tag19& t) {
  const bool m_sg = t.at(3) == 'm' && t.at(4) == 'e';
  if (!In(t.at(1), "kvsd") || !In(t.at(2), "ops") || !In(t.at(3), "mzs") || !In(t.at(4), "edm") ||
      !In(t.at(5), "irdtmo")) {
    return "P: kind, degree, gender, number and case";
  }
  // Position 6 may be set on the masculine singular nominative (5 = i). It may also be set on the
  // accusative (5 = t) when position 8 is 'n'. Any other set value is reported.
  if (t.at(6) != '-' && !(m_sg && (t.at(5) == 'i' || (t.at(5) == 't' && t.at(8) == 'n')))) {
    return "P6 only on the masculine singular nominative and the accusative like it";
  }
  if (t.at(8) != '-' && !(m_sg && t.at(5) == 't'))
    return "P8 only on the masculine singular accusative";
  if (!Dashes(t, {7}) || !DashesFrom(t, 9, 17)) return "P: 7 and 9 to 17 empty";
  return "";
}

std::string Verb(const Tag19& t) {
  const char form = t.at(2);
  if (!In(t.at(1), "pv")) return "G1 type";
  if (!In(form, "pvgdnm")) return "G2 form";
  // p, v and g are finite forms; d, n and m get the non-finite checks.
  const bool finite = In(form, "pvg");
  if (finite && !Dashes(t, {6, 7})) return "G6 and G7 empty on finite forms";
  if (finite && !In(t.at(8), "nd")) return "G8 n or d on finite forms";
  if (!finite && !DashesFrom(t, 8, 13))
    return "G8 to G13 empty on participles and non-finite forms";
  // Applies to every form, finite or not.
  if (t.at(10) == 'p') return "G10 never p";
  if (!In(t.at(14), "dnv")) return "G14 aspect";
  return "";
}

std::string Pronoun(const Tag19& t) {
  if (!In(t.at(10), "sp")) return "Z10 s or p (r only on contracted forms)";
  // Tags with o at position 1 count as personal, and so do p tags with s at position 10.
  const bool personal = t.at(1) == 'o' || (t.at(1) == 'p' && t.at(10) == 's');
  if (personal && t.at(8) == 'n' && t.at(17) != 'e') return "Z17 e on full personal forms";
  if (t.at(8) == 'k' && t.at(17) != '-') return "Z17 empty on clitics";
  // This catches a set position 17 on a non-personal tag, or on a personal one that is not full (8
  // not n).
  if (t.at(17) != '-' && !(personal && t.at(8) == 'n')) return "Z17 only on full personal forms";
  return "";
}

// Numeral rules: shared position checks first, then the agreement a cardinal ('g') asks of its
// noun, taken from the value after the lemma's last apostrophe.
std::string Numeral(const std::string& lemma, const Tag19& t) {
  if (t.at(5) != 'b') return "K5 b";
  const char kind = t.at(1);
  if (!In(kind, "gvmd")) return "K1 kind";
  const bool m_sg = t.at(2) == 'm' && t.at(3) == 'e';
  // Position 6 is never allowed on cardinals. On other kinds it follows the adjective rule, with 4
  // as the case and 9 as the accusative mark.
  if (t.at(6) != '-' &&
      (kind == 'g' || !(m_sg && (t.at(4) == 'i' || (t.at(4) == 't' && t.at(9) == 'n'))))) {
    return "K6 only on the masculine singular nominative of ordinals and the like";
  }
  if (t.at(9) != '-' && !(m_sg && t.at(4) == 't'))
    return "K9 only on the masculine singular accusative";
  if (!Dashes(t, {7, 8}) || !DashesFrom(t, 12, 17)) return "K: 7, 8 and 12 to 17 empty";
  if (kind != 'g') return Dashes(t, {10, 11}) ? "" : "K10 and K11 only on cardinals";
  // The cardinal rule: what a cardinal of this value asks of its noun.
  const std::size_t q = lemma.rfind('\'');
  if (q == std::string::npos) return "a cardinal without a value";
  const std::string value = lemma.substr(q + 1);
  const bool nominative = t.at(4) == 'i' || t.at(4) == 't';
  const char number = t.at(3);
  const std::string agreement{t.at(10), t.at(11)};
  // The value is compared as text, so only the exact strings "1", "2", "3" and "4" take their own
  // branches; every other value follows the five-and-up rule.
  if (value == "1") {
    return In(number, "edm") && agreement == "--" ? "" : "cardinal 1 keeps its own number";
  }
  if (nominative) {
    // For "pet'5" in the nominative the number must be e and positions 10 and 11 "mr". For "dva'2"
    // the number must be d with "--".
    const char wanted = value == "2" ? 'd' : (value == "3" || value == "4") ? 'm' : 'e';
    const std::string government = wanted == 'e' ? "mr" : "--";
    return number == wanted && agreement == government ? "" : "cardinal nominative and accusative";
  }
  // In oblique cases the number is '-', position 10 holds d for value 2 and m otherwise, and
  // position 11 repeats the case. For "dva'2" in the genitive that gives '-', 'd', 'r'.
  const char noun = value == "2" ? 'd' : 'm';
  return number == '-' && t.at(10) == noun && t.at(11) == t.at(4) ? "" : "cardinal oblique cases";
}

std::string Preposition(const std::string& lemma, const Tag19& t) {
  if (t.at(1) != 'p' || t.at(2) != 'e' || !In(t.at(3), "rdtmo")) return "D: Dpe and a case";
  // rfind(…, 0) == 0 is a prefix test: only lemmas starting with "z (" or "k (" may carry a letter
  // at position 5.
  if (t.at(5) != '-' &&
      !(In(t.at(5), "szkh") && (lemma.rfind("z (", 0) == 0 || lemma.rfind("k (", 0) == 0))) {
    return "D5 only on s/z and k/h";
  }
  if (t.at(4) != '-' || !DashesFrom(t, 6, 17)) return "D: 4 and 6 to 17 empty";
  return "";
}

// The (form, tag) pairs of the lexicon whose form is one of `forms`: the
// checks ask about a few dozen forms, not about every row.
std::set<std::pair<std::string, Tag19>> PairsOf(const Lexicon& lexicon,
                                                const std::unordered_set<std::string_view>& forms) {
  // The string_views in `forms` must outlive the call. Looking one up with a std::string compares
  // by content.
  std::set<std::pair<std::string, Tag19>> pairs;
  for (const LexiconEntry& e : lexicon.entries) {
    for (const FormTag& f : e.forms) {
      if (forms.count(f.form)) pairs.emplace(f.form, f.tag);
    }
  }
  return pairs;
}

}  // namespace

// Returns "" when the tag keeps every rule of its category. V, L and M tags get only the category
// and position 18 checks.
std::string TagRuleBroken(const std::string& lemma, const Tag19& t) {
  if (!In(t.category(), "SGPRZDVLMK")) return "category";
  if (t.at(18) != '-') return "no mark at 18 in lexicon data";
  switch (t.category()) {
    case 'S':
      return Noun(t);
    case 'P':
      return Adjective(t);
    case 'G':
      return Verb(t);
    case 'Z':
      return Pronoun(t);
    case 'K':
      return Numeral(lemma, t);
    case 'D':
      return Preposition(lemma, t);
    case 'R':
      if (!In(t.at(1), "nsakr") || !In(t.at(2), "ops") || !DashesFrom(t, 3, 17))
        return "R: kind and degree only";
      return "";
    default:
      return "";
  }
}

// Lists at most `shown` examples per broken rule, in lexicon order. After them comes one total
// line per rule broken more than `shown` times, in rule-name order. With shown = 3 and five breaks
// of one rule, that gives three example lines and then "5 forms in all".
std::vector<std::string> CheckTags(const Lexicon& lexicon, std::size_t shown) {
  std::vector<std::string> out;
  std::map<std::string, std::size_t> broken;
  for (const LexiconEntry& e : lexicon.entries) {
    for (const FormTag& f : e.forms) {
      const std::string rule = TagRuleBroken(e.lemma, f.tag);
      if (rule.empty()) continue;
      // The post-increment compares the count before this form, so examples 0 to shown-1 are
      // printed.
      if (broken[rule]++ < shown)
        out.push_back(rule + ": " + f.form + " " + e.lemma + " " + f.tag.text());
    }
  }
  for (const auto& [rule, n] : broken) {
    if (n > shown) out.push_back(rule + ": " + std::to_string(n) + " forms in all");
  }
  return out;
}

std::vector<std::string> CheckExactTags(const Lexicon& lexicon) {
  static const std::pair<const char*, const char*> kForms[] = {
      {"kot", "Somei---e"},
      {"kot", "Somet--ne"},
      {"leta", "Sosmi---m"},
      {"leta", "Sosmt---m"},
      {"leti", "Sosdi---d"},
      {"leti", "Sosdt---d"},
      {"let", "Sosdr---d"},
      {"stran", "Sozet---e"},
      {"stran", "Sozei---e"},
      {"pred", "Dpet"},
      {"za", "Dpet"},
      {"od", "Dper"},
      {"mene", "Zop-et--n-s------e-"},
      {"ena", "Kgzeib"},
      {"januarja", "Somdi---d"},
      {"januarja", "Somdt---d"},
      {"februarja", "Somdi---d"},
      {"februarja", "Somdt---d"},
      {"marca", "Somdi---d"},
      {"marca", "Somdt---d"},
      {"aprila", "Somdi---d"},
      {"aprila", "Somdt---d"},
      {"maja", "Somdi---d"},
      {"maja", "Somdt---d"},
      {"junija", "Somdi---d"},
      {"junija", "Somdt---d"},
      {"julija", "Somdi---d"},
      {"julija", "Somdt---d"},
      {"avgusta", "Somdi---d"},
      {"avgusta", "Somdt---d"},
      {"septembra", "Somdi---d"},
      {"septembra", "Somdt---d"},
      {"oktobra", "Somdi---d"},
      {"oktobra", "Somdt---d"},
      {"novembra", "Somdi---d"},
      {"novembra", "Somdt---d"},
      {"decembra", "Somdi---d"},
      {"decembra", "Somdt---d"},
  };
  // The tagger rewrites readings into these; they must be tags of the lexicon.
  static const char* const kTags[] = {
      "Someo---e", "Sommd---m", "Sommr---m", "Somdr---d", "Somdd---d", "Somdo---d", "Sozdd---d",
      "Sozdo---d", "Sozeo---e", "Sozmo---m", "Sozmr---m", "Sozdr---d", "Somei---e"};
  std::unordered_set<std::string_view> forms;
  for (const auto& [form, tag] : kForms) forms.insert(form);
  // Builds one pair set for all the listed forms, so the lexicon is scanned once rather than once
  // per form.
  const auto pairs = PairsOf(lexicon, forms);
  std::set<Tag19> wanted, tags;
  // The tags are collected from every form, since a wanted tag only has to occur somewhere in the
  // lexicon.
  for (const char* tag : kTags) wanted.insert(Tag19::FromText(tag));
  for (const LexiconEntry& e : lexicon.entries) {
    for (const FormTag& f : e.forms) {
      if (wanted.count(f.tag)) tags.insert(f.tag);
    }
  }
  std::vector<std::string> out;
  for (const auto& [form, tag] : kForms) {
    // The pair must match exactly; the same form with a near tag does not count.
    if (!pairs.count({form, Tag19::FromText(tag)})) {
      out.push_back(std::string("no form \"") + form + "\" with the exact tag " + tag);
    }
  }
  for (const char* tag : kTags) {
    if (!tags.count(Tag19::FromText(tag))) out.push_back(std::string("no tag ") + tag);
  }
  return out;
}

// Checks only entries that have an abbreviated form. For each tag, the first form seen is its
// preferred form, and that one must not be an abbreviation.
std::vector<std::string> CheckAbbreviations(const Lexicon& lexicon) {
  std::vector<std::string> out;
  for (const LexiconEntry& e : lexicon.entries) {
    if (std::none_of(e.forms.begin(), e.forms.end(),
                     [](const FormTag& f) { return IsAbbreviation(f.form); })) {
      continue;
    }
    std::set<Tag19> tags;
    for (const FormTag& f : e.forms) {
      // insert(...).second is true only the first time a tag appears in the entry, so later forms
      // of the same tag are never reported.
      if (tags.insert(f.tag).second && IsAbbreviation(f.form)) {
        out.push_back("the abbreviation \"" + f.form + "\" is the preferred form of " + e.lemma +
                      "+" + f.tag.text() + " (write the full form first)");
      }
    }
  }
  return out;
}

std::vector<std::string> CheckContractionParts(const Lexicon& lexicon,
                                               const std::vector<lexsource::ContractionRow>& rows) {
  // All part words are gathered first so that PairsOf scans the lexicon once for every row.
  std::unordered_set<std::string_view> forms;
  for (const lexsource::ContractionRow& r : rows) {
    for (const lexsource::ContractionPart& p : r.parts) forms.insert(p.word);
  }
  const auto pairs = PairsOf(lexicon, forms);
  std::vector<std::string> out;
  for (const lexsource::ContractionRow& r : rows) {
    // A row with no parts is reported but still passes through the loop below, which adds nothing
    // for it.
    if (r.parts.empty())
      out.push_back("contraction " + r.form + " " + r.tag.text() + " has no parts");
    for (const lexsource::ContractionPart& p : r.parts) {
      if (!pairs.count({p.word, p.tag})) {
        out.push_back("contraction " + r.form + " " + r.tag.text() + ": no form \"" + p.word +
                      "\" with the exact tag " + p.tag.text());
      }
    }
  }
  return out;
}

}  // namespace lexcompile
