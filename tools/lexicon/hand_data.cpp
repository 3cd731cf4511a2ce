/*
 * Reads the hand-written ".lex" lexicon data into a HandData and supplies the accent and stress
 * helpers used with it. A Reader takes one line at a time: "entry" opens an entry that later lines
 * fill with rule-made forms, written forms, drops or replace, and Finish closes it. The other
 * keywords close any open entry and fill file-wide tables. ReadHandDataFolder reads every ".lex"
 * file of a folder this way, then ExpandCompounds builds the numerals 21 to 99 from the tens
 * entries and the units. Any error is thrown as a DataError citing the file and, where there is
 * one, the line.
 */
#include "tools/lexicon/hand_data.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/common/input_file.h"
#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::DecodeUtf8;
using lexsource::EncodeUtf8;

constexpr std::string_view kCategories = "SGPRZDVLMK";

// Strips blanks, tabs and carriage returns at both ends; a line of only those gives an empty
// string.
std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// A "#" at the start or after a blank begins a comment.
std::string_view StripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

class Reader {
 public:
  Reader(const std::string& name, HandData& data) : name_(name), data_(data) {}

  // number_ is set first so every Fail on this line names it. Keywords that fill file-wide tables
  // close any open entry before doing their own work.
  void Line(std::string_view raw, std::size_t number) {
    number_ = number;
    const std::string line = Trim(StripComment(raw));
    if (line.empty()) return;
    // A bare "entry" also passes here, so it fails as an entry without a lemma rather than being
    // taken for a written form.
    if (line.rfind("entry ", 0) == 0 || line == "entry") {
      Finish();
      // substr(5) keeps the separating blank, which Trim removes; blanks inside the lemma remain.
      const std::string lemma = Trim(std::string_view(line).substr(5));
      if (lemma.empty()) Fail("an entry without a lemma");
      if (lemma.find_first_of("+\t") != std::string::npos) Fail("a lemma with \"+\" or a tab");
      open_ = true;
      entry_ = HandEntry{};
      entry_.lemma = lemma;
      entry_.where = Where();
      // Finish already copied the previous entry's forms into it, so both lists are emptied for
      // the new entry.
      generated_.clear();
      written_.clear();
      return;
    }
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) return;  // white space of other kinds only
    const std::string& word = t[0];
    if (word == "contraction") return Contraction(t);
    if (word == "compound") return Compound(t);
    if (word == "accent") return Accent(t);
    if (word == "sound") return Sound(line, t);
    if (word == "say") return Say(line, t);
    if (word == "stress" || word == "stress-suffix") {
      Finish();
      StressLine line;
      const std::string problem = ParseStressLine(t, word == "stress-suffix", &line);
      if (!problem.empty()) Fail(problem);
      line.where = Where();
      data_.stresses.push_back(std::move(line));
      return;
    }
    if (word == "accent-before" || word == "accent-before-ending") {
      Finish();
      // Count includes the keyword, so (3, 3) means exactly a suffix and a tag pattern after it.
      Count(t, 3, 3);
      if (Nuclei(DecodeUtf8(t[1])).empty()) Fail("the suffix \"" + t[1] + "\" has no vowel");
      data_.accents_before.push_back({t[1], ParseTag(t[2]), word == "accent-before-ending"});
      return;
    }
    if (!open_) Fail("\"" + word + "\" outside an entry");
    if (word == "replace") {
      Count(t, 1, 1);
      entry_.replace = true;
    } else if (word == "drop") {
      Count(t, 2, 2);
      entry_.drops.push_back(ParseTag(t[1]));
    } else if (word == "noun") {
      Noun(t);
    } else if (word == "adjnoun") {
      AdjectivalNoun(t);
    } else if (word == "adjective") {
      Adjective(t);
    } else if (word == "verb") {
      Count(t, 5, 5);
      // The fourth token "-" means none. Rule runs the lambda at once, so capturing t by reference
      // is enough.
      Rule([&] {
        return VerbForms({t[1], t[2], t[3] == "-" ? "" : t[3], Letter(t[4], "aspect")});
      });
    } else if (word == "cardinal") {
      Count(t, 3, 3);
      // Number keywords set replace; cardinal and ordinal also keep their words on the entry,
      // where ExpandCompounds finds the tens.
      entry_.replace = true;
      entry_.cardinal = t[1];
      entry_.cardinal_stem = t[2] == "-" ? "" : t[2];
      Rule([&] { return CardinalForms(entry_.cardinal, entry_.cardinal_stem); });
    } else if (word == "smallcardinal") {
      // Twelve tokens: the keyword, the number, three nominatives and three accusatives by gender,
      // then genitive, dative, locative and instrumental.
      Count(t, 12, 12);
      entry_.replace = true;
      SmallCardinalRule r;
      r.number = Letter(t[1], "number");
      for (int g = 0; g < 3; ++g) {
        r.nominative[g] = t[2 + g];
        r.accusative[g] = t[5 + g];
      }
      r.genitive = t[8];
      r.dative = t[9];
      r.locative = t[10];
      r.instrumental = t[11];
      Rule([&] { return SmallCardinalForms(r); });
    } else if (word == "ordinal") {
      Count(t, 2, 2);
      entry_.replace = true;
      entry_.ordinal_stem = t[1];
      Rule([&] { return OrdinalForms(t[1]); });
    } else if (word == "multiplicative") {
      Count(t, 3, 3);
      entry_.replace = true;
      Rule([&] { return MultiplicativeForms(t[1], t[2]); });
    } else {
      // A written form: the tag is the last word, the form what comes
      // before it (a form of several words keeps its blanks).
      if (t.size() < 2) Fail("a form without a tag: \"" + line + "\"");
      // rfind finds the tag as the line's last token, so "na primer L" gives the form "na primer"
      // with its blank.
      const std::string form = Trim(std::string_view(line).substr(0, line.rfind(t.back())));
      written_.push_back({form, ParseTag(t.back())});
    }
  }

  // A written form replaces every generated form with the same tag, however many share it.
  // Generated forms come first, then written ones in file order. ReadHandData calls this again at
  // the end of each file so the last entry closes.
  void Finish() {
    if (!open_) return;
    std::set<Tag19> written;
    for (const FormTag& f : written_) written.insert(f.tag);
    for (const FormTag& f : generated_) {
      if (!written.count(f.tag)) entry_.forms.push_back(f);
    }
    entry_.forms.insert(entry_.forms.end(), written_.begin(), written_.end());
    // An entry that only drops or replaces is allowed. An empty one fails with number_ zeroed, so
    // the message gives the entry's own place instead of the current line.
    if (entry_.forms.empty() && entry_.drops.empty() && !entry_.replace) {
      number_ = 0;
      Fail("entry \"" + entry_.lemma + "\" (" + entry_.where + ") has nothing in it");
    }
    data_.entries.push_back(std::move(entry_));
    open_ = false;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // With no current line the message carries only the file name.
    throw DataError((number_ ? Where() + ": " : name_ + ": ") + what);
  }
  std::string Where() const { return name_ + ":" + std::to_string(number_); }

  void Count(const std::vector<std::string>& t, std::size_t min, std::size_t max) const {
    // Both limits count the keyword, so the message subtracts one: Count(t, 3, 3) reports "takes 2
    // words".
    if (t.size() < min || t.size() > max) {
      Fail("\"" + t[0] + "\" takes " + std::to_string(min - 1) +
           (max > min ? " to " + std::to_string(max - 1) : "") + " words");
    }
  }

  char Letter(const std::string& text, const char* what) const {
    if (text.size() != 1) Fail(std::string(what) + " must be one letter: \"" + text + "\"");
    return text[0];
  }

  // Accepts a text of 1 to kTagLength characters starting with a category letter and hands it to
  // FromText.
  Tag19 ParseTag(const std::string& text) const {
    if (text.empty() || text.size() > lexsource::kTagLength ||
        kCategories.find(text[0]) == std::string_view::npos) {
      Fail("not a tag: \"" + text + "\"");
    }
    return Tag19::FromText(text);
  }

  template <typename Make>
  void Rule(Make make) {
    try {
      std::vector<FormTag> forms = make();
      generated_.insert(generated_.end(), forms.begin(), forms.end());
    } catch (const RuleError& e) {
      Fail(e.what());
    }
  }

  // Options "word" or "name=value" after the fixed words.
  struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
  };
  // Tokens from index from onward are options, and each name before "=" must be in known. A bare
  // name is a flag, "name=value" is a value, and a repeated value keeps the last.
  Options ParseOptions(const std::vector<std::string>& t, std::size_t from,
                       std::initializer_list<const char*> known) const {
    Options o;
    for (std::size_t i = from; i < t.size(); ++i) {
      const std::size_t eq = t[i].find('=');
      const std::string name = t[i].substr(0, eq);
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; })) {
        Fail("unknown option \"" + t[i] + "\"");
      }
      if (eq == std::string::npos) {
        o.flags.insert(name);
      } else {
        o.values[name] = t[i].substr(eq + 1);
      }
    }
    return o;
  }

  void Noun(const std::vector<std::string>& t) {
    // Tokens are a gender letter, the nominative, the stem ("-" for none), then options.
    if (t.size() < 4) Fail("\"noun\" takes gender, nominative, stem and options");
    const Options o = ParseOptions(t, 4, {"animate", "kind", "numbers", "gen", "indeclinable"});
    NounRule r;
    r.gender = Letter(t[1], "gender");
    r.nominative = t[2];
    r.stem = t[3] == "-" ? "" : t[3];
    r.animate = o.flags.count("animate") > 0;
    r.indeclinable = o.flags.count("indeclinable") > 0;
    if (o.values.count("kind")) r.kind = Letter(o.values.at("kind"), "kind");
    if (o.values.count("numbers")) r.numbers = o.values.at("numbers");
    if (o.values.count("gen")) r.genitive_plural = o.values.at("gen");
    Rule([&] { return NounForms(r); });
  }

  void AdjectivalNoun(const std::vector<std::string>& t) {
    if (t.size() < 3) Fail("\"adjnoun\" takes gender, stem and options");
    const Options o = ParseOptions(t, 3, {"animate", "kind", "numbers"});
    AdjectivalNounRule r;
    r.gender = Letter(t[1], "gender");
    // Unlike noun and adjective, the stem here has no "-" form.
    r.stem = t[2];
    r.animate = o.flags.count("animate") > 0;
    if (o.values.count("kind")) r.kind = Letter(o.values.at("kind"), "kind");
    if (o.values.count("numbers")) r.numbers = o.values.at("numbers");
    Rule([&] { return AdjectivalNounForms(r); });
  }

  void Adjective(const std::vector<std::string>& t) {
    if (t.size() < 4) Fail("\"adjective\" takes kind, nominative, stem and options");
    const Options o = ParseOptions(t, 4, {"definite", "indeclinable"});
    AdjectiveRule r;
    r.kind = Letter(t[1], "kind");
    r.nominative = t[2];
    r.stem = t[3] == "-" ? "" : t[3];
    r.definite_only = o.flags.count("definite") > 0;
    r.indeclinable = o.flags.count("indeclinable") > 0;
    Rule([&] { return AdjectiveForms(r); });
  }

  void Contraction(const std::vector<std::string>& t) {
    Finish();
    // The program's table holds two parts a row.
    if (t.size() != 7) Fail("\"contraction\" takes a form, its tag and two parts with their tags");
    // Tokens are read at indices 3 and 5 as the two part and tag pairs.
    lexsource::ContractionRow row;
    row.form = t[1];
    row.tag = ParseTag(t[2]);
    for (std::size_t i = 3; i + 1 < t.size(); i += 2)
      row.parts.push_back({t[i], ParseTag(t[i + 1])});
    row.source = "data";
    data_.contractions.push_back(std::move(row));
  }

  // "accent FORM ACCENTED": the accented form must be the form with at
  // least one vowel (or r) accented.
  void Accent(const std::vector<std::string>& t) {
    Finish();
    Count(t, 3, 3);
    // The accented text must strip back to the form and must also differ from it.
    if (WithoutAccents(t[2]) != t[1])
      Fail("\"" + t[2] + "\" is not \"" + t[1] + "\" with accents");
    if (t[2] == t[1]) Fail("\"" + t[2] + "\" has no accent");
    data_.accents[t[1]] = t[2];
  }

  // "sound FORM ACCENTED NOTATION": the notation is the rest of the line,
  // blanks kept (they part symbols such as "t s").
  void Sound(const std::string& line, const std::vector<std::string>& t) {
    Finish();
    if (t.size() < 4) Fail("expected: sound FORM ACCENTED NOTATION");
    if (WithoutAccents(t[2]) != t[1]) Fail("\"" + t[2] + "\" is not \"" + t[1] + "\" with accents");
    // "_" stands for the blank of a form of several words ("na_primer").
    std::string form = t[1], accented = t[2];
    std::replace(form.begin(), form.end(), '_', ' ');
    std::replace(accented.begin(), accented.end(), '_', ' ');
    std::size_t at = 0;
    // Finds each of the first three tokens in the raw line, each search starting after the last,
    // so the notation keeps its inner blanks.
    for (int i = 0; i < 3; ++i) {
      at = line.find(t[i], at) + t[i].size();
    }
    const std::string notation = Trim(std::string_view(line).substr(at));
    // ReadPhonetic gives 128 for a symbol the notation lacks.
    for (int code : lexsource::ReadPhonetic(notation)) {
      if (code == 128) Fail("\"" + notation + "\" holds a symbol the notation does not have");
    }
    // StripComment removed only a "#" at the start or after a blank; one inside a symbol is caught
    // here.
    if (notation.find('#') != std::string::npos) Fail("a notation with \"#\"");
    data_.sounds[form] = {accented, notation};
  }

  // "say LEMMA STEM NOTATION [/ STEM-NOTATION]" ("-" for no stem).
  void Say(const std::string& line, const std::vector<std::string>& t) {
    Finish();
    if (t.size() < 4) Fail("expected: say LEMMA STEM NOTATION [/ STEM-NOTATION]");
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) at = line.find(t[i], at) + t[i].size();
    const std::string rest = Trim(std::string_view(line).substr(at));
    HandData::Say say;
    say.stem = t[2] == "-" ? "" : t[2];
    // Only " / " with blanks on both sides separates the lemma's notation from the stem's.
    const std::size_t slash = rest.find(" / ");
    say.lemma_notation = Trim(std::string_view(rest).substr(0, slash));
    if (slash != std::string::npos) say.stem_notation = Trim(std::string_view(rest).substr(slash + 3));
    if (say.stem.empty() != say.stem_notation.empty())
      Fail("a stem and its notation go together (\"-\" and none, or both)");
    for (const std::string* n : {&say.lemma_notation, &say.stem_notation}) {
      if (n->empty()) continue;
      // Each notation given must carry a '"' stress mark.
      if (n->find('"') == std::string::npos) Fail("\"" + *n + "\" has no stress");
      for (int code : lexsource::ReadPhonetic(*n)) {
        if (code == 128) Fail("\"" + *n + "\" holds a symbol the notation does not have");
      }
    }
    say.where = Where();
    // A later say line for the same lemma replaces the earlier one.
    data_.says[t[1]] = std::move(say);
  }

  void Compound(const std::vector<std::string>& t) {
    Finish();
    Count(t, 3, 3);
    int value = 0;
    try {
      // std::stoi reads the leading number and ignores what follows, so "3x" gives 3; it throws
      // when no number starts the text or the number overflows int.
      value = std::stoi(t[1]);
    } catch (const std::exception&) {
      Fail("not a number: \"" + t[1] + "\"");
    }
    if (value < 1 || value > 9) Fail("a compound unit is 1 to 9");
    // A later compound line for the same unit replaces the earlier one.
    data_.compound_units[value] = t[2];
  }

  std::string name_;
  HandData& data_;
  // The current line's number, or 0 when there is none to cite.
  std::size_t number_ = 0;
  bool open_ = false;
  HandEntry entry_;
  std::vector<FormTag> generated_, written_;
};

}  // namespace

