// The parser's data in the compiled Slovene lexicon (scripts/build-lexicon.sh):
// verbs answer their government, and the parser's pattern matcher makes
// units of the lexicon's own patterns on real sentences. The folder is the
// setting LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/testing/real_lexicon.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/parser_data.h"

namespace lexcompile {
namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

class RealParserData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!lyrtest::HaveLexicon()) return;
    std::string dir = LexiconDir().string();
    // The folder path gets a trailing slash so that "Podatki/" joins it as a subfolder; base_ and
    // data_ are static because settings_ keeps their c_str() pointers for as long as the lexicon
    // lives.
    if (dir.back() != '/') dir += '/';
    base_ = plat::Utf16FromUtf8(dir);
    data_ = plat::Utf16FromUtf8(dir + "Podatki/");
    // Fields not assigned below stay zero; the settings must be complete before ZJTNaloziPodatke
    // reads them.
    std::memset(&settings_, 0, sizeof settings_);
    settings_.velikost = ZJT_VELIKOST_NASTAVITEV;
    settings_.osnovnaMapa = base_.c_str();
    settings_.podatkovnaMapa = data_.c_str();
    settings_.podatkovnaMapa2 = data_.c_str();
    settings_.predhodnoNalozi = 1;
    // A failed load leaves loaded_ false and lexicon_ null, so SetUp skips every test and
    // TearDownTestSuite does not call SprostiSlovarje.
    if (ZJTNaloziPodatke(&settings_) != 0) return;
    loaded_ = true;
    lexicon_ = std::make_unique<LnZbirka2SLSL>(&settings_);
  }
  // The lexicon object is destroyed before the loaded dictionaries are released, and the release
  // runs only after a successful load.
  static void TearDownTestSuite() {
    lexicon_.reset();
    if (loaded_) SprostiSlovarje();
    loaded_ = false;
  }
  // DajAN returns the number of AN patterns, so 0 means the lexicon was built without parser data;
  // every test is then skipped rather than failed.
  void SetUp() override {
    if (!lexicon_) GTEST_SKIP() << "no lexicon in " << LexiconDir();
    ASSERT_EQ(lexicon_->Stanje(), 0);
    const T_LNVZORECAN* patterns = nullptr;
    if (lexicon_->DajAN(&patterns) == 0)
      GTEST_SKIP() << "the lexicon in " << LexiconDir() << " has no parser data (scripts/build-lexicon.sh)";
  }

  // The key is converted to entity text, the form the lexicon's keys use ("hiša" as
  // "hi&scaron;a"); a failed lookup returns 0, which the tests assert against, and the tag is
  // dropped.
  static DWORD Entry(const std::string& key_utf8) {
    DWORD entry = 0, tag = 0;
    const std::string key = *EntityText(key_utf8);
    return lexicon_->PoisciLemoOznako(key.c_str(), &entry, &tag) == 0 ? entry : 0;
  }

  // A text through the tokenizer, the tagger and the parser in a mode:
  // the 8-bit text and the tokens before and after the parser.
  struct Parsed {
    // sgml owns the 8-bit text that the token offsets in tagged and out point into; Text() gives
    // "" instead of null so offsets can always be added to it.
    RNizA sgml;
    LnPodatkiBesedila tagged, out;
    const char* Text() const { return sgml.Podatki() ? sgml.Podatki() : ""; }
  };
  static T_REZULTAT Parse(LnAnalizaSL& parser, const std::string& utf8, std::uint32_t mode, Parsed& p);

  // The units the parser's matcher makes of the sentence's committed
  // readings, each as "words CLASS" ("videl GDE"), "+" after the class when
  // the unit carries its verb's government.
  static std::vector<std::string> Units(const std::string& utf8);
  // The phrases the phrase search of mode 0 stores for a sentence, each as
  // "words: annotation" with the leaves left out and the open nodes closed.
  static std::vector<std::string> Phrases(const std::string& utf8);

  // Shared by every test in the suite and set once in SetUpTestSuite.
  static std::u16string base_, data_;
  static T_ZJTNASTAVITVE settings_;
  static bool loaded_;
  static std::unique_ptr<LnZbirka2SLSL> lexicon_;
};

