/*
 * Turns one morphological analysis of a word form into a lemma key and a 19-letter tag, or
 * explains why it is unmapped or dropped. MapReading first separates single words from multi-word
 * expressions. MapWords then recognises two-part analyses (a preposition joined with a pronoun,
 * and a derived possessive); otherwise it dispatches on the first tag of the only part. Describe
 * folds a part's tags into Features, and each Map function checks the marks it accepts before
 * writing letters into Tag19 positions. LemmaFacts supplies what one reading cannot show: aspect,
 * animacy, dictionary forms and numeral nominatives.
 */
#include "tools/lexicon/tag_mapping.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "tools/lexicon/numeral_words.h"
#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

// The attributes of one part, each letter already in the layout's alphabet;
// 0 where the analysis says nothing.
struct Features {
  std::string pos;              // the first tag: n, adj, vblex …
  std::set<std::string> marks;  // tags that are neither attributes nor pos
  char gender = 0;              // m z s, '-' for common gender
  char animacy = 0;             // d n from ma / mi
  char number = 0;              // e d m, '-' for unspecified
  char case_letter = 0;
  char person = 0;        // p d t
  bool repeated = false;  // two values for one attribute
};

// Setting the same value again is harmless. A different value flags the part as contradictory and
// overwrites the slot; UnknownMark later refuses the reading.
void SetOnce(char& slot, char value, Features& f) {
  if (slot != 0 && slot != value) f.repeated = true;
  slot = value;
}

// The first tag is taken as the part of speech, whatever it is. Example: <n><ma><sg><acc> gives
// pos n, gender m, animacy d, number e and case t.
Features Describe(const ReadingPart& part) {
  Features f;
  for (const std::string& tag : part.tags) {
    if (f.pos.empty()) {
      f.pos = tag;
      continue;
    }
    if (tag == "m") {
      SetOnce(f.gender, 'm', f);
    } else if (tag == "ma" || tag == "mi") {
      SetOnce(f.gender, 'm', f);
      SetOnce(f.animacy, tag == "ma" ? 'd' : 'n', f);
    } else if (tag == "f") {
      SetOnce(f.gender, 'z', f);
    } else if (tag == "nt") {
      SetOnce(f.gender, 's', f);
    } else if (tag == "mf" || tag == "mfn") {
      // mf and mfn store '-', which is nonzero, so later checks for a missing gender pass.
      SetOnce(f.gender, '-', f);
    } else if (tag == "sg") {
      SetOnce(f.number, 'e', f);
    } else if (tag == "du") {
      SetOnce(f.number, 'd', f);
    } else if (tag == "pl") {
      SetOnce(f.number, 'm', f);
    } else if (tag == "sp") {
      SetOnce(f.number, '-', f);
    } else if (tag == "p1" || tag == "p2" || tag == "p3") {
      SetOnce(f.person, tag == "p1" ? 'p' : tag == "p2" ? 'd' : 't', f);
    } else if (char c = CaseLetter(tag)) {
      SetOnce(f.case_letter, c, f);
    } else {
      f.marks.insert(tag);
    }
  }
  return f;
}

// Unmapped and Dropped differ only in outcome; both carry the reason text.
MappedReading Unmapped(const std::string& why) {
  MappedReading r;
  r.outcome = Outcome::kUnmapped;
  r.reason = why;
  return r;
}

MappedReading Dropped(const std::string& why) {
  MappedReading r;
  r.outcome = Outcome::kDropped;
  r.reason = why;
  return r;
}

MappedReading Mapped(std::string lemma, const Tag19& tag, unsigned flags = 0) {
  MappedReading r;
  r.outcome = Outcome::kMapped;
  r.lemma = std::move(lemma);
  r.tag = tag;
  r.flags = flags;
  return r;
}

// Every mark of the part must be one the category knows.
std::optional<std::string> UnknownMark(const Features& f,
                                       std::initializer_list<const char*> known) {
  // Marks are compared by exact text, so an empty known list accepts no marks at all.
  for (const std::string& mark : f.marks) {
    bool ok = false;
    for (const char* k : known) ok = ok || mark == k;
    if (!ok) return "tag <" + mark + "> of <" + f.pos + ">";
  }
  // This check comes after the marks, so a reading with both faults reports the mark.
  if (f.repeated) return "two values of one attribute";
  return std::nullopt;
}

