/*
 * Generates whole inflection paradigms from small rule records: nouns, adjectival nouns,
 * adjectives, verbs and numerals each become a list of (form, tag) pairs. Forms are a stem plus a
 * table ending, with soft stems turning an ending's leading "o" into "e"; tags are either Tag19
 * values set position by position or parsed from text prefixes. Each generator checks its rule
 * first and throws RuleError on missing or ill-formed parts, so a bad rule yields no list. Tables
 * and tags share one letter order: cases "irdtmo", numbers "edm", genders "mzs".
 */
#include "tools/lexicon/paradigm_rules.h"

#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

// Case letters in table column order: nominative, genitive, dative, accusative, locative,
// instrumental; column c of every ending table matches kCases[c].
constexpr char kCases[] = "irdtmo";
constexpr char kNumbers[] = "edm";
constexpr char kGenders[] = "mzs";

// Maps a number letter to a table row: e (singular) to 0, d (dual) to 1 and any other letter to 2.
int NumberIndex(char n) { return n == 'e' ? 0 : n == 'd' ? 1 : 2; }

// Stems ending in c, č, j, š or ž take "e" where others take "o".
bool Soft(const std::string& stem) {
  // Decodes to code points so that the last letter is a whole character; č, š and ž take more than
  // one byte in UTF-8.
  const std::u32string s = lexsource::DecodeUtf8(stem);
  if (s.empty()) return false;
  const char32_t c = s.back();
  return c == U'c' || c == U'j' || c == U'č' || c == U'š' || c == U'ž';
}

std::string Soften(std::string ending, bool soft) {
  // Only the ending's first letter changes: "om" after the soft stem "stric" becomes "em", giving
  // "stricem".
  if (soft && !ending.empty() && ending[0] == 'o') ending[0] = 'e';
  return ending;
}

// Endings of the three noun declensions by number and case; "@" is the
// genitive plural and dual of feminine and neuter nouns, "=" the nominative.
const char* const kMasculine[3][6] = {{"=", "a", "u", "=", "u", "om"},
                                      {"a", "ov", "oma", "a", "ih", "oma"},
                                      {"i", "ov", "om", "e", "ih", "i"}};
const char* const kFeminine[3][6] = {{"=", "e", "i", "o", "i", "o"},
                                     {"i", "@", "ama", "i", "ah", "ama"},
                                     {"e", "@", "am", "e", "ah", "ami"}};
const char* const kNeuter[3][6] = {{"=", "a", "u", "=", "u", "om"},
                                   {"i", "@", "oma", "i", "ih", "oma"},
                                   {"a", "@", "om", "a", "ih", "i"}};

// The definite adjectival declension after the stem: gender, number, case.
const char* const kAdjectival[3][3][6] = {
    {{"i", "ega", "emu", "i", "em", "im"},
     {"a", "ih", "ima", "a", "ih", "ima"},
     {"i", "ih", "im", "e", "ih", "imi"}},
    {{"a", "e", "i", "o", "i", "o"},
     {"i", "ih", "ima", "i", "ih", "ima"},
     {"e", "ih", "im", "e", "ih", "imi"}},
    {{"o", "ega", "emu", "o", "em", "im"},
     {"i", "ih", "ima", "i", "ih", "ima"},
     {"a", "ih", "im", "a", "ih", "imi"}},
};

// One form of the definite adjectival declension; gender, number and case are table indices 0–2,
// 0–2 and 0–5.
std::string AdjectivalForm(const std::string& stem, int gender, int number, int kase) {
  std::string ending = kAdjectival[gender][number][kase];
  // Neuter "-o" is "-e" after a soft stem ("tuje"), as in the nouns.
  if (gender == 2 && ending == "o") ending = Soften(ending, Soft(stem));
  return stem + ending;
}

Tag19 Tag(std::string_view start) { return Tag19::FromText(start); }

void CheckNumbers(const std::string& numbers) {
  // An empty list or any letter outside e, d and m is rejected; repeated letters pass and produce
  // the same forms again.
  if (numbers.empty() || numbers.find_first_not_of(kNumbers) != std::string::npos) {
    throw RuleError("numbers must be letters of \"edm\": \"" + numbers + "\"");
  }
}