std::u16string RealParserData::base_, RealParserData::data_;
T_ZJTNASTAVITVE RealParserData::settings_;
bool RealParserData::loaded_ = false;
std::unique_ptr<LnZbirka2SLSL> RealParserData::lexicon_;

// Turns a span of the 8-bit SGML text back into UTF-8; if the conversion fails, the raw bytes are
// returned unchanged.
std::string Utf8(const char* text, std::size_t length) {
  RNizU s;
  if (DodeliSgml(s, text, length) != REZ_V_REDU) return std::string(text, length);
  return plat::Utf8FromUtf16(std::u16string_view(s.Podatki(), s.Dolzina()));
}

// The stages run in order (SGML conversion, tokenizer, tagger, parser); each later stage runs only
// while the previous one returned REZ_V_REDU, and the first failure is returned.
T_REZULTAT RealParserData::Parse(LnAnalizaSL& parser, const std::string& utf8, std::uint32_t mode, Parsed& p) {
  LnRezalnikSL tokenizer(lexicon_.get());
  LnOznacevalnikSL tagger(lexicon_.get());
  const std::u16string text = plat::Utf16FromUtf8(utf8);
  RDinTabela<T_DoLoCeNiRaZrEz> spans;
  T_REZULTAT r = REZ_V_REDU;
  const std::uint64_t n = PretvoriVSgml(p.sgml, spans, text.c_str(), 0, UINT64_MAX, nullptr, 0, &r);
  const char* t = p.Text();
  // Without special spans the tokenizer and tagger get null rather than a pointer into an empty
  // table.
  const T_DoLoCeNiRaZrEz* s = spans.Stevilo() ? spans.Podatki() : nullptr;
  r = tokenizer.Razrezi(&p.tagged, t, static_cast<std::int32_t>(n), -1, 0, s);
  if (r == REZ_V_REDU) r = tagger.Oznaci(&p.tagged, t, s);
  if (r == REZ_V_REDU) r = parser.Analiziraj(t, &p.tagged, &p.out, -1, mode);
  return r;
}

// Two analyzers are used: parser runs the whole pipeline in the mode without subordinate clauses,
// and matcher, which has not run, is pointed by hand at parser's output so that only pattern
// matching runs on it.
std::vector<std::string> RealParserData::Units(const std::string& utf8) {
  LnAnalizaSL parser(lexicon_.get());
  LnAnalizaSL matcher(lexicon_.get());
  EXPECT_GT(matcher.m_SteviloVzorcev, 50);  // the lexicon's own patterns
  Parsed p;
  const T_REZULTAT r = Parse(parser, utf8, LN_NACIN_BREZ_ODVISNIKOV, p);
  const char* t = p.Text();
  LnPodatkiBesedila& out = p.out;
  EXPECT_EQ(r, REZ_V_REDU);

  // The whole text as one sentence, as the subordinate-clause pass gives
  // the matcher each sentence.
  const std::int32_t words = std::min(out.m_SteviloBesed, 300);
  matcher.m_pBesedilo = t;
  matcher.m_pVhod = &out;
  matcher.m_PrvaBeseda = 0;
  matcher.m_SteviloBesed = words;
  matcher.m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
  matcher.m_pStavki[LN_CELA_POVED].koncnaBeseda = words;
  // The unit count is reset so that the list holds only the units found in this loop, one
  // PoisciVzorce call per starting word.
  matcher.m_SteviloEnot = 0;
  for (std::int32_t w = 0; w < words; ++w) matcher.PoisciVzorce(w);
  std::vector<std::string> units;
  for (std::int32_t u = 0; u < matcher.m_SteviloEnot; ++u) {
    const T_ENOTA& e = matcher.m_pEnote[u];
    std::string line;
    // The k < words bound keeps a unit that reaches past the capped word count from reading beyond
    // it.
    for (std::int32_t k = e.zacetek; k < e.zacetek + e.steviloBesed && k < words; ++k) {
      if (!line.empty()) line += ' ';
      line += Utf8(t + out.m_BesedaZacetek[k], static_cast<std::size_t>(out.m_BesedaDolzina[k]));
    }
    line += ' ';
    // Only the first three characters of razred, the class, are printed.
    line.append(e.razred, 3);
    if (e.imaVladanje) line += '+';
    // Repeated lines are dropped, but one word may still give several units: "sem GPO" and "sem
    // GOS+" are different lines and both are kept.
    if (std::find(units.begin(), units.end(), line) == units.end()) units.push_back(line);
  }
  // Drops the matcher's pointer into p.out, which is local to this function.
  matcher.m_pVhod = nullptr;
  return units;
}