// Requires gender m and number e exactly; common gender '-' never qualifies.
bool MasculineSingular(const Features& f) { return f.gender == 'm' && f.number == 'e'; }

// ---------------------------------------------------------------- nouns

MappedReading MapNoun(const Reading& r, const Features& f) {
  const ReadingPart& p = r.parts.front();
  Tag19 tag('S');
  if (f.pos == "abbr") {
    if (auto bad = UnknownMark(f, {})) return Unmapped(*bad);
    // Acronyms: organisations and other names, indeclinable unless the
    // analyser gives a case ("NATO-a").
    tag.set(1, 'z');
    tag.set(2, 'm');
    tag.set(3, 'e');
    // When the analyser gives no case, '-' leaves the case open.
    tag.set(4, f.case_letter ? f.case_letter : '-');
    tag.set(8, 'e');
    return Mapped(p.lemma, tag);
  }
  if (f.pos == "n") {
    if (auto bad = UnknownMark(f, {})) return Unmapped(*bad);
    tag.set(1, 'o');
  } else {
    if (auto bad = UnknownMark(f, {"ant", "cog", "top", "al"})) return Unmapped(*bad);
    // Both no kind mark and two kind marks fail here.
    if (f.marks.size() != 1) return Unmapped("proper noun without its kind");
    const std::string& kind = *f.marks.begin();
    // al, like any accepted kind other than ant, cog and top, gets z.
    tag.set(1, kind == "ant" ? 'i' : kind == "cog" ? 'm' : kind == "top" ? 'n' : 'z');
  }
  // Common gender or unspecified number '-' passes this test.
  if (!f.gender || !f.number || !f.case_letter)
    return Unmapped("noun without gender, number or case");
  tag.set(2, f.gender);
  tag.set(3, f.number);
  tag.set(4, f.case_letter);
  // Animacy is written only for a masculine singular accusative, and only when the analyser gave
  // ma or mi.
  if (MasculineSingular(f) && f.case_letter == 't' && f.animacy) tag.set(7, f.animacy);
  tag.set(8, f.number);
  return Mapped(p.lemma, tag);
}

// ----------------------------------------------------------- adjectives

char AdjectiveKind(const std::string& lemma, const LemmaFacts& facts) {
  // Order of decision: lexicon animacy gives s. An -ov, -ev or -in lemma without degrees or a
  // definite form also gives s. An -i lemma without degrees gives v. Every other lemma gives k.
  if (facts.AdjectiveHasAnimacy(lemma)) return 's';
  const bool compares = facts.AdjectiveCompares(lemma);
  auto ends = [&](std::string_view tail) {
    // The lemma must be strictly longer than the ending, so a lemma equal to the ending does not
    // match.
    return lemma.size() > tail.size() &&
           lemma.compare(lemma.size() - tail.size(), tail.size(), tail) == 0;
  };
  if ((ends("ov") || ends("ev") || ends("in")) && !compares && !facts.AdjectiveHasDefinite(lemma)) {
    return 's';
  }
  if (ends("i") && !compares) return 'v';
  return 'k';
}

// Where an adjective-like tag keeps the letters of the masculine singular:
// definiteness at 6 and animacy at 8 (P), or 6 and 9 (K); 0 for none.
struct MasculineSlots {
  std::size_t definiteness, animacy;
};

// Writes only for the masculine singular nominative and accusative. Definiteness comes from the
// last part's def or ind, else from the caller's default. In the accusative, the analyser's
// animacy is used when use_given_animacy is set and one was given; otherwise the lexicon's
// AccusativeAnimacy applies, and a '-' answer from it falls back to the given animacy. Accusative
// definiteness is written only when the form is also a nominative form.
void SetMasculineSingular(Tag19& tag, const MasculineSlots& slots, const Reading& r,
                          const Features& f, const LemmaFacts& facts, char default_definiteness,
                          bool use_given_animacy) {
  if (!MasculineSingular(f)) return;
  const ReadingPart& last = r.parts.back();
  const std::string paradigm = ParadigmKey(r);
  char definiteness = last.Has("def") ? 'd' : last.Has("ind") ? 'n' : default_definiteness;
  if (f.case_letter == 'i') {
    // definiteness 0 means the tag has no such position. Position 0 holds the category and must
    // not be overwritten.
    if (slots.definiteness) tag.set(slots.definiteness, definiteness);
  } else if (f.case_letter == 't') {
    char animacy =
        use_given_animacy && f.animacy ? f.animacy : facts.AccusativeAnimacy(paradigm, r.form);
    if (animacy == '-' && f.animacy) animacy = f.animacy;
    tag.set(slots.animacy, animacy);
    if (slots.definiteness && facts.IsNominativeForm(paradigm, r.form)) {
      tag.set(slots.definiteness, definiteness);
    }
  }
}

