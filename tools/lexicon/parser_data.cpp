// Reads the parser's pattern and government sources and puts them into the
// lexicon's content: the AN table of the compiled dictionary and the verbs'
// component lists.
#include "tools/lexicon/parser_data.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "tools/lexicon/entity_text.h"

namespace lexcompile {

namespace {

constexpr std::size_t kAgreementLetters = 12;
constexpr std::size_t kMostAttributes = 8;
constexpr std::size_t kMostElements = 5;
constexpr std::size_t kElementText = 19;  // the record's 20 bytes less the NUL
constexpr std::size_t kMostCompanions = 9;  // numbered by one digit

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DataError(where + ": " + what);
}

// The line without its comment: "#" outside quotes and angle brackets.
std::string WithoutComment(const std::string& line) {
  // quote holds the open quote character, 0 when none; a quote of the other kind inside it is
  // plain text, so in "it's" # x the apostrophe opens nothing and the "#" still cuts.
  char quote = 0;
  bool bracketed = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Quotes inside angle brackets are ignored, so a lemma such as <don't> leaves no quote open
    // past its ">".
    if ((c == '"' || c == '\'') && !bracketed && (quote == 0 || quote == c)) quote = quote ? 0 : c;
    if (c == '<' && !quote) bracketed = true;
    if (c == '>' && !quote) bracketed = false;
    if (c == '#' && !quote && !bracketed) return line.substr(0, i);
  }
  return line;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Blank-separated tokens; "<...>" and "\"...\"" may hold blanks.
std::vector<std::string> Tokens(const std::string& line, const std::string& where) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    // Runs of blanks separate tokens, so no token is ever empty and callers may read
    // token.front().
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string token;
    // A token runs on across quoted or bracketed pieces, so <dati>G is one token holding both the
    // bracket and the template behind it.
    while (i < line.size() && !IsBlank(line[i])) {
      const char open = line[i];
      if (open == '<' || open == '"' || open == '\'') {
        const char close = open == '<' ? '>' : open;
        // The piece is kept with both delimiters; a piece left open fails here instead of
        // swallowing the rest of the line.
        const std::size_t end = line.find(close, i + 1);
        if (end == std::string::npos) Fail(where, std::string("no closing ") + close);
        token += line.substr(i, end + 1 - i);
        i = end + 1;
      } else {
        token += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool IsTemplateText(const std::string& t) {
  // An empty string passes, since all_of over nothing is true; callers test emptiness themselves.
  return std::all_of(t.begin(), t.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '?' || c == '-';
  });
}

void CheckTemplate(const std::string& t, bool may_be_empty, const std::string& where) {
  // Only an entry element may have an empty template, which AddParserData reads as any category of
  // the lemma.
  if (t.empty() && may_be_empty) return;
  if (t.empty()) Fail(where, "an empty tag template");
  if (t.size() > kElementText) Fail(where, "the tag template \"" + t + "\" is longer than 19 letters");
  if (!IsTemplateText(t)) Fail(where, "the tag template \"" + t + "\" has a character other than letters, digits, ? and -");
  // The first character is the category AddParserData uses to choose among entries of the same
  // lemma; "?" leaves it open.
  if (!(t[0] >= 'A' && t[0] <= 'Z') && t[0] != '?')
    Fail(where, "the tag template \"" + t + "\" does not begin with a category letter or ?");
}

PatternElement ReadElement(const std::string& token, const std::string& where) {
  PatternElement e;
  if (token.front() == '"' || token.front() == '\'') {
    // Fewer than three characters means the quotes hold nothing, as in "".
    if (token.size() < 3 || token.back() != token.front())
      Fail(where, "a literal word must be \"word\" or 'word': " + token);
    const std::string word = token.substr(1, token.size() - 2);
    const auto text = EntityText(word);
    if (!text || text->empty()) Fail(where, "the literal word " + token + " cannot be written");
    // The length is checked on the converted text and again after each quotation mark grows into a
    // six-byte entity: a 17-byte word with one quotation mark becomes 22 bytes and fails the
    // second check.
    if (text->size() > kElementText) Fail(where, "the literal word " + token + " is longer than 19 bytes");
    e.kind = PatternElement::Kind::Literal;
    // The text's conversion writes the ASCII quotation mark as an entity,
    // as it writes the typographic ones.
    for (char c : *text) e.text += c == '"' ? std::string("&quot;") : std::string(1, c);
    if (e.text.size() > kElementText) Fail(where, "the literal word " + token + " is longer than 19 bytes");
    return e;
  }
  if (token.front() == '<') {
    // Tokens ended this piece at its '>', so close is found; <biti>G gives lemma "biti" and
    // template "G", and <biti> alone an empty template.
    const std::size_t close = token.find('>');
    e.kind = PatternElement::Kind::Entry;
    e.lemma = token.substr(1, close - 1);
    e.text = token.substr(close + 1);
    if (e.lemma.empty()) Fail(where, "an empty lemma in " + token);
    CheckTemplate(e.text, true, where);
    return e;
  }
  // Any other token is a bare tag template, which may not be empty.
  e.text = token;
  CheckTemplate(e.text, false, where);
  return e;
}

struct CompanionWord {
  const char* name;
  CompanionKind kind;
};
constexpr CompanionWord kCompanionWords[] = {
    {"subj", kSubject}, {"nom", kNominative}, {"gen", kGenitive},     {"dat", kDative},
    {"acc", kAccusative}, {"inf", kInfinitive}, {"sup", kSupine},     {"da", kThatClause},
    {"se", kReflexive}, {"si", kReflexiveDative}, {"ocomp", kObjectComplement},
};

struct CaseWord {
  const char* name;
  char letter;  // the case letter of the preposition's lemma "v (t)"
};
// Maps the case name after "+" to the letter inside the preposition's lemma, so "v+acc?" names the
// lemma "v (t)".
constexpr CaseWord kCases[] = {{"gen", 'r'}, {"dat", 'd'}, {"acc", 't'}, {"loc", 'm'}, {"ins", 'o'}};

Companion ReadCompanion(std::string token, const std::string& where) {
  Companion c;
  // The "?" comes off first, so "acc?" and "v+loc?" are looked up as "acc" and "v+loc" with
  // optional set.
  if (!token.empty() && token.back() == '?') {
    c.optional = true;
    token.pop_back();
  }
  if (token.empty()) Fail(where, "an empty companion");
  // Everything after the first "+" is the case name, so "v+acc+x" fails as an unknown case.
  const std::size_t plus = token.find('+');
  if (plus != std::string::npos) {
    const std::string preposition = token.substr(0, plus), case_name = token.substr(plus + 1);
    const CaseWord* found = nullptr;
    for (const CaseWord& w : kCases) {
      if (case_name == w.name) found = &w;
    }
    if (preposition.empty() || !found)
      Fail(where, "a prepositional companion is PREPOSITION+CASE (gen, dat, acc, loc, ins): " + token);
    // The clause pass drops a verb reading whose required companion word
    // does not follow it at once; a preposition seldom does.
    if (!c.optional) Fail(where, "a prepositional companion must be optional (" + token + "?)");
    c.kind = kPrepositional;
    c.word = preposition + " (" + found->letter + ")";
    return c;
  }
  for (const CompanionWord& w : kCompanionWords) {
    if (token == w.name) {
      c.kind = w.kind;
      // Only the reflexives carry a word; every other kind from the table leaves it empty, which
      // AddParserData stores as 0.
      if (c.kind == kReflexive || c.kind == kReflexiveDative) {
        if (!c.optional) Fail(where, "the reflexive companion must be optional (" + token + "?)");
        c.word = "sebe";
      }
      return c;
    }
  }
  Fail(where, "unknown companion \"" + token + "\"");
}

}  // namespace

std::vector<PatternRow> ReadPatterns(std::istream& in, const std::string& name) {
  std::vector<PatternRow> rows;
  std::string line;
  // Blank and comment lines are counted too, so each "file:line" matches the source.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = name + ":" + std::to_string(number);
    const std::vector<std::string> t = Tokens(WithoutComment(line), where);
    if (t.empty()) continue;
    // Five tokens at least means at least one element after the colon.
    if (t.size() < 5 || t[3] != ":") Fail(where, "a pattern is CLASS AGREEMENT ATTRIBUTES : ELEMENT...");
    const std::string& cls = t[0];
    if (cls.size() != 3 || !std::all_of(cls.begin(), cls.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      Fail(where, "the class \"" + cls + "\" is not three capital letters");
    const std::string& agreement = t[1];
    // Capitals and "?" are refused here though IsTemplateText allows them.
    if (agreement.size() != kAgreementLetters || !IsTemplateText(agreement) ||
        std::any_of(agreement.begin(), agreement.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '?'; }))
      Fail(where, "the agreement \"" + agreement + "\" is not 12 small letters, digits or -");
    const std::string& attributes = t[2];
    if (attributes.empty() || attributes.size() > kMostAttributes || !IsTemplateText(attributes) ||
        attributes.find('?') != std::string::npos)
      Fail(where, "the attributes \"" + attributes + "\" are not 1 to 8 letters, digits or -");
    PatternRow row;
    row.where = where;
    row.name = cls + agreement + attributes;
    // Only trailing dashes of the attributes go; the size test stops at the agreement's end. "JED"
    // + "012--1------" + "s--" gives "JED012--1------s", while attributes "-" leave the 15 letters
    // with the agreement's own dashes.
    while (!row.name.empty() && row.name.back() == '-' && row.name.size() > 3 + kAgreementLetters)
      row.name.pop_back();
    // Tokens from the fifth on are the elements, so their count is the token count less four.
    if (t.size() - 4 > kMostElements) Fail(where, "more than five elements");
    for (std::size_t i = 4; i < t.size(); ++i) row.elements.push_back(ReadElement(t[i], where));
    // A variable of the name that no element sets would always read "-".
    for (char c : row.name) {
      if (c < '0' || c > '9') continue;
      bool set = false;
      for (const PatternElement& e : row.elements) {
        set = set || (e.kind != PatternElement::Kind::Literal && e.text.find(c) != std::string::npos);
      }
      if (!set) Fail(where, std::string("the variable ") + c + " of the name is in no element");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<GovernmentRow> ReadGovernment(std::istream& in, const std::string& name) {
  std::vector<GovernmentRow> rows;
  std::set<std::string> verbs;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = name + ":" + std::to_string(number);
    const std::string text = WithoutComment(line);
    // all_of is true on an empty string, so a line that was only a comment is skipped as well.
    if (std::all_of(text.begin(), text.end(), IsBlank)) continue;
    // The first colon splits the verb from its companions; the verb is trimmed of blanks on both
    // sides.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) Fail(where, "a government line is VERB: COMPANION...");
    GovernmentRow row;
    row.where = where;
    std::size_t b = 0, e = colon;
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    row.verb = text.substr(b, e - b);
    if (row.verb.empty()) Fail(where, "no verb before the colon");
    if (!verbs.insert(row.verb).second) Fail(where, "the verb \"" + row.verb + "\" is given twice");
    for (const std::string& token : Tokens(text.substr(colon + 1), where))
      row.companions.push_back(ReadCompanion(token, where));
    if (row.companions.size() > kMostCompanions) Fail(where, "more than nine companions");
    // The subject may only stand first; a subject later in the list fails even when the first
    // companion is something else.
    for (std::size_t i = 1; i < row.companions.size(); ++i) {
      if (row.companions[i].kind == kSubject) Fail(where, "the subject must be the first companion");
    }
    std::set<std::string> seen;
    for (const Companion& c : row.companions) {
      // The key joins the kind's number with the word, so "se?" twice clashes but "acc" and "se?"
      // do not; prepositional companions are left out, so a verb may take several, even with the
      // same preposition.
      const std::string key = std::to_string(c.kind) + c.word;
      if (c.kind != kPrepositional && !seen.insert(key).second)
        Fail(where, "a companion is given twice");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void AddParserData(T_ZLZVSEBINA& content, const std::vector<PatternRow>& patterns,
                   const std::vector<GovernmentRow>& government, CompileReport& report) {
  // Entries by lemma text, with their categories.
  std::vector<char> category(content.gesla.size(), 0);
  // A lemma's paradigma indexes an entry; out-of-range values are skipped, a later lemma
  // overwrites an earlier one, and an entry no lemma points to keeps category 0, which only a
  // search for any category matches.
  for (const T_ZLZLEMA& l : content.leme) {
    if (l.paradigma >= 0 && static_cast<std::size_t>(l.paradigma) < category.size())
      category[static_cast<std::size_t>(l.paradigma)] = l.kategorija;
  }
  std::multimap<std::string, int> by_lemma;
  for (std::size_t i = 0; i < content.gesla.size(); ++i)
    by_lemma.emplace(content.gesla[i].besedilo, static_cast<int>(i));
  // The entry of a lemma (UTF-8) of the category ('?' or 0: any); -1 with a
  // problem when there is none or more than one.
  auto Find = [&](const std::string& lemma, char cat, const std::string& where) {
    // A lemma that cannot be converted finds no candidates and is reported as missing.
    const auto text = EntityText(lemma);
    std::vector<int> found;
    if (text) {
      for (auto [it, end] = by_lemma.equal_range(*text); it != end; ++it) {
        if (cat == 0 || cat == '?' || category[static_cast<std::size_t>(it->second)] == cat)
          found.push_back(it->second);
      }
    }
    if (found.size() == 1) return found[0];
    // A missing or ambiguous lemma becomes a report problem and -1 rather than an exception, so
    // one run lists every such lemma.
    report.problems.push_back(where + ": " + (found.empty() ? "no entry " : "more than one entry ") +
                              "\"" + lemma + "\"" + (cat && cat != '?' ? std::string(" of category ") + cat : ""));
    return -1;
  };

  // With no patterns the content's dictionary is left as it was, not replaced by an empty one.
  if (!patterns.empty()) {
    T_ZLZSLOVAR dictionary;
    dictionary.niz.assign(1, '\0');
    for (const PatternRow& row : patterns) {
      // Zero-initialised, so the strncpy copies of at most size-1 bytes into the name and texts
      // stay NUL-terminated.
      T_ZLZSLOVAR::AN an{};
      std::strncpy(an.ime, row.name.c_str(), sizeof an.ime - 1);
      an.stevilo = static_cast<std::int32_t>(row.elements.size());
      // All five slots are set to their empty values first; slots past the row's elements keep
      // all-ones tags, entry 0 and value 0.
      for (std::size_t j = 0; j < kMostElements; ++j) {
        an.oznake[j] = T_ZLZVREDNOST::Stevilo(0xFFFFFFFFu);
        an.gesla[j] = T_ZLZVREDNOST::Stevilo(0);
        an.vrednosti[j] = 0;
      }
      for (std::size_t j = 0; j < row.elements.size(); ++j) {
        const PatternElement& e = row.elements[j];
        std::strncpy(an.besedila[j], e.text.c_str(), sizeof an.besedila[j] - 1);
        if (e.kind == PatternElement::Kind::Literal) {
          an.gesla[j] = T_ZLZVREDNOST::Stevilo(0xFFFFFFFFu);
        } else if (e.kind == PatternElement::Kind::Entry) {
          // The template's first letter picks the category; an empty template or "?" accepts any,
          // so <biti>G seeks "biti" among category-G entries only.
          const int entry = Find(e.lemma, e.text.empty() ? 0 : e.text[0], row.where);
          // When Find fails the slot stores -1, with the problem already in the report.
          an.gesla[j] = T_ZLZVREDNOST::Geslo(entry);
        }
      }
      dictionary.an.push_back(an);
    }
    report.Count("parser patterns", patterns.size());
    content.slovar = std::move(dictionary);
  }

  std::map<int, int> feature_of;  // governed verb entry → its feature record
  for (const GovernmentRow& row : government) {
    const int verb = Find(row.verb, 'G', row.where);
    if (verb < 0) continue;
    T_ZLZGESLO& g = content.gesla[static_cast<std::size_t>(verb)];
    // An entry with expressions does not also take a component list, so such a verb is reported
    // and left unchanged.
    if (!g.izrazi.empty()) {
      report.problems.push_back(row.where + ": the verb \"" + row.verb +
                                "\" begins expressions, and an entry holds a component list or expressions");
      continue;
    }
    g.zKomponentami = true;
    g.prva = T_ZLZVREDNOST::Stevilo(0);
    g.druga = T_ZLZVREDNOST::Geslo(verb);
    g.komponente.clear();
    BYTE slot = 0;
    for (const Companion& c : row.companions) {
      T_ZLZKOMPONENTA k;
      // Slots run from 1 in the file's order, at most 9 as ReadGovernment allows.
      k.a = ++slot;
      k.b = c.kind;
      k.c = T_ZLZVREDNOST::Stevilo(c.optional ? 1 : 0);
      // A preposition's lemma such as "v (t)" is sought among category-D entries, "sebe" among
      // category-Z ones.
      k.d = c.word.empty() ? T_ZLZVREDNOST::Stevilo(0)
                           : T_ZLZVREDNOST::Geslo(Find(c.word, c.kind == kPrepositional ? 'D' : 'Z', row.where));
      k.e = T_ZLZVREDNOST::Stevilo(0);
      g.komponente.push_back(k);
    }
    // The verb's own feature record: the parser takes a government record
    // only from an analysis that has one.
    const int feature = static_cast<int>(content.znacilke.size());
    T_ZLZZNACILKA f;
    f.b0 = 'g';
    f.u1 = T_ZLZVREDNOST::Stevilo(0);
    f.u6 = T_ZLZVREDNOST::Stevilo(0);
    f.u10 = T_ZLZVREDNOST::Stevilo(0);
    f.u14 = T_ZLZVREDNOST::Stevilo(0);
    content.znacilke.push_back(f);
    feature_of.emplace(verb, feature);
    report.Count("verbs with government");
  }
  // Without governed verbs the walk over every word is skipped.
  if (feature_of.empty()) return;
  for (T_ZLZBESEDA& w : content.besede) {
    for (T_ZLZANALIZA& a : w.analize) {
      const auto it = feature_of.find(a.geslo);
      // Only an analysis with no feature record yet receives the verb's new one; one that already
      // has records keeps them and gets none.
      if (it != feature_of.end() && a.znacilke.empty()) a.znacilke.push_back(it->second);
    }
  }
}

}  // namespace lexcompile
