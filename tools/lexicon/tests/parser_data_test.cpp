// The parser's pattern and government sources: the readers refuse what is
// malformed with its file and line, and what they read comes back from the
// written lexicon as the AN table and the verbs' component lists.
#include "tools/lexicon/parser_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "platform/utf8.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/tests/compiled_folder.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::WordRow;

// The source is named "p.txt" so that error messages carry "p.txt:N".
std::vector<PatternRow> Patterns(const std::string& text) {
  std::istringstream in(text);
  return ReadPatterns(in, "p.txt");
}

// The source is named "g.txt", giving "g.txt:N" in error messages.
std::vector<GovernmentRow> Government(const std::string& text) {
  std::istringstream in(text);
  return ReadGovernment(in, "g.txt");
}

// The message of the DataError the reader throws, "" when it reads.
template <typename Read>
std::string Refusal(Read read, const std::string& text) {
  // Only DataError is caught; any other exception propagates and fails the test. An empty result
  // means the text was accepted, so the substring checks that follow fail.
  try {
    read(text);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(ParserDataSource, PatternLinesAreReadIntoNamesAndElements) {
  const auto rows = Patterns(
      "# comment\n"
      "\n"
      "JED 012t-1------ s : So012   # a common noun\n"
      "PRE --0--------- - : <v (m)> <sklad>Somem <z (o)>Dpe0\n"
      "LOC ------------ - : \"„\"\n"
      "LOC ------------ - : '\"'\n"
      "GPO ------------ -gb : Gvg\n");
  // The comment line and the blank line are skipped but still counted, so the first row is at
  // "p.txt:3".
  ASSERT_EQ(rows.size(), 5u);
  // The class, agreement and attribute fields are joined without blanks: "JED" + "012t-1------" +
  // "s". The trailing "# a common noun" is dropped.
  EXPECT_EQ(rows[0].name, "JED012t-1------s");
  EXPECT_EQ(rows[0].where, "p.txt:3");
  ASSERT_EQ(rows[0].elements.size(), 1u);
  EXPECT_EQ(rows[0].elements[0].text, "So012");
  // Attribute letters "-" at the end are left off; the lemma may hold blanks.
  EXPECT_EQ(rows[1].name, "PRE--0---------");
  ASSERT_EQ(rows[1].elements.size(), 3u);
  // "<v (m)>" with nothing after it is an Entry element with empty text; "<sklad>Somem" keeps
  // "Somem" as its text.
  EXPECT_EQ(rows[1].elements[0].kind, PatternElement::Kind::Entry);
  EXPECT_EQ(rows[1].elements[0].lemma, "v (m)");
  EXPECT_EQ(rows[1].elements[0].text, "");
  EXPECT_EQ(rows[1].elements[1].text, "Somem");
  // Literal words are kept as the tokenizer writes them.
  EXPECT_EQ(rows[2].elements[0].kind, PatternElement::Kind::Literal);
  // A quoted literal, in double or single quotes, is stored in the tokenizer's entity form: „ as
  // "&bdquo;" and " as "&quot;".
  EXPECT_EQ(rows[2].elements[0].text, "&bdquo;");
  EXPECT_EQ(rows[3].elements[0].text, "&quot;");
  // Only trailing dashes are left off: the leading '-' of "-gb" stays, giving 13 dashes before
  // "gb".
  EXPECT_EQ(rows[4].name, "GPO-------------gb");
}

TEST(ParserDataSource, MalformedPatternLinesAreRefusedWithFileAndLine) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"JED 012t-1------ s So012", "CLASS AGREEMENT ATTRIBUTES"},
      {"Jed 012t-1------ s : So012", "three capital letters"},
      {"JED 012t-1----- s : So012", "not 12 small letters"},
      {"JED 012T-1------ s : So012", "not 12 small letters"},
      {"JED 012t-1------ abcdefghi : So012", "1 to 8 letters"},
      {"JED 012t-1------ s : So01", "the variable 2"},
      {"JED 012t-1------ s : so012", "category letter"},
      {"JED ------------ s : Sooooooooooooooooooo", "longer than 19"},
      {"JED ------------ s : S.", "a character other than"},
      {"JED ------------ s : S S S S S S", "more than five"},
      {"JED ------------ s : <v (m) So", "no closing >"},
      {"LOC ------------ - : \"abcdefghijklmnopqrst\"", "longer than 19 bytes"},
      {"LOC ------------ - : \"\"", "literal word"},
  };
  for (const auto& c : cases) {
    const std::string m = Refusal(Patterns, std::string("# first\n") + c.line + "\n");
    EXPECT_NE(m.find("p.txt:2: "), std::string::npos) << c.line << " → " << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.line << " → " << m;
  }
}