// The annotation without its leaves ("[...]", "<...>", entry parts
// "{entry;tag}"): structure and literal values.
std::string WithoutLeaves(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Each opener is paired with its closer. For "(-JED:[hiša])" the bracketed part is skipped,
    // giving "(-JED:)". "{12}" has no ';' and is kept as a literal, while "{entry;tag}" is
    // dropped.
    const char end = t[i] == '[' ? ']' : t[i] == '<' ? '>' : t[i] == '{' ? '}' : 0;
    if (end) {
      const std::size_t z = t.find(end, i);
      // An opener without a closer ends the output there, so the rest of the text is lost.
      if (z == std::string::npos) break;
      if (end == '}' && t.substr(i, z - i).find(';') == std::string::npos) {
        r += t.substr(i, z + 1 - i);  // a literal value
      }
      // i moves to the closer and the loop's ++i steps past it.
      i = z;
      continue;
    }
    r += t[i];
  }
  return r;
}

// Runs the full mode (LN_NACIN_VSE) and reads the phrases the parser keeps in m_pFraze after the
// run.
std::vector<std::string> RealParserData::Phrases(const std::string& utf8) {
  LnAnalizaSL parser(lexicon_.get());
  Parsed p;
  const T_REZULTAT r = Parse(parser, utf8, LN_NACIN_VSE, p);
  const char* t = p.Text();
  const LnPodatkiBesedila& tagged = p.tagged;
  EXPECT_EQ(r, REZ_V_REDU);
  std::vector<std::string> phrases;
  for (std::int32_t i = 0; i < parser.m_SteviloFraz; ++i) {
    const T_FRAZA& f = parser.m_pFraze[i];
    // Phrases with no annotation text, or with a word span outside the tagged words, are skipped.
    if (f.besedilo <= 0 || f.zacetek < 0 || f.konec > tagged.m_SteviloBesed) continue;
    std::string line;
    for (std::int32_t k = f.zacetek; k < f.konec; ++k) {
      if (!line.empty()) line += ' ';
      line += Utf8(t + tagged.m_BesedaZacetek[k], static_cast<std::size_t>(tagged.m_BesedaDolzina[k]));
    }
    // The annotation is a zero-terminated string at offset besedilo in m_pZnaki; oklepaji closing
    // parentheses are added to close its open nodes, and a negative count adds none.
    std::string annotation(parser.m_pZnaki + f.besedilo);
    annotation.append(static_cast<std::size_t>(f.oklepaji > 0 ? f.oklepaji : 0), ')');
    line += ": " + WithoutLeaves(annotation);
    if (std::find(phrases.begin(), phrases.end(), line) == phrases.end()) phrases.push_back(line);
  }
  return phrases;
}