// Upper-case Latin-1 letters (0xC0–0xDE) and 0x154 are lowered by 0x20 or by 1 before the switch,
// and the plain letter is raised again. For example, "É" (0xC9) becomes 0xE9, then "e", then "E".
// Other characters stay as they are.
std::string WithoutAccents(std::string_view accented) {
  std::u32string w = DecodeUtf8(accented);
  for (char32_t& c : w) {
    const bool upper = c < 0x100 ? (c >= 0xC0 && c <= 0xDE) : (c == 0x154);
    char32_t plain = 0;
    switch (upper ? c + (c == 0x154 ? 1 : 0x20) : c) {
      case U'\u00E0': case U'\u00E1': plain = U'a'; break;
      case U'\u00E8': case U'\u00E9': case U'\u00EA': plain = U'e'; break;
      case U'\u00EC': case U'\u00ED': plain = U'i'; break;
      case U'\u00F2': case U'\u00F3': case U'\u00F4': plain = U'o'; break;
      case U'\u00F9': case U'\u00FA': plain = U'u'; break;
      case U'\u0155': plain = U'r'; break;
      case U'\uE000': plain = U'e'; break;
      default: break;
    }
    if (plain) c = upper ? plain - 0x20 : plain;
  }
  return EncodeUtf8(w);
}