MappedReading MapAdjective(const Reading& r, const Features& f, const LemmaFacts& facts, char kind,
                           std::string lemma, unsigned flags) {
  if (!f.gender || !f.number || !f.case_letter) {
    return Unmapped("adjective without gender, number or case");
  }
  const ReadingPart& last = r.parts.back();
  Tag19 tag('P');
  tag.set(1, kind);
  // comp wins when both comp and sup are present; neither gives o.
  tag.set(2, last.Has("comp") ? 'p' : last.Has("sup") ? 's' : 'o');
  tag.set(3, f.gender);
  tag.set(4, f.number);
  tag.set(5, f.case_letter);
  // Possessive adjectives have only the indefinite form.
  SetMasculineSingular(tag, MasculineSlots{6, 8}, r, f, facts, kind == 's' ? 'n' : '-', false);
  return Mapped(std::move(lemma), tag, flags);
}

MappedReading MapPlainAdjective(const Reading& r, const Features& f, const LemmaFacts& facts) {
  if (auto bad = UnknownMark(f, {"comp", "sup", "ela", "def", "ind"})) return Unmapped(*bad);
  const std::string& lemma = r.parts.front().lemma;
  const char kind = AdjectiveKind(lemma, facts);
  if (f.marks.count("ela")) {
    // The elative ("prelep") is an adjective of its own; no layout position
    // holds the degree.
    const std::string own = facts.DictionaryForm(ParadigmKey(r));
    if (own.empty()) return Unmapped("elative without a masculine nominative");
    return MapAdjective(r, f, facts, kind, own, kFlagElative);
  }
  return MapAdjective(r, f, facts, kind, lemma, 0);
}

// "Cankar<np><cog><ma>+pos<adj><ma><sg><ins>": the possessive adjective
// "Cankarjev" in its own right.
MappedReading MapDerivedPossessive(const Reading& r, const LemmaFacts& facts) {
  // Only the last part, the pos adjective, supplies gender, number and case; the name part's tags
  // are not read.
  const Features f = Describe(r.parts.back());
  if (auto bad = UnknownMark(f, {"def", "ind"})) return Unmapped(*bad);
  const std::string lemma = facts.DictionaryForm(ParadigmKey(r));
  if (lemma.empty()) return Unmapped("derived possessive without a masculine nominative");
  return MapAdjective(r, f, facts, 's', lemma, kFlagDerived);
}

// --------------------------------------------------------------- adverbs

MappedReading MapAdverb(const Reading& r, const Features& f, const LemmaFacts& facts) {
  if (auto bad = UnknownMark(f, {"sint", "comp", "sup", "ela"})) return Unmapped(*bad);
  // Only adverbs carrying sint are mapped; every other adverb is unmapped.
  if (!f.marks.count("sint")) return Unmapped("adverb not derived from an adjective");
  if (f.gender || f.number || f.case_letter || f.person) return Unmapped("inflected adverb");
  Tag19 tag('R');
  tag.set(1, 'n');
  tag.set(2, f.marks.count("comp") ? 'p' : f.marks.count("sup") ? 's' : 'o');
  // An elative adverb ("prelepo") is the positive of its own lemma.
  std::string lemma = f.marks.count("ela") ? r.form : r.parts.front().lemma;
  const std::string adjective = facts.AdjectiveOfAdverb(lemma);
  unsigned flags = f.marks.count("ela") ? kFlagElative : 0;
  // When the lexicon knows the adjective, the key becomes adverb "/6" adjective, e.g. "lepo/6lep".
  // An empty answer leaves the lemma bare.
  if (!adjective.empty()) lemma += "/6" + adjective;
  return Mapped(lemma, tag, flags);
}

// ----------------------------------------------------------------- verbs