// For each verb, stevilo is the number of companions, drugiBajti their kinds, prveBesede the
// optional flag and drugeBesede the preposition entry.
TEST_F(RealParserData, FrequentVerbsAnswerTheirGovernment) {
  T_LNVLADANJE v{};
  const DWORD dati = Entry("dati+G*");
  ASSERT_NE(dati, 0u);
  ASSERT_EQ(lexicon_->DajVladanjeGesla(dati, &v), 0);
  EXPECT_EQ(v.druga, dati);
  ASSERT_EQ(v.stevilo, 3u);  // subj dat? acc
  EXPECT_EQ(v.drugiBajti[0], kSubject);
  EXPECT_EQ(v.drugiBajti[1], kDative);
  // The dative is written "dat?", so its optional flag is 1, while the accusative's is 0.
  EXPECT_EQ(v.prveBesede[1], 1u);
  EXPECT_EQ(v.drugiBajti[2], kAccusative);
  EXPECT_EQ(v.prveBesede[2], 0u);

  ASSERT_EQ(lexicon_->DajVladanjeGesla(Entry("iti+G*"), &v), 0);
  ASSERT_GE(v.stevilo, 2u);
  EXPECT_EQ(v.drugiBajti[1], kPrepositional);
  // The preposition is compared by entry number, so it must be exactly the entry "v (t)", not
  // another entry with the same form.
  EXPECT_EQ(v.drugeBesede[1], Entry("v (t)+D*"));

  ASSERT_EQ(lexicon_->DajVladanjeGesla(Entry("govoriti+G*"), &v), 0);
  // The loop searches the whole list, so the test does not depend on where the two prepositions
  // stand in it.
  bool o = false, z = false;
  for (std::uint32_t i = 0; i < v.stevilo; ++i) {
    o = o || v.drugeBesede[i] == Entry("o (m)+D*");
    z = z || v.drugeBesede[i] == Entry("z (o)+D*");
  }
  EXPECT_TRUE(o && z) << "govoriti o + locative, z + instrumental";

  // An impersonal verb has an empty list; a noun none at all.
  ASSERT_EQ(lexicon_->DajVladanjeGesla(Entry("deževati+G*"), &v), 0);
  EXPECT_EQ(v.stevilo, 0u);
  // The two cases differ: a verb without companions returns 0 with a count of 0, while a word with
  // no list at all returns -1.
  EXPECT_EQ(lexicon_->DajVladanjeGesla(Entry("hiša+S*"), &v), -1);
}

TEST_F(RealParserData, ThePatternsMakeUnitsOfRealSentences) {
  struct Case {
    const char* sentence;
    std::vector<std::string> units;
  };
  const Case cases[] = {
      {"Včeraj sem videl staro hišo na hribu.",
       {"Včeraj PRS", "sem GPO", "sem GOS+", "videl GDE+", "staro PRV", "hišo JED", "na PRE",
        "hribu JED", ". LOC"}},
      {"Dal mu je knjigo.", {"Dal GDE+", "mu JED", "je GPO", "je GOS+", "knjigo JED", ". LOC"}},
      {"Bom šel v mesto.", {"Bom GPO", "šel GDE+", "v PRE", "mesto JED"}},
      {"5. maja 2021 smo se vrnili domov.",
       {"5. DXD", "maja DXM", "2021 DXL", "smo GPO", "se GSE", "vrnili GDE+", "domov PRS"}},
      // Several words as one unit; an infinitive after a modal verb; a
      // subordinate clause and its conjunction.
      {"Ravnali smo v skladu z zakonom, ker moramo delati.",
       {"v skladu z PRE", ", LOC", "ker VEZ", "moramo GOS+", "delati GND+"}},
      {"Vem, da ne bo prišel, ki je rekel.", {"Vem GOS+", "da VEZ", "ne GNE", "bo GPO", "ki VEZ"}},
  };
  // Only presence is checked: each expected unit must appear, and extra units do not fail the
  // test.
  for (const Case& c : cases) {
    const std::vector<std::string> units = Units(c.sentence);
    std::string all;
    // The full unit list is collected only for the failure message.
    for (const std::string& u : units) all += "[" + u + "] ";
    for (const std::string& want : c.units) {
      EXPECT_NE(std::find(units.begin(), units.end(), want), units.end())
          << c.sentence << ": no unit \"" << want << "\" among " << all;
    }
  }
}