namespace {

bool IsVowelLetter(char32_t c) {
  // Only ASCII is lowered, so accented vowels do not count as vowel letters; Nuclei expects plain
  // text.
  const char32_t l = c < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
  return l == U'a' || l == U'e' || l == U'i' || l == U'o' || l == U'u';
}

bool IsR(char32_t c) { return c == U'r' || c == U'R'; }

}  // namespace

char32_t Acute(char32_t c) {
  switch (c) {
    case U'a': return U'\u00E1';
    case U'e': return U'\u00E9';
    case U'i': return U'\u00ED';
    case U'o': return U'\u00F3';
    case U'u': return U'\u00FA';
    case U'r': return U'\u0155';
    case U'A': return U'\u00C1';
    case U'E': return U'\u00C9';
    case U'I': return U'\u00CD';
    case U'O': return U'\u00D3';
    case U'U': return U'\u00DA';
    case U'R': return U'\u0154';
    default: return c;
  }
}

// A nucleus is each vowel letter, or an r that has a non-vowel after it and no vowel before it; a
// final r is never one. For example, "mrtev" gives {1, 3}, the r and the e.
std::vector<std::size_t> Nuclei(std::u32string_view w) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (IsVowelLetter(w[i])) {
      out.push_back(i);
    } else if (IsR(w[i]) && i + 1 < w.size() && !IsVowelLetter(w[i + 1]) &&
               !(i > 0 && IsVowelLetter(w[i - 1]))) {
      out.push_back(i);
    }
  }
  return out;
}