TEST(ParserDataSource, GovernmentLinesGiveCompanionsInOrder) {
  const auto rows = Government(
      "dati: subj dat? acc   # give\n"
      "stati (stojim): subj na+loc?\n"
      "deževati:\n"
      "zdeti: subj? dat? se?\n"
      "pustiti: subj acc? ocomp?\n");
  ASSERT_EQ(rows.size(), 5u);
  // A "?" marks a companion optional; "na+loc?" becomes a prepositional companion with the entry
  // "na (m)", "se?" becomes a reflexive one with the word "sebe", and a verb key may carry a
  // parenthesised part, as in "stati (stojim)".
  EXPECT_EQ(rows[0].verb, "dati");
  ASSERT_EQ(rows[0].companions.size(), 3u);
  EXPECT_EQ(rows[0].companions[0].kind, kSubject);
  EXPECT_FALSE(rows[0].companions[0].optional);
  EXPECT_EQ(rows[0].companions[1].kind, kDative);
  EXPECT_TRUE(rows[0].companions[1].optional);
  EXPECT_EQ(rows[0].companions[2].kind, kAccusative);
  EXPECT_EQ(rows[1].verb, "stati (stojim)");
  EXPECT_EQ(rows[1].companions[1].kind, kPrepositional);
  EXPECT_EQ(rows[1].companions[1].word, "na (m)");
  EXPECT_TRUE(rows[2].companions.empty());  // impersonal
  EXPECT_EQ(rows[3].companions[2].kind, kReflexive);
  EXPECT_EQ(rows[3].companions[2].word, "sebe");
  EXPECT_EQ(rows[4].companions[2].kind, kObjectComplement);  // "pustiti polje prazno"
  EXPECT_TRUE(rows[4].companions[2].optional);
}

TEST(ParserDataSource, MalformedGovernmentLinesAreRefusedWithFileAndLine) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"dati subj acc", "VERB: COMPANION"},
      {": subj", "no verb"},
      {"dati: subj dative", "unknown companion"},
      {"iti: subj v+acc", "must be optional"},
      {"iti: subj v+vocative?", "PREPOSITION+CASE"},
      {"smejati: subj se", "reflexive companion must be optional"},
      {"dati: acc subj", "subject must be the first"},
      {"dati: subj acc acc", "given twice"},
      {"dati: subj nom gen dat acc inf sup da se? si?", "more than nine"},
  };
  for (const auto& c : cases) {
    const std::string m = Refusal(Government, std::string("\n") + c.line + "\n");
    EXPECT_NE(m.find("g.txt:2: "), std::string::npos) << c.line << " → " << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.line << " → " << m;
  }
  // A verb repeated on a later line is refused at that later line, not at its first appearance.
  EXPECT_NE(Refusal(Government, "dati: subj\ndati: subj acc\n").find("g.txt:2: the verb \"dati\" is given twice"),
            std::string::npos);
}

// Builds a word row from a form, a lemma and a tag given as text; the last field is 0.
WordRow Row(const char* form, const char* lemma, const char* tag) {
  return {form, lemma, Tag19::FromText(tag), 0};
}