TEST_F(RealParserData, ThePhraseRulesBuildPhrasesOfThePatterns) {
  struct Case {
    const char* sentence;
    std::vector<std::string> phrases;
  };
  const Case cases[] = {
      {"Zelo lepa stara hiša stoji v vasi brez cerkve.",
       {"Zelo lepa stara hiša: (-SFR:(-DSF:(-PFR:(-DPF:(-PRF:(-PRSo:)),(-PRVo:)),(-DPF:(-PRVo:))),"
        "(-JED:(-SAMe:))))",
        "v vasi brez cerkve: (-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:)),(-PZV:(-PRE:),(-SFR:(-DSF:"
        "(-JED:(-SAMe:))))))))"}},
      {"Janez in Marko sta mu dala knjigo.",
       {"Janez in Marko: (-SFR:(-DSF:(-JED:(-SAMe:))),(-VEZ:),(-DSF:(-JED:(-SAMe:))))",
        "mu: (-SFR:(-DSF:(-JED:(-OSZnemt:))))"}},
      {"5. maja 2021 smo se vrnili v skladu z zakonom.",
       {"5. maja 2021: (-PDOc:(-XLEa:{a,a05,be,a-2021}))",
        "v skladu z zakonom: (-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:)))))"}},
      {"Kupil sem 12 knjig in dve novi mizi.",
       {"12 knjig: (-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:{12}))),(-JED:(-SAMm:)))))"}},
  };
  // Each expected phrase must match one line exactly, words and leafless annotation alike; other
  // phrases may also appear.
  for (const Case& c : cases) {
    const std::vector<std::string> phrases = Phrases(c.sentence);
    std::string all;
    for (const std::string& p : phrases) all += "\n  " + p;
    for (const std::string& want : c.phrases) {
      EXPECT_NE(std::find(phrases.begin(), phrases.end(), want), phrases.end())
          << c.sentence << ": no phrase \"" << want << "\" among" << all;
    }
  }
}

// Mode 0 over a paragraph with the lexicon's patterns: every sentence is
// written, phrases are found, and both searches keep to their limits.
TEST_F(RealParserData, ModeZeroRunsOverAParagraphWithThePatterns) {
  const std::string paragraph =
      "Zelo lepa stara hiša stoji v vasi brez cerkve na hribu. Janez in Marko sta šla tudi v mesto, "
      "ker sta hotela kupiti kruh. Vem, da bo jutri deževalo. Rekel je: „Pridem ob 7 uri.“ "
      "To je hiša mojega očeta in mož visoke rasti, kar vsi vedo. Če boš prišel, ti bom pokazal "
      "knjige, ki sem jih kupil pred 7 leti. 5. maja 2021 smo se vrnili domov.";
  LnAnalizaSL parser(lexicon_.get());
  ASSERT_EQ(parser.Stanje(), 0);
  Parsed p;
  const T_REZULTAT r = Parse(parser, paragraph, LN_NACIN_VSE, p);
  const LnPodatkiBesedila& tagged = p.tagged;
  const LnPodatkiBesedila& out = p.out;
  ASSERT_EQ(r, REZ_V_REDU);
  // Every sentence the tokenizer found must also be written by the parser.
  EXPECT_EQ(out.m_SteviloPovedi, tagged.m_SteviloStavkov);
  EXPECT_GE(out.m_SteviloPovedi, 7);
  // m_NajvecFrazDoslej above 0 shows that the phrase search stored at least one phrase.
  EXPECT_GT(parser.m_NajvecFrazDoslej, 0);
  EXPECT_LE(parser.m_NajvecKorakovFraz, 100001);
  EXPECT_LE(parser.m_NajvecKorakovStavkov, 200001);
}

// Mode 0 joins clauses the cutter split too eagerly (in front of "in" in
// a coordinated subject) but never across a comma that ends a clause: a
// joined reading would take the comma's pause out of the prosody.
TEST_F(RealParserData, ModeZeroJoinsClausesOnlyWhereNoCommaEndsOne) {
  struct Case {
    const char* text;
    std::int32_t clauses;
  };
  const Case cases[] = {
      {"Jutri grem v mesto, potem pa domov.", 2},
      {"Hiša, ki stoji na hribu, je stara.", 3},
      {"Janez in Marko sta kupila kruh.", 1},
      {"Kupil sem hiše, ceste in mostove.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh parser for each case, so no state carries over between texts.
    LnAnalizaSL parser(lexicon_.get());
    Parsed p;
    const T_REZULTAT r = Parse(parser, c.text, LN_NACIN_VSE, p);
    const LnPodatkiBesedila& out = p.out;
    ASSERT_EQ(r, REZ_V_REDU);
    // For example, "Hiša, ki stoji na hribu, je stara." keeps 3 clauses because each comma ends
    // one, while "Janez in Marko sta kupila kruh." is joined back into 1.
    EXPECT_EQ(out.m_SteviloStavkov, c.clauses);
  }
}

}  // namespace
}  // namespace lexcompile