// Rewrites a phonetic notation to carry the accents of an accented form. The k-th vowel of the
// notation pairs with the k-th nucleus of the plain form, and any mismatch in count, length or
// quality gives an empty string. For example, "mésto" with m"e:sto gives m"e:stO.
std::string RestressNotation(std::string_view phonetic, std::string_view accented) {
  if (phonetic.empty()) return "";
  const std::u32string a = DecodeUtf8(accented);
  const std::u32string plain = DecodeUtf8(WithoutAccents(accented));
  if (a.size() != plain.size()) return "";
  const std::vector<std::size_t> nuclei = Nuclei(plain);
  // The notation's vowels: a quote, a vowel letter or @, a colon.
  struct Vowel {
    std::size_t begin, end;
    char quality;
  };
  std::vector<Vowel> vowels;
  // A vowel's span takes in its quote and colon; a quote at the end, or before a non-vowel, fails.
  for (std::size_t i = 0; i < phonetic.size(); ++i) {
    std::size_t b = i;
    if (phonetic[i] == '"') ++i;
    if (i >= phonetic.size()) return "";
    if (std::string_view("aeiouEO@").find(phonetic[i]) == std::string_view::npos) {
      if (b != i) return "";
      continue;
    }
    const char q = phonetic[i];
    if (i + 1 < phonetic.size() && phonetic[i + 1] == ':') ++i;
    vowels.push_back({b, i + 1, q});
  }
  if (vowels.size() != nuclei.size()) return "";
  std::string out;
  std::size_t last = 0;
  for (std::size_t k = 0; k < vowels.size(); ++k) {
    const Vowel& v = vowels[k];
    out.append(phonetic.substr(last, v.begin - last));
    last = v.end;
    const char32_t letter = plain[nuclei[k]] | 0x20;  // lower case of a plain letter
    const char q = v.quality;
    const bool fits = (letter == U'a' && q == 'a') || (letter == U'i' && q == 'i') ||
                      (letter == U'u' && q == 'u') || (letter == U'r' && q == '@') ||
                      (letter == U'e' && (q == 'e' || q == 'E' || q == '@')) ||
                      (letter == U'o' && (q == 'o' || q == 'O'));
    if (!fits) return "";
    const char32_t mark = a[nuclei[k]];
    // An unaccented nucleus loses the notation's old quote and colon, and e and o come out as E
    // and O.
    if (mark == plain[nuclei[k]]) {
      out += q == 'e' ? 'E' : q == 'o' ? 'O' : q;
      continue;
    }
    out += '"';
    // A nucleus written @ keeps @ after the quote, whatever its accent.
    if (q == '@') {
      out += '@';
      continue;
    }
    // Latin-1 capitals are lowered as in WithoutAccents; the accent then decides the symbol and
    // its colon, so "ê" gives "E:".
    switch (mark | (mark < 0x100 ? 0x20 : 0)) {
      case U'\u00E0': out += "a"; break;
      case U'\u00E1': out += "a:"; break;
      case U'\u00E8': out += "E"; break;
      case U'\u00E9': out += "e:"; break;
      case U'\u00EA': out += "E:"; break;
      case U'\u00EC': out += "i"; break;
      case U'\u00ED': out += "i:"; break;
      case U'\u00F2': out += "O"; break;
      case U'\u00F3': out += "o:"; break;
      case U'\u00F4': out += "O:"; break;
      case U'\u00F9': out += "u"; break;
      case U'\u00FA': out += "u:"; break;
      default: return "";  // an accented r on a vowel, a schwa mark on a vowel
    }
  }
  out.append(phonetic.substr(last));
  return out;
}