MappedReading MapVerb(const Reading& r, const Features& f, const LemmaFacts& facts) {
  const ReadingPart& p = r.parts.front();
  // vbser gets aspect n, v at position 1 and a key ending in " (v)".
  const bool auxiliary = f.pos == "vbser";
  if (auto bad = UnknownMark(f, {"perf", "imperf", "tv", "iv", "inf", "supn", "pres", "fut", "imp",
                                 "cni", "past", "pp", "neg", "def", "ind"})) {
    return Unmapped(*bad);
  }
  char aspect = '-';
  if (auxiliary) {
    aspect = 'n';
  } else if (facts.VerbHasAspect(p.lemma, "perf") && facts.VerbHasAspect(p.lemma, "imperf")) {
    aspect = 'v';
  } else if (f.marks.count("perf")) {
    aspect = 'd';
  } else if (f.marks.count("imperf")) {
    aspect = 'n';
  } else {
    return Unmapped("verb without aspect");
  }
  const std::string lemma = auxiliary ? p.lemma + " (v)" : p.lemma;

  // This branch is taken before the form marks are counted, so a pp reading needs no inf, pres or
  // other form mark.
  if (f.marks.count("pp")) {
    // Passive and present participles are adjectives: "zavit/5zaviti".
    const std::string own = facts.DictionaryForm(ParadigmKey(r));
    if (own.empty()) return Unmapped("participle without a masculine nominative");
    return MapAdjective(r, f, facts, 'd', own + "/5" + p.lemma, 0);
  }

  Tag19 tag('G');
  tag.set(1, auxiliary ? 'v' : 'p');
  // Aspect at 14 is set for every verb tag built below.
  tag.set(14, aspect);
  const char negation = f.marks.count("neg") ? 'd' : 'n';
  int forms = 0;
  // Exactly one of the seven form marks is required. None, or two such as pres with fut, leaves
  // the verb unmapped.
  for (const char* m : {"inf", "supn", "pres", "fut", "imp", "cni", "past"})
    forms += f.marks.count(m);
  if (forms != 1) return Unmapped("verb without exactly one form");
  if (f.case_letter) return Unmapped("verb form with a case");

  if (f.marks.count("inf") || f.marks.count("supn")) {
    if (f.person || f.number || f.gender) return Unmapped("non-finite form with person");
    tag.set(2, f.marks.count("inf") ? 'n' : 'm');
  } else if (f.marks.count("past")) {
    // The l-participle puts number at 5, gender at 6 and t at 7, and refuses any person.
    if (!f.gender || !f.number || f.person) return Unmapped("participle without gender or number");
    tag.set(2, 'd');
    tag.set(3, 'r');
    tag.set(5, f.number);
    tag.set(6, f.gender);
    tag.set(7, 't');
  } else if (f.marks.count("cni")) {
    // The conditional writes person and number only when they are given.
    tag.set(2, 'g');
    if (f.person) tag.set(4, f.person);
    if (f.number) tag.set(5, f.number);
    tag.set(8, negation);
  } else {
    // Imperative, present and future require person and number and refuse gender. fut puts p at 3,
    // pres puts s.
    if (!f.person || !f.number || f.gender) return Unmapped("finite form without person or number");
    if (f.marks.count("imp")) {
      tag.set(2, 'v');
    } else {
      tag.set(2, 'p');
      tag.set(3, f.marks.count("fut") ? 'p' : 's');
    }
    tag.set(4, f.person);
    tag.set(5, f.number);
    tag.set(8, negation);
  }
  return Mapped(lemma, tag);
}

// -------------------------------------------------------------- pronouns

struct Owner {
  const char* lemma;
  char person, number, gender;
};

// Possessive pronouns: the owner's person, number and gender.
constexpr std::array<Owner, 10> kOwners{{{"moj", 'p', 'e', '-'},
                                         {"tvoj", 'd', 'e', '-'},
                                         {"njegov", 't', 'e', 'm'},
                                         {"njen", 't', 'e', 'z'},
                                         {"najin", 'p', 'd', '-'},
                                         {"vajin", 'd', 'd', '-'},
                                         {"njun", 't', 'd', '-'},
                                         {"naš", 'p', 'm', '-'},
                                         {"vaš", 'd', 'm', '-'},
                                         {"njihov", 't', 'm', '-'}}};