void CheckGender(char g) {
  if (g != 'm' && g != 'z' && g != 's') {
    throw RuleError(std::string("gender must be m, z or s: \"") + g + "\"");
  }
}

}  // namespace

std::vector<FormTag> NounForms(const NounRule& r) {
  CheckGender(r.gender);
  CheckNumbers(r.numbers);
  // An indeclinable noun may lack a stem, since every form it gets is the nominative.
  if (r.nominative.empty() || (r.stem.empty() && !r.indeclinable)) {
    throw RuleError("a noun needs its nominative and its stem");
  }
  const auto& table = r.gender == 'm' ? kMasculine : r.gender == 'z' ? kFeminine : kNeuter;
  // "-om" becomes "-em" after a soft consonant ("stricem"); the feminine
  // "-o" never does ("ulico").
  const bool soft = r.gender != 'z' && Soft(r.stem);
  std::vector<FormTag> out;
  for (char n : r.numbers) {
    for (int c = 0; c < 6; ++c) {
      const std::string ending = table[NumberIndex(n)][c];
      std::string form;
      // "=" and every indeclinable form take the nominative unchanged.
      if (r.indeclinable || ending == "=") {
        form = r.nominative;
      } else if (ending == "@") {
        // The genitive dual and plural take the rule's own form when given, otherwise the bare
        // stem: stem "ulic" gives "ulic".
        form = r.genitive_plural.empty() ? r.stem : r.genitive_plural;
      } else {
        form = r.stem + Soften(ending, soft);
      }
      Tag19 tag(static_cast<char>('S'));
      tag.set(1, r.kind);
      tag.set(2, r.gender);
      tag.set(3, n);
      tag.set(4, kCases[c]);
      // Position 8 repeats the number already set at position 3.
      tag.set(8, n);
      // Only the masculine accusative singular is marked for animacy, at position 7; an animate
      // declinable noun takes stem + "a" ("strica") instead of the nominative.
      if (r.gender == 'm' && n == 'e' && kCases[c] == 't') {
        tag.set(7, r.animate ? 'd' : 'n');
        if (r.animate && !r.indeclinable) form = r.stem + "a";
      }
      out.push_back({form, tag});
    }
  }
  return out;
}

std::vector<FormTag> AdjectivalNounForms(const AdjectivalNounRule& r) {
  CheckGender(r.gender);
  CheckNumbers(r.numbers);
  if (r.stem.empty()) throw RuleError("an adjectival noun needs its stem");
  // Gender letter to adjectival table index: m 0, z 1, s 2.
  const int g = r.gender == 'm' ? 0 : r.gender == 'z' ? 1 : 2;
  std::vector<FormTag> out;
  for (char n : r.numbers) {
    for (int c = 0; c < 6; ++c) {
      std::string form = AdjectivalForm(r.stem, g, NumberIndex(n), c);
      Tag19 tag('S');
      tag.set(1, r.kind);
      tag.set(2, r.gender);
      tag.set(3, n);
      tag.set(4, kCases[c]);
      tag.set(8, n);
      if (g == 0 && n == 'e' && kCases[c] == 't') {
        tag.set(7, r.animate ? 'd' : 'n');
        // The animate masculine accusative singular takes "-ega", the genitive's ending.
        if (r.animate) form = r.stem + "ega";
      }
      out.push_back({form, tag});
    }
  }
  return out;
}