// Gives (form, accented form) pairs for the forms that fit the rule's pattern. With ending set,
// each form that ends in the suffix gets its last nucleus before the suffix accented. Otherwise
// the lemma must end in the suffix, and forms starting with the lemma's stem get the stem's last
// nucleus accented where it stands at the same index. The mark is the accented lemma's own where
// it applies, else the acute.
std::vector<std::pair<std::string, std::string>> AccentsBefore(const HandData::AccentBefore& rule,
                                                              std::string_view lemma,
                                                              std::string_view lemma_accented,
                                                              const std::vector<FormTag>& forms) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::u32string l = DecodeUtf8(lemma);
  const std::u32string a = DecodeUtf8(lemma_accented);
  if (rule.ending) {
    const std::u32string suffix = DecodeUtf8(rule.suffix);
    for (const FormTag& f : forms) {
      if (!PatternFits(rule.pattern, f.tag)) continue;
      std::u32string w = DecodeUtf8(f.form);
      // The form must be longer than the suffix and end in it.
      if (w.size() <= suffix.size() || w.compare(w.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      // Nuclei inside the suffix are dropped, leaving those of the stem.
      std::vector<std::size_t> n = Nuclei(w);
      while (!n.empty() && n.back() >= w.size() - suffix.size()) n.pop_back();
      if (n.empty()) continue;
      const std::size_t at = n.back();
      // The lemma's accent when it stands on the same letter of the same stem.
      const bool own = a.size() == l.size() && at < l.size() && l.compare(0, at + 1, w, 0, at + 1) == 0 &&
                       a[at] != l[at] && WithoutAccents(EncodeUtf8(a)) == lemma;
      // The own mark also needs the accented lemma to strip back to the lemma and to align with it
      // letter by letter; otherwise the acute is used.
      w[at] = own ? a[at] : Acute(w[at]);
      out.emplace_back(f.form, EncodeUtf8(w));
    }
    return out;
  }
  if (lemma.size() <= rule.suffix.size() || lemma.substr(lemma.size() - rule.suffix.size()) != rule.suffix)
    return out;
  const std::u32string stem = l.substr(0, l.size() - DecodeUtf8(rule.suffix).size());
  // Nuclei of the stem as it stands in the lemma (an r before the suffix's
  // vowel is no nucleus).
  std::vector<std::size_t> n = Nuclei(l);
  while (!n.empty() && n.back() >= stem.size()) n.pop_back();
  if (n.empty()) return out;
  const std::size_t k = n.size() - 1;
  const std::size_t at = n.back();
  char32_t mark = Acute(l[at]);
  if (a.size() == l.size() && a[at] != l[at] && WithoutAccents(EncodeUtf8(a)) == lemma) mark = a[at];
  for (const FormTag& f : forms) {
    if (!PatternFits(rule.pattern, f.tag)) continue;
    std::u32string w = DecodeUtf8(f.form);
    if (w.size() < stem.size() || w.compare(0, stem.size(), stem) != 0) continue;
    const std::vector<std::size_t> m = Nuclei(w);
    // The k-th nucleus must sit at the same index as in the lemma, so a form whose nuclei shift
    // before it is skipped.
    if (m.size() <= k || m[k] != at) continue;
    w[at] = mark;
    out.emplace_back(f.form, EncodeUtf8(w));
  }
  return out;
}

// Appends to data, so files read in turn accumulate; the closing Finish ends the file's last
// entry. Lines count from 1.
void ReadHandData(std::istream& in, const std::string& name, HandData& data) {
  Reader reader(name, data);
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) reader.Line(line, ++number);
  reader.Finish();
}