// A small lexicon with both sources compiled in, opened as the system
// opens it.
class ParserDataCompile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<WordRow> rows = {
        Row("dati", "dati", "Gpn-----------d"),    Row("dam", "dati", "Gppspe--n-----d"),
        Row("dal", "dati", "Gpdr-emt------d"),     Row("iti", "iti", "Gpn-----------n"),
        Row("grem", "iti", "Gppspe--n-----n"),     Row("v", "v (t)", "Dpet"),
        Row("v", "v (m)", "Dpem"),                 Row("mesto", "mesto", "Sosei---e"),
        Row("mesto", "mesto", "Soset---e"),        Row("maja", "maj", "Somer---e"),
        Row("se", "sebe", "Zp---t--k-s"),          Row("hiša", "hiša", "Sozei---e"),
        // Lemmas are found by their forms.
        Row("maj", "maj", "Somei---e"),            Row("sebe", "sebe", "Zp---r--n-s------e"),
    };
    // The rows are merged, made into content, the parser data added, and the result written and
    // opened; any problem the report collects stops the fixture.
    const Lexicon lexicon = MergeLexicon(rows, HandData{}, report_);
    content_ = MakeContent(lexicon, {}, report_);
    AddParserData(content_,
                  Patterns("JED 012t-1------ s : So012\n"
                           "DXM ------------ ae : <maj>S???r\n"
                           "PRE --0--------- - : <v (m)> <mesto>Sose0\n"
                           "LOC ------------ k : \".\"\n"),
                  Government("dati: subj dat? acc\niti: subj v+acc? se?\n"), report_);
    // front() is evaluated only when the assertion fails, that is, when problems is not empty.
    ASSERT_TRUE(report_.problems.empty()) << report_.problems.front();
    ASSERT_NO_FATAL_FAILURE(compiled_.Open(content_, "lexcompile_parser_data"));
    lexicon_ = &compiled_.Lexicon();
  }

  // A failed lookup is recorded as a test failure and returns 0.
  DWORD Entry(const char* key) {
    DWORD entry = 0, tag = 0;
    EXPECT_EQ(lexicon_->PoisciLemoOznako(key, &entry, &tag), 0) << key;
    return entry;
  }

  CompileReport report_;
  T_ZLZVSEBINA content_;
  CompiledFolder compiled_;
  LnZbirka2SLSL* lexicon_ = nullptr;
};

TEST_F(ParserDataCompile, ThePatternsAreTheShippedDictionarysAnTable) {
  const T_LNVZORECAN* an = nullptr;
  // DajAN returns the pattern count, 4 here, with the patterns in source order.
  ASSERT_EQ(lexicon_->DajAN(&an), 4);
  ASSERT_NE(an, nullptr);
  EXPECT_STREQ(an[0].ime, "JED012t-1------s");
  EXPECT_EQ(an[0].stevilo, 1);
  EXPECT_STREQ(an[0].besedila[0], "So012");
  // 0 in gesla means any entry and -1 in oznake any tag; -1 in gesla marks a literal word.
  EXPECT_EQ(an[0].gesla[0], 0);    // any entry
  EXPECT_EQ(an[0].oznake[0], -1);  // any tag
  EXPECT_EQ(static_cast<DWORD>(an[1].gesla[0]), Entry("maj+S*"));
  EXPECT_STREQ(an[1].besedila[0], "S???r");
  ASSERT_EQ(an[2].stevilo, 2);
  EXPECT_EQ(static_cast<DWORD>(an[2].gesla[0]), Entry("v (m)+D*"));
  // "<v (m)>" resolves to that entry alone, although "v (t)" has the same form "v".
  EXPECT_NE(an[2].gesla[0], static_cast<std::int32_t>(Entry("v (t)+D*")));
  EXPECT_EQ(static_cast<DWORD>(an[2].gesla[1]), Entry("mesto+S*"));
  EXPECT_EQ(an[3].gesla[0], -1);  // a literal word
  EXPECT_STREQ(an[3].besedila[0], ".");
}