std::vector<FormTag> AdjectiveForms(const AdjectiveRule& r) {
  if (r.nominative.empty() || (r.stem.empty() && !r.indeclinable)) {
    throw RuleError("an adjective needs its nominative and its stem");
  }
  // For an indeclinable adjective every form is the nominative.
  auto form = [&](const std::string& f) { return r.indeclinable ? r.nominative : f; };
  const std::string definite = form(r.stem + "i");
  // A definite-only adjective puts its definite form where the indefinite one goes.
  const std::string indefinite = r.definite_only ? definite : r.nominative;
  std::vector<FormTag> out;
  for (int g = 0; g < 3; ++g) {
    for (int n = 0; n < 3; ++n) {
      for (int c = 0; c < 6; ++c) {
        // Tag text: P, the rule's kind, o, then the gender, number and case letters; some forms
        // append more letters.
        std::string start = std::string("P") + r.kind + 'o' + kGenders[g] + kNumbers[n] + kCases[c];
        // The masculine nominative singular has two forms, indefinite and definite, told apart by
        // a final n or d.
        if (g == 0 && n == 0 && c == 0) {
          out.push_back({indefinite, Tag(start + "n")});
          out.push_back({definite, Tag(start + "d")});
        } else if (g == 0 && n == 0 && c == 3) {
          out.push_back({indefinite, Tag(start + "n-n")});
          out.push_back({definite, Tag(start + "d-n")});
          out.push_back({form(r.stem + "ega"), Tag(start + "--d")});
        } else {
          out.push_back({form(AdjectivalForm(r.stem, g, n, c)), Tag(start)});
        }
      }
    }
  }
  return out;
}

std::vector<FormTag> VerbForms(const VerbRule& r) {
  const std::string& inf = r.infinitive;
  // The infinitive needs at least one letter before "-ti"; base is the infinitive without it.
  if (inf.size() < 3 || inf.compare(inf.size() - 2, 2, "ti") != 0) {
    throw RuleError("the infinitive must end in \"-ti\": \"" + inf + "\"");
  }
  if (r.present.size() < 2 || r.present.back() != 'm') {
    throw RuleError("the first person present must end in \"-m\": \"" + r.present + "\"");
  }
  if (r.aspect != 'd' && r.aspect != 'n' && r.aspect != 'v') {
    throw RuleError(std::string("aspect must be d, n or v: \"") + r.aspect + "\"");
  }
  const std::string base = inf.substr(0, inf.size() - 2);
  // The present stem drops "-m": "delam" gives "dela", then "delaš", "dela", "delamo", "delajo".
  const std::string present = r.present.substr(0, r.present.size() - 1);
  const std::string aspect(1, r.aspect);
  auto tag = [&](const std::string& start) {
    Tag19 t = Tag(start);
    // Position 14 carries the aspect in every verb tag.
    t.set(14, r.aspect);
    return t;
  };
  std::vector<FormTag> out;
  out.push_back({inf, tag("Gpn")});
  // The base plus "t": "delati" gives "delat".
  out.push_back({base + "t", tag("Gpm")});
  // Person and number of the present: 1 2 3 singular, dual, plural.
  const char* const present_endings[3][3] = {
      {"m", "š", ""}, {"va", "ta", "ta"}, {"mo", "te", "jo"}};
  const char persons[] = "pdt";
  for (int n = 0; n < 3; ++n) {
    for (int p = 0; p < 3; ++p) {
      out.push_back({present + present_endings[n][p],
                     tag(std::string("Gpps") + persons[p] + kNumbers[n] + "--n")});
    }
  }
  // Imperative forms are produced only when given; dual and plural add endings to the second
  // singular, e.g. "delaj" gives "delajva" and "delajte".
  if (!r.imperative.empty()) {
    out.push_back({r.imperative, tag("Gpv-de--n")});
    const std::pair<const char*, const char*> more[] = {
        {"va", "Gpv-pd--n"}, {"ta", "Gpv-dd--n"}, {"mo", "Gpv-pm--n"}, {"te", "Gpv-dm--n"}};
    for (const auto& [ending, start] : more) out.push_back({r.imperative + ending, tag(start)});
  }
  // Rows by number, columns by gender: base "dela" gives "delal", "delala", "delalo" in the
  // singular.
  const char* const participle[3][3] = {{"l", "la", "lo"}, {"la", "li", "li"}, {"li", "le", "la"}};
  for (int n = 0; n < 3; ++n) {
    for (int g = 0; g < 3; ++g) {
      out.push_back(
          {base + participle[n][g], tag(std::string("Gpdr-") + kNumbers[n] + kGenders[g] + "t")});
    }
  }
  return out;
}