bool OneOf(const std::string& word, std::initializer_list<const char*> list) {
  for (const char* w : list) {
    if (word == w) return true;
  }
  return false;
}

MappedReading MapPronoun(const Reading& r, const Features& f, const LemmaFacts& facts) {
  const ReadingPart& p = r.parts.front();
  if (auto bad = UnknownMark(
          f, {"pers", "emph", "ref", "enc", "pos", "dem", "rel", "itg", "ind", "neg", "tot"})) {
    return Unmapped(*bad);
  }
  const auto has = [&](const char* m) { return f.marks.count(m) > 0; };
  // Only when case, gender and number are all absent.
  if (has("itg") && !f.case_letter && !f.gender && !f.number) {
    // An interrogative without case is an adverb ("zakaj").
    Tag19 tag('R');
    tag.set(1, 's');
    tag.set(2, 'o');
    return Mapped(p.lemma, tag);
  }
  Tag19 tag('Z');
  std::string lemma = p.lemma;
  // emph counts as personal too. The lemma becomes jaz, ti or on from the person alone, so all
  // personal forms share three keys.
  const bool personal = has("pers") || has("emph");
  // concrete means gender and number are both given and neither is '-'.
  const bool concrete = f.gender && f.gender != '-' && f.number && f.number != '-';
  bool full_form = false;
  if (personal) {
    tag.set(1, 'o');
    if (!f.person) return Unmapped("personal pronoun without person");
    lemma = f.person == 'p' ? "jaz" : f.person == 'd' ? "ti" : "on";
    tag.set(2, f.person);
    tag.set(8, has("emph") ? 'k' : 'n');
    tag.set(10, 's');
    // Position 17 gets e for pers but not emph, and for the non-clitic reflexive.
    full_form = has("pers");
  } else if (has("ref")) {
    tag.set(1, 'p');
    // enc gives the clitic letters. Otherwise a concrete reflexive gets p at 10, and a
    // non-concrete one is the full form.
    if (has("enc")) {
      tag.set(8, 'k');
      tag.set(10, 's');
    } else if (concrete) {
      tag.set(10, 'p');  // svoj
    } else {
      tag.set(8, 'n');  // sebe, sebi, seboj
      tag.set(10, 's');
      full_form = true;
    }
  } else if (has("pos")) {
    tag.set(1, 's');
    char person = f.person ? f.person : '-';
    // A lemma found in kOwners replaces the analyser's person and writes the owner's number at 6
    // and gender at 7. Other possessives keep the given person, or '-'.
    for (const Owner& o : kOwners) {
      if (lemma == o.lemma) {
        person = o.person;
        tag.set(6, o.number);
        tag.set(7, o.gender);
      }
    }
    tag.set(2, person);
    tag.set(10, 'p');
  } else {
    // When several kind marks are present, the first match in this order wins: neg, then ind or
    // tot, dem, rel, itg.
    if (has("neg")) {
      tag.set(1, 'l');
    } else if (has("ind") || has("tot")) {
      tag.set(1, 'n');
    } else if (has("dem")) {
      tag.set(1, 'k');
    } else if (has("rel")) {
      tag.set(1, 'z');
    } else if (has("itg")) {
      tag.set(1, 'v');
    } else {
      return Unmapped("pronoun without its kind");
    }
    tag.set(10, concrete ? 'p' : 's');
  }
  // Gender, number and case fall back to '-' for every kind of pronoun.
  tag.set(3, f.gender ? f.gender : '-');
  tag.set(4, f.number ? f.number : '-');
  tag.set(5, f.case_letter ? f.case_letter : '-');
  if (full_form) tag.set(17, 'e');

  // Position 12 gets d for the first list and n for the second. Otherwise the lexicon's accusative
  // animacy is written, and only for a masculine singular accusative with p at 10.
  if (OneOf(p.lemma, {"kdo", "nekdo", "kdor", "kdorkoli", "vsakdo", "nihče", "marsikdo"})) {
    tag.set(12, 'd');
  } else if (OneOf(p.lemma, {"kaj", "nekaj", "kar", "karkoli", "nič", "marsikaj"})) {
    tag.set(12, 'n');
  } else if (tag.at(10) == 'p' && MasculineSingular(f) && f.case_letter == 't') {
    tag.set(12, facts.AccusativeAnimacy(ParadigmKey(r), r.form));
  }
  // Quantity pronouns take the counted noun in the genitive plural.
  if (OneOf(p.lemma, {"nekaj", "koliko", "toliko", "marsikaj"}) &&
      (f.case_letter == 'i' || f.case_letter == 't')) {
    // Written only in the nominative and accusative.
    tag.set(14, 'm');
    tag.set(15, 'r');
  }
  return Mapped(lemma, tag);
}