// Reads files in sorted path order, so the result does not depend on the directory listing.
// ExpandCompounds runs once after all of them, since tens entries and units may stand in different
// files.
HandData ReadHandDataFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& e : std::filesystem::directory_iterator(folder, error)) {
    if (e.path().extension() == ".lex") files.push_back(e.path());
  }
  // A failing directory_iterator leaves the loop empty, and the failure is reported here.
  if (error) throw DataError(folder.string() + ": " + error.message());
  if (files.empty()) throw DataError(folder.string() + ": no .lex files");
  std::sort(files.begin(), files.end());
  HandData data;
  for (const auto& f : files) {
    std::ifstream in;
    try {
      in = lyrtools::OpenInput(f);
    } catch (const std::runtime_error& e) {
      throw DataError(e.what());
    }
    ReadHandData(in, f.filename().string(), data);
  }
  ExpandCompounds(data);
  return data;
}

// Reads the digits after the last apostrophe, so "lemma'20" gives 20. Gives nothing when there is
// no apostrophe, nothing after it, a non-digit, or a value past UINT64_MAX / 10 - 1 before the
// next digit, which keeps the multiplication from overflowing.
std::optional<std::uint64_t> NumeralValue(const std::string& lemma) {
  const std::size_t q = lemma.rfind('\'');
  if (q == std::string::npos || q + 1 >= lemma.size()) return std::nullopt;
  std::uint64_t v = 0;
  for (std::size_t i = q + 1; i < lemma.size(); ++i) {
    if (lemma[i] < '0' || lemma[i] > '9' || v > UINT64_MAX / 10 - 1) return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(lemma[i] - '0');
  }
  return v;
}