// Gives the same forms for all three genders: nominative and accusative are the nominative,
// oblique cases are stem plus an adjectival ending, or the nominative again when the stem is
// empty.
std::vector<FormTag> CardinalForms(const std::string& nominative, const std::string& stem) {
  if (nominative.empty()) throw RuleError("a cardinal needs its nominative");
  // The nominative and accusative put the counted noun into the genitive
  // plural; the other cases agree with it and leave the number open.
  const std::pair<char, const char*> oblique[] = {
      {'r', "ih"}, {'d', "im"}, {'m', "ih"}, {'o', "imi"}};
  std::vector<FormTag> out;
  // std::string(kGenders) takes the three letters without the array's terminating zero.
  for (char g : std::string(kGenders)) {
    const std::string start = std::string("Kg") + g;
    out.push_back({nominative, Tag(start + "eib----mr")});
    out.push_back({nominative, Tag(start + "etb----mr")});
    for (const auto& [c, ending] : oblique) {
      // The number position stays "-" in oblique cases; the case letter is written again at the
      // tag's end.
      out.push_back(
          {stem.empty() ? nominative : stem + ending, Tag(start + "-" + c + "b----m" + c)});
    }
  }
  return out;
}

std::vector<FormTag> SmallCardinalForms(const SmallCardinalRule& r) {
  // Only dual (d) or plural (m) is accepted, and that letter goes into every tag.
  if (r.number != 'd' && r.number != 'm') throw RuleError("a small cardinal's number is d or m");
  const std::pair<char, const std::string*> oblique[] = {
      {'r', &r.genitive}, {'d', &r.dative}, {'m', &r.locative}, {'o', &r.instrumental}};
  std::vector<FormTag> out;
  for (int g = 0; g < 3; ++g) {
    const std::string start = std::string("Kg") + kGenders[g];
    // Each gender needs its own nominative and accusative; the oblique forms are shared by all
    // genders and checked inside the loop.
    if (r.nominative[g].empty() || r.accusative[g].empty())
      throw RuleError("a small cardinal needs every form");
    out.push_back({r.nominative[g], Tag(start + r.number + "ib")});
    out.push_back({r.accusative[g], Tag(start + r.number + "tb")});
    for (const auto& [c, form] : oblique) {
      if (form->empty()) throw RuleError("a small cardinal needs every form");
      out.push_back({*form, Tag(start + "-" + c + "b----" + r.number + c)});
    }
  }
  return out;
}

namespace {

// Ordinals and multiplicatives decline as adjectives; K tags put the
// written-as letter at 5, definiteness at 6 and animacy at 9.
std::vector<FormTag> NumeralAdjective(char kind, const std::string& indefinite,
                                      const std::string& stem) {
  // The stem is required; an empty indefinite means the numeral gets only definite forms.
  if (stem.empty()) throw RuleError("a numeral adjective needs its stem");
  std::vector<FormTag> out;
  for (int g = 0; g < 3; ++g) {
    for (int n = 0; n < 3; ++n) {
      for (int c = 0; c < 6; ++c) {
        const std::string start =
            std::string("K") + kind + kGenders[g] + kNumbers[n] + kCases[c] + "b";
        // The same special cases as adjectives: masculine nominative and accusative singular add
        // the indefinite form when one is given, and the accusative adds "-ega".
        if (g == 0 && n == 0 && c == 0) {
          if (!indefinite.empty()) out.push_back({indefinite, Tag(start + "n")});
          out.push_back({stem + "i", Tag(start + "d")});
        } else if (g == 0 && n == 0 && c == 3) {
          if (!indefinite.empty()) out.push_back({indefinite, Tag(start + "n--n")});
          out.push_back({stem + "i", Tag(start + "d--n")});
          out.push_back({stem + "ega", Tag(start + "---d")});
        } else {
          out.push_back({AdjectivalForm(stem, g, n, c), Tag(start)});
        }
      }
    }
  }
  return out;
}

}  // namespace

std::vector<FormTag> OrdinalForms(const std::string& stem) {
  // Ordinals are definite only, so no indefinite form is produced.
  return NumeralAdjective('v', "", stem);
}

std::vector<FormTag> MultiplicativeForms(const std::string& nominative, const std::string& stem) {
  if (nominative.empty()) throw RuleError("a multiplicative needs its nominative");
  // Multiplicatives also get an indefinite nominative and accusative.
  return NumeralAdjective('m', nominative, stem);
}

}  // namespace lexcompile