// -------------------------------------------------------------- numerals

std::optional<std::uint64_t> RomanValue(std::string_view text) {
  std::uint64_t total = 0;
  std::uint64_t previous = 0;
  if (text.empty()) return std::nullopt;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    std::uint64_t v = 0;
    switch (*it) {
      case 'i':
      case 'I':
        v = 1;
        break;
      case 'v':
      case 'V':
        v = 5;
        break;
      case 'x':
      case 'X':
        v = 10;
        break;
      case 'l':
      case 'L':
        v = 50;
        break;
      case 'c':
      case 'C':
        v = 100;
        break;
      case 'd':
      case 'D':
        v = 500;
        break;
      case 'm':
      case 'M':
        v = 1000;
        break;
      default:
        return std::nullopt;
    }
    if (v < previous) {
      // Refuses a subtraction that would take the unsigned total below zero.
      if (total < v) return std::nullopt;
      total -= v;
    } else {
      total += v;
      previous = v;
    }
  }
  return total;
}

std::optional<std::uint64_t> DigitValue(std::string_view text) {
  // At most 18 digits keeps the value below 10^18, within uint64.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return v;
}

MappedReading MapNumeral(const Reading& r, const Features& f, const LemmaFacts& facts) {
  const ReadingPart& p = r.parts.front();
  if (auto bad = UnknownMark(f, {"ord", "coll"})) return Unmapped(*bad);
  const bool ordinal = f.marks.count("ord") > 0;
  const bool collective = f.marks.count("coll") > 0;
  Tag19 tag('K');
  tag.set(1, ordinal ? 'v' : collective ? 'd' : 'g');

  // Numbers written in digits or Roman letters keep that form letter.
  if (auto digits = DigitValue(r.form)) {
    tag.set(5, 'a');
    return Mapped(p.lemma + "'" + std::to_string(*digits), tag);
  }
  if (auto roman = RomanValue(r.form)) {
    tag.set(5, 'r');
    return Mapped(p.lemma + "'" + std::to_string(*roman), tag);
  }
  // Any other spelling gets b at 5.
  tag.set(5, 'b');

  std::string lower;
  // The lemma is lowercased letter by letter before its value is looked up.
  for (char32_t c : DecodeUtf8(p.lemma)) AppendUtf8(lower, LowerLatin(c));
  const auto value = NumeralValue(lower, ordinal      ? NumeralKind::kOrdinal
                                         : collective ? NumeralKind::kCollective
                                                      : NumeralKind::kCardinal);
  if (!value) return Unmapped("numeral word of unknown value");

  if (!f.gender && !f.number && !f.case_letter) {
    // A bare numeral beside its own inflected forms repeats them.
    if (facts.NumeralInflects(p.lemma)) return Dropped("bare numeral beside its inflected forms");
    return Mapped(p.lemma + "'" + std::to_string(*value), tag);
  }
  if (!f.gender || !f.number || !f.case_letter) {
    return Unmapped("numeral without gender, number or case");
  }

  // Cardinal keys are the masculine nominative ("trije'3", not "tri'3").
  std::string lemma = p.lemma;
  if (!ordinal && !collective) {
    // A cardinal whose lemma is not among its nominatives is rekeyed to the first of them in the
    // container's order.
    if (const auto* nominatives = facts.CardinalNominatives(p.lemma);
        nominatives && !nominatives->count(p.lemma)) {
      lemma = *nominatives->begin();
    }
  }
  lemma += "'" + std::to_string(*value);

  tag.set(2, f.gender);
  tag.set(3, f.number);
  tag.set(4, f.case_letter);
  // Examples: value 7 in the accusative gives e at 3, m at 10 and r at 11. Value 3 in the dative
  // gives '-' at 3, m at 10 and d at 11.
  if (!ordinal && !collective && *value >= 2) {
    // The counted noun: dual after 2, plural after 3 and 4, genitive plural
    // after 5 and more. Oblique cases leave the numeral's own number open
    // and give the noun's number and case at 10 and 11.
    const char noun_number = *value == 2 ? 'd' : 'm';
    const bool direct = f.case_letter == 'i' || f.case_letter == 't';
    if (*value >= 5 && direct) {
      tag.set(3, 'e');
      tag.set(10, 'm');
      tag.set(11, 'r');
    } else if (direct) {
      tag.set(3, noun_number);
    } else {
      tag.set(3, '-');
      tag.set(10, noun_number);
      tag.set(11, f.case_letter);
    }
  } else {
    // Ordinals and collectives decline like adjectives: the nominative in
    // "-i" is the definite one.
    const char definiteness = r.form.size() > 1 && r.form.back() == 'i' ? 'd' : 'n';
    // Cardinals 0 and 1 also come here, with no definiteness slot, so only accusative animacy at 9
    // is written. The analyser's animacy is preferred here.
    SetMasculineSingular(tag, MasculineSlots{ordinal || collective ? 6u : 0u, 9}, r, f, facts,
                         definiteness, true);
  }
  return Mapped(lemma, tag);
}