void ExpandCompounds(HandData& data) {
  if (data.compound_units.empty()) return;
  struct Tens {
    std::string cardinal, stem, ordinal;
  };
  std::map<int, Tens> tens;
  for (const HandEntry& e : data.entries) {
    const auto v = NumeralValue(e.lemma);
    // Only lemmas valued 20, 30 and so on up to 90 hold tens; a later entry's cardinal or ordinal
    // overrides an earlier one.
    if (!v || *v < 20 || *v > 90 || *v % 10 != 0) continue;
    Tens& t = tens[static_cast<int>(*v)];
    if (!e.cardinal.empty()) {
      t.cardinal = e.cardinal;
      t.stem = e.cardinal_stem;
    }
    if (!e.ordinal_stem.empty()) t.ordinal = e.ordinal_stem;
  }
  for (int v = 20; v <= 90; v += 10) {
    const Tens& t = tens[v];
    // Each of the eight tens needs both a cardinal and an ordinal stem, and each unit 1 to 9 must
    // be given, or reading fails.
    if (t.cardinal.empty() || t.ordinal.empty()) {
      throw DataError("compounds: no cardinal and ordinal entry for " + std::to_string(v));
    }
    for (int u = 1; u <= 9; ++u) {
      const auto unit = data.compound_units.find(u);
      if (unit == data.compound_units.end()) {
        throw DataError("compounds: no unit " + std::to_string(u));
      }
      // Lemmas are the unit, "in" and the tens, then "'" and the value. Unit "X" with tens
      // cardinal "Y" gives "XinY'21" for 20 + 1, and the ordinal gets "i" before the value.
      const std::string head = unit->second + "in";
      const std::string value = "'" + std::to_string(v + u);
      HandEntry c;
      c.lemma = head + t.cardinal + value;
      c.replace = true;
      c.where = "compound " + std::to_string(v + u);
      c.cardinal = head + t.cardinal;
      c.cardinal_stem = t.stem.empty() ? "" : head + t.stem;
      c.forms = CardinalForms(c.cardinal, c.cardinal_stem);
      data.entries.push_back(std::move(c));
      HandEntry o;
      o.lemma = head + t.ordinal + "i" + value;
      o.replace = true;
      o.where = c.where;
      o.ordinal_stem = head + t.ordinal;
      o.forms = OrdinalForms(o.ordinal_stem);
      data.entries.push_back(std::move(o));
    }
  }
}