TEST_F(ParserDataCompile, AGovernedVerbAnswersItsCompanions) {
  const DWORD dati = Entry("dati+G*"), iti = Entry("iti+G*");
  T_LNVLADANJE v{};
  ASSERT_EQ(lexicon_->DajVladanjeGesla(dati, &v), 0);
  EXPECT_EQ(v.prva, 0u);
  EXPECT_EQ(v.druga, dati);
  ASSERT_EQ(v.stevilo, 3u);
  const std::uint8_t kinds[] = {kSubject, kDative, kAccusative};
  const std::uint32_t flags[] = {0, 1, 0};
  for (std::uint32_t i = 0; i < 3; ++i) {
    // Companions are numbered from 1 in prviBajti; prva is 0 and druga is the verb's own entry,
    // and drugeBesede is 0 for every companion without a preposition.
    EXPECT_EQ(v.prviBajti[i], i + 1);  // numbered from 1
    EXPECT_EQ(v.drugiBajti[i], kinds[i]);
    EXPECT_EQ(v.prveBesede[i], flags[i]);
    EXPECT_EQ(v.drugeBesede[i], 0u);
  }
  ASSERT_EQ(lexicon_->DajVladanjeGesla(iti, &v), 0);
  ASSERT_EQ(v.stevilo, 3u);
  EXPECT_EQ(v.drugiBajti[1], kPrepositional);
  // "v+acc?" gives the optional flag 1 and the entry "v (t)"; "se?" gives the reflexive companion
  // the entry "sebe".
  EXPECT_EQ(v.prveBesede[1], 1u);
  EXPECT_EQ(v.drugeBesede[1], Entry("v (t)+D*"));
  EXPECT_EQ(v.drugiBajti[2], kReflexive);
  EXPECT_EQ(v.drugeBesede[2], Entry("sebe+Z*"));
  // Other words have no component list.
  EXPECT_EQ(lexicon_->DajVladanjeGesla(Entry("hi&scaron;a+S*"), &v), -1);
}

TEST_F(ParserDataCompile, EveryAnalysisOfAGovernedVerbHasAFeatureRecord) {
  T_LNANALIZABESEDE a[8];
  std::memset(static_cast<void*>(a), 0, sizeof a);
  // Each lookup writes into its own slot of a, with the remaining capacity shrinking by one each
  // time, so that the records can be compared afterwards.
  ASSERT_EQ(lexicon_->PoisciBesedo("dam", a, 8, 0), 1);
  const std::uint32_t dati = a[0].znacilke[0];
  EXPECT_NE(dati, 0u);
  ASSERT_EQ(lexicon_->PoisciBesedo("dal", a + 1, 7, 0), 1);
  // All forms of one governed verb share one feature record; another governed verb ("grem", of
  // iti) has a different record, and the noun has 0.
  EXPECT_EQ(a[1].znacilke[0], dati);  // one record for the verb
  ASSERT_EQ(lexicon_->PoisciBesedo("grem", a + 2, 6, 0), 1);
  EXPECT_NE(a[2].znacilke[0], 0u);
  EXPECT_NE(a[2].znacilke[0], dati);
  ASSERT_EQ(lexicon_->PoisciBesedo("hi&scaron;a", a + 3, 5, 0), 1);
  EXPECT_EQ(a[3].znacilke[0], 0u);
  // Every slot is cleared, including the ones never written, which were zeroed by the memset.
  for (T_LNANALIZABESEDE& x : a) PocistiAnalizo(x);
}

TEST(ParserDataCompileProblems, LemmasTheLexiconLacksFailTheCompile) {
  CompileReport report;
  const Lexicon lexicon = MergeLexicon(
      {Row("kot", "kot", "Somei---e"), Row("kot", "kot", "Vde"), Row("dam", "dati", "Gppspe--n-----d")},
      HandData{}, report);
  T_ZLZVSEBINA content = MakeContent(lexicon, {}, report);
  // Problems are collected in the report rather than thrown. "<kot>V" resolves because the
  // category V tells the two "kot" entries apart, and "dati" is found, so neither gives a problem.
  AddParserData(content,
                Patterns("VEZ ------------ zoo : <kot>V\n"   // the category tells the entries apart
                         "VEZ ------------ zoo : <kot>\n"    // two entries
                         "VEZ ------------ zoo : <ker>V\n"), // none
                Government("dati: subj acc\nbrati: subj acc?\ndati2: subj iz+gen?\n"), report);
  // The problems come in source order: two from the patterns, then two from the government lines.
  ASSERT_EQ(report.problems.size(), 4u);
  EXPECT_EQ(report.problems[0], "p.txt:2: more than one entry \"kot\"");
  EXPECT_EQ(report.problems[1], "p.txt:3: no entry \"ker\" of category V");
  EXPECT_EQ(report.problems[2], "g.txt:2: no entry \"brati\" of category G");
  EXPECT_EQ(report.problems[3], "g.txt:3: no entry \"dati2\" of category G");
  // The preposition of a verb the lexicon lacks is not looked for.
}

}  // namespace
}  // namespace lexcompile