// ------------------------------------------------- closed classes

MappedReading MapPreposition(const Reading& r, const Features& f) {
  const ReadingPart& p = r.parts.front();
  if (auto bad = UnknownMark(f, {})) return Unmapped(*bad);
  // The case is required and also joins the key, so "v (m)" and "v (t)" are separate lemmas.
  if (!f.case_letter || f.gender || f.number) return Unmapped("preposition without its case");
  Tag19 tag('D');
  tag.set(1, 'p');
  tag.set(2, 'e');
  tag.set(3, f.case_letter);
  // "s" and "z", "k" and "h" are forms of one word, told apart at 5.
  std::string lemma = p.lemma;
  // The written letter is kept at 5, and the pairs share the key z or k.
  if (lemma == "s" || lemma == "z" || lemma == "k" || lemma == "h") {
    tag.set(5, lemma[0]);
    lemma = (lemma == "s" || lemma == "z") ? "z" : "k";
  }
  return Mapped(lemma + " (" + std::string(1, f.case_letter) + ")", tag);
}

// cnjcoo, cnjsub and part get their own tags. Anything else reaching here, which from MapWords
// means ij, gets a bare M.
MappedReading MapUninflected(const Reading& r, const Features& f) {
  const ReadingPart& p = r.parts.front();
  if (auto bad = UnknownMark(f, {})) return Unmapped(*bad);
  if (f.gender || f.number || f.case_letter || f.person) return Unmapped("inflected particle");
  if (f.pos == "cnjcoo") return Mapped(p.lemma, Tag19::FromText("Vpe"));
  if (f.pos == "cnjsub") return Mapped(p.lemma, Tag19::FromText("Vde"));
  if (f.pos == "part") return Mapped(p.lemma, Tag19('L'));
  return Mapped(p.lemma, Tag19('M'));
}

}  // namespace

char CaseLetter(const std::string& tag) {
  // nom and voc both give i. An unknown tag gives 0, which Describe treats as no case.
  static const std::map<std::string, char> kCases{{"nom", 'i'}, {"gen", 'r'}, {"dat", 'd'},
                                                  {"acc", 't'}, {"loc", 'm'}, {"ins", 'o'},
                                                  {"voc", 'i'}};
  const auto it = kCases.find(tag);
  return it == kCases.end() ? 0 : it->second;
}

// Names are joined by commas in a fixed order, e.g. derived with elative gives "derived,elative";
// no flag at all gives "-".
std::string FlagText(unsigned flags) {
  std::string text;
  auto add = [&](unsigned bit, const char* name) {
    if (!(flags & bit)) return;
    if (!text.empty()) text += ',';
    text += name;
  };
  add(kFlagDerived, "derived");
  add(kFlagElative, "elative");
  add(kFlagAlternative, "alt");
  add(kFlagSpelling, "spelling");
  add(kFlagGuessed, "guessed");
  return text.empty() ? "-" : text;
}

namespace {

bool AreLexiconWords(const std::string& text);
MappedReading MapWords(const Reading& r, const LemmaFacts& facts);

}  // namespace