// A "-" in the pattern matches any letter; every other position must be equal.
bool PatternFits(const Tag19& pattern, const Tag19& tag) {
  for (std::size_t i = 0; i < lexsource::kTagLength; ++i) {
    if (pattern.at(i) != '-' && pattern.at(i) != tag.at(i)) return false;
  }
  return true;
}

// Each non-empty line is a key up to the first blank or tab after its "+", then an optional
// expected text: "a+b  c" gives key "a+b" and expects "c". A line without "+", with "+" first or
// last, or with a blank right after it fails.
std::vector<KeyCheck> ReadKeys(std::istream& in, const std::string& name) {
  std::vector<KeyCheck> out;
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = Trim(StripComment(line));
    if (text.empty()) continue;
    const std::size_t plus = text.find('+');
    const std::size_t end = plus == std::string::npos ? plus : text.find_first_of(" \t", plus);
    if (plus == std::string::npos || plus == 0 || plus + 1 == text.size() ||
        (end != std::string::npos && end == plus + 1)) {
      throw DataError(name + ":" + std::to_string(number) + ": not a key \"lemma+tag\"");
    }
    KeyCheck k;
    k.key = text.substr(0, end);
    if (end != std::string::npos) k.expected = Trim(std::string_view(text).substr(end));
    k.where = name + ":" + std::to_string(number);
    out.push_back(std::move(k));
  }
  return out;
}

}  // namespace lexcompile