MappedReading MapReading(const Reading& r, const LemmaFacts& facts) {
  // A reading without parts is unmapped before any other check.
  if (r.parts.empty()) return Unmapped("no analysis");
  // A reading counts as several words when it has an invariable tail or a blank in its form.
  const bool several = !r.tail.empty() || r.form.find(' ') != std::string::npos;
  if (!several) {
    if (!IsLexiconWord(r.form)) return Dropped("characters outside the lexicon's letters");
    return MapWords(r, facts);
  }
  // An expression of several words ("medtem ko", "slepa ulica", "davek na
  // dohodek" whose first word inflects): mapped as its first part, the
  // invariable tail joining the lemma. Each word must be a word of the
  // lexicon, one blank apart.
  if (r.parts.size() != 1) return Unmapped("joined analysis of several words");
  if (!AreLexiconWords(r.form)) {
    // Used only to choose the reason: an empty form, or a leading, trailing or doubled blank, is
    // reported apart from a bad letter.
    const bool empty_word = r.form.empty() || r.form.front() == ' ' || r.form.back() == ' ' ||
                            r.form.find("  ") != std::string::npos;
    return Dropped(empty_word ? "several words with an empty word"
                              : "characters outside the lexicon's letters");
  }
  MappedReading m = MapWords(r, facts);
  if (m.outcome != Outcome::kMapped) return m;
  // The tail is appended exactly as it is written; several_words is set only on success.
  if (!r.tail.empty()) m.lemma += r.tail;
  m.several_words = true;
  return m;
}

namespace {

// Words of the lexicon, one blank apart.
bool AreLexiconWords(const std::string& text) {
  std::size_t begin = 0;
  while (true) {
    const std::size_t blank = text.find(' ', begin);
    // When no blank remains, blank - begin wraps and substr takes the rest of the text. An empty
    // piece between blanks goes to IsLexiconWord like any other.
    if (!IsLexiconWord(std::string_view(text).substr(begin, blank - begin))) return false;
    if (blank == std::string::npos) return true;
    begin = blank + 1;
  }
}

MappedReading MapWords(const Reading& r, const LemmaFacts& facts) {
  for (const ReadingPart& part : r.parts) {
    // pos is exempt because the derived-possessive analysis uses it as its second part's lemma.
    if (part.lemma != "pos" && !AreLexiconWords(part.lemma)) {
      return Dropped("characters outside the lexicon's letters");
    }
  }

  if (r.parts.size() == 2) {
    const ReadingPart& first = r.parts[0];
    const ReadingPart& second = r.parts[1];
    // A preposition followed by a pronoun returns kContraction with no lemma or tag.
    if (!first.tags.empty() && first.tags[0] == "pr" && !second.tags.empty() &&
        second.tags[0] == "prn") {
      MappedReading c;
      c.outcome = Outcome::kContraction;
      return c;
    }
    if (!first.tags.empty() && first.tags[0] == "np" && second.lemma == "pos" &&
        !second.tags.empty() && second.tags[0] == "adj") {
      return MapDerivedPossessive(r, facts);
    }
  }
  if (r.parts.size() != 1) return Unmapped("joined analysis of an unknown kind");

  const Features f = Describe(r.parts.front());
  // The first tag picks the mapper. cm, sent, lpar and rpar are dropped, and any other part of
  // speech is unmapped under its own name.
  if (f.pos == "n" || f.pos == "np" || f.pos == "abbr") return MapNoun(r, f);
  if (f.pos == "adj") return MapPlainAdjective(r, f, facts);
  if (f.pos == "adv") return MapAdverb(r, f, facts);
  if (f.pos == "vblex" || f.pos == "vbser") return MapVerb(r, f, facts);
  if (f.pos == "prn") return MapPronoun(r, f, facts);
  if (f.pos == "num") return MapNumeral(r, f, facts);
  if (f.pos == "pr") return MapPreposition(r, f);
  if (f.pos == "cnjcoo" || f.pos == "cnjsub" || f.pos == "part" || f.pos == "ij") {
    return MapUninflected(r, f);
  }
  if (f.pos == "cm" || f.pos == "sent" || f.pos == "lpar" || f.pos == "rpar") {
    return Dropped("punctuation");
  }
  return Unmapped("part of speech <" + f.pos + ">");
}

}  // namespace

}  // namespace lexsource
