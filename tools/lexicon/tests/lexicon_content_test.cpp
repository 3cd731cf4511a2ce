// A small lexicon compiled end to end: merged, written by the library's
// writer into a folder and asked through the library's own load, as the
// self-check asks the real one; and the texts, classes and form groups
// the content is made of.
#include "tools/lexicon/lexicon_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "platform/utf8.h"
#include "tools/lexicon/invariants.h"
#include "tools/lexicon/lexicon_check.h"

namespace lexcompile {
namespace {

namespace fs = std::filesystem;
using lexsource::Tag19;

class TempFolder {
 public:
  TempFolder() {
    path_ = fs::temp_directory_path() /
            ("lexcompile_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code e;
    fs::remove_all(path_, e);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Lexicon Small(CompileReport& report) {
  const std::vector<lexsource::WordRow> words = {
      {"vejica", "vejica", Tag19::FromText("Sozei---e"), 0},
      {"vejice", "vejica", Tag19::FromText("Sozer---e"), 0},
      {"vejic", "vejica", Tag19::FromText("Sozmr---m"), 0},
      {"vejice", "vejica", Tag19::FromText("Sozmi---m"), 0},
      {"in", "in", Tag19::FromText("Vpe"), 0},
      {"Novak", "Novak", Tag19::FromText("Smmei---e"), 0},
      {"NATO", "NATO", Tag19::FromText("Szme----e"), 0},
  };
  HandData hand;
  std::istringstream in(
      "entry in (n)\n  in Vnei\n"
      "entry pet'5\n  cardinal pet pet\n"
      "entry peti'5\n  ordinal pet\n"
      "entry žaba\n  noun z žaba žab\n");
  ReadHandData(in, "test.lex", hand);
  return MergeLexicon(words, hand, report);
}

TEST(LexiconContentTest, TheWrittenLexiconAnswersItsKeysThroughTheLibrary) {
  CompileReport report;
  const Lexicon lexicon = Small(report);
  Pronunciations spoken;
  spoken["vejica"] = {"vejica", "vejíca", "vEj\"i:tsa"};
  spoken["žaba"] = {"žaba", "žába", "Z\"a:ba"};
  spoken["in"] = {"in", "", "\"in"};
  T_ZLZVSEBINA content = MakeContent(lexicon, spoken, report);
  ASSERT_TRUE(report.problems.empty());
  TempFolder folder;
  LnPisecZbirke writer;
  ASSERT_EQ(writer.ZapisiDatoteko(
                content, plat::Utf16FromUtf8((folder.path() / "LYSLSL.ZLZ").string()).c_str()),
            0)
      << writer.Napaka();

  std::vector<KeyCheck> keys = {
      {"vejica+Sozmr", "vejic", "t"},
      {"vejica+Sozei", "vejica", "t"},
      {"in (n)+Vnei", "in", "t"},
      {"in+V*", "", "t"},
      {"žaba+Sozmo", "žabami", "t"},
      {"pet'5+Kgmerb", "petih", "t"},
      {"peti'5+Kvmerbd--nei", "petega", "t"},
  };
  const CheckResult good = CheckLexicon(folder.path(), keys, &lexicon.contractions);
  EXPECT_TRUE(good.loaded);
  EXPECT_EQ(good.keys, keys.size());
  EXPECT_TRUE(good.missing.empty()) << good.missing.front();

  // What is not there, and a form that differs, are listed.
  const std::vector<KeyCheck> bad = {
      {"vejica+Sozmr", "vejice", "t"}, {"pika+Sozei", "", "t"}, {"in (n)+Gpn", "", "t"}};
  lexsource::ContractionRow zame{
      "zame", Tag19::FromText("Zop-et--z-r"), {{"za", Tag19::FromText("Dpet")}}, "rule"};
  const std::vector<lexsource::ContractionRow> rows = {zame};
  const CheckResult found = CheckLexicon(folder.path(), bad, &rows);
  ASSERT_EQ(found.missing.size(), 4u);
  EXPECT_NE(found.missing[0].find("gives \"vejic\", not \"vejice\""), std::string::npos);
  EXPECT_NE(found.missing[1].find("pika+Sozei: not found"), std::string::npos);
  EXPECT_NE(found.missing[2].find("in (n)+Gpn"), std::string::npos);
  EXPECT_NE(found.missing[3].find("contraction part \"za\""), std::string::npos);

  // A folder without a lexicon: the load itself is what is missing.
  TempFolder empty;
  const CheckResult none = CheckLexicon(empty.path() / "nothing", keys, &rows);
  EXPECT_FALSE(none.loaded);
  ASSERT_EQ(none.missing.size(), 1u);
}

// An entry with a reading of its own for a form gets that reading's text
// in its analysis; the form's other analyses keep the form's.
TEST(LexiconContentTest, AnAnalysisTakesItsEntrysOwnReading) {
  CompileReport report;
  const Lexicon lexicon = MergeLexicon(
      {
          {"obvestil", "obvestilo", Tag19::FromText("Sosmr---m"), 0},
          {"obvestil", "obvestiti", Tag19::FromText("Gpdr-emt------d"), 0},
      },
      HandData(), report);
  Pronunciations spoken;
  spoken["obvestil"] = {"obvestil", "obvestíl", "ObvEst\"i:l"};
  ReadingPronunciations readings;
  readings[ReadingKey("obvestiti", 'G', "obvestil")] = {"obvestil", "obvéstil", "Obv\"e:stil"};
  const T_ZLZVSEBINA c = MakeContent(lexicon, spoken, report, &readings);
  std::map<std::string, std::string> by_tag;
  for (const T_ZLZBESEDA& w : c.besede) {
    if (w.oblika != "obvestil") continue;
    for (const auto& a : w.analize)
      by_tag[a.oznaka] = c.besedila.at(static_cast<std::size_t>(a.besedilo));
  }
  ASSERT_EQ(by_tag.size(), 2u);
  EXPECT_EQ(by_tag.begin()->second, "Obv\"e:stil#obv&eacute;stil");  // G before S
  EXPECT_EQ(by_tag.rbegin()->second, "ObvEst\"i:l#obvest&iacute;l");
}

TEST(LexiconContentTest, AnalysesCarryTheirFormsTextsAndEntriesTheirClass) {
  CompileReport report;
  const Lexicon lexicon = Small(report);
  Pronunciations spoken;
  spoken["vejica"] = {"vejica", "vejíca", "vEj\"i:tsa"};
  spoken["vejice"] = {"vejice", "", "vEj\"i:tsE"};
  spoken["žaba"] = {"žaba", "žába", ""};  // no notation: the accented form alone
  const T_ZLZVSEBINA c = MakeContent(lexicon, spoken, report);
  auto text_of = [&](const std::string& form) -> std::string {
    for (const T_ZLZBESEDA& w : c.besede) {
      if (w.oblika == form) {
        const int t = w.analize.at(0).besedilo;
        return t < 0 ? "(none)" : c.besedila.at(static_cast<std::size_t>(t));
      }
    }
    return "(no form)";
  };
  EXPECT_EQ(text_of("vejica"), "vEj\"i:tsa#vej&iacute;ca");
  EXPECT_EQ(text_of("vejice"), "vEj\"i:tsE#vejice");
  EXPECT_EQ(text_of("&zcaron;aba"), "#&zcaron;&aacute;ba");
  EXPECT_EQ(text_of("vejic"), "(none)");
  // "in" has both entries, the ordinary conjunction first.
  for (const T_ZLZBESEDA& w : c.besede) {
    if (w.oblika != "in") continue;
    ASSERT_EQ(w.analize.size(), 2u);
    EXPECT_EQ(c.gesla.at(static_cast<std::size_t>(w.analize[0].geslo)).besedilo, "in");
    EXPECT_EQ(c.gesla.at(static_cast<std::size_t>(w.analize[1].geslo)).besedilo, "in (n)");
  }
  for (const T_ZLZGESLO& g : c.gesla) {
    const BYTE expected = g.besedilo == "Novak" ? 1 : g.besedilo == "NATO" ? 2 : 0;
    EXPECT_EQ(g.razred, expected) << g.besedilo;
  }
  // The paradigm keeps the look-up word as its lemma; neighbouring equal
  // forms share a group, others keep their place in the order.
  for (std::size_t i = 0; i < c.gesla.size(); ++i) {
    const T_ZLZPARADIGMA& p = c.paradigme[i];
    if (c.gesla[i].besedilo == "vejica") {
      EXPECT_EQ(p.lema, "vejica");
      ASSERT_EQ(p.oblike.size(), 3u);  // vejica; vejice (gen sg, nom pl); vejic
      EXPECT_EQ(p.oblike[0].ohrani, 6);
      EXPECT_EQ(p.oblike[0].pripona, "");
      EXPECT_EQ(p.oblike[1].pripona, "e");
      EXPECT_EQ(p.oblike[1].oznake.size(), 2u);
      EXPECT_EQ(p.oblike[2].ohrani, 5);
      EXPECT_EQ(p.oblike[2].pripona, "");
    }
    if (c.gesla[i].besedilo == "pet'5") {
      EXPECT_EQ(p.lema, "pet");
      // Per gender: pet (nom, acc), petih, petim, petih, petimi.
      EXPECT_EQ(p.oblike.size(), 15u);
    }
  }
  EXPECT_EQ(c.vrednostiGlave.size(), LN_NAJVEC_VREDNOSTI_GLAVE);
}

// Abbreviations are further forms of the full word's entry and tag: the
// look-up finds them, the key gives the full form, and their analyses carry
// the full form's text, never a spelling of their letters.
TEST(LexiconContentTest, AbbreviationsReadAsTheFullFormOfTheirTag) {
  const std::vector<lexsource::WordRow> words = {
      {"profesor", "profesor", Tag19::FromText("Somei---e"), 0},
      {"profesorja", "profesor", Tag19::FromText("Somer---e"), 0},
      {"profesorju", "profesor", Tag19::FromText("Somed---e"), 0},
  };
  HandData hand;
  std::istringstream in(
      "entry profesor\n"
      "  profesor Somei---e\n  prof. Somei---e\n"
      "  profesorja Somer---e\n  prof. Somer---e\n"
      "entry doktor\n  noun m doktor doktor animate\n  doktor Somei---e\n  dr. Somei---e\n"
      "entry na primer\n  na primer Rso\n  npr. Rso\n");
  ReadHandData(in, "test.lex", hand);
  CompileReport report;
  const Lexicon lexicon = MergeLexicon(words, hand, report);
  EXPECT_TRUE(CheckAbbreviations(lexicon).empty());
  Pronunciations spoken;
  spoken["profesor"] = {"profesor", "profésor", "prOf\"e:sOr"};
  spoken["profesorja"] = {"profesorja", "profesórja", "prOfEs\"o:rja"};
  spoken["doktor"] = {"doktor", "dôktor", "d\"O:ktOr"};
  spoken["prof."] = {"prof.", "", "p@r\"O:f"};  // the letters: never used
  const T_ZLZVSEBINA c = MakeContent(lexicon, spoken, report);
  ASSERT_TRUE(report.problems.empty());

  std::vector<std::string> texts;  // "form tag text" of every abbreviation analysis
  for (const T_ZLZBESEDA& w : c.besede) {
    if (!IsAbbreviation(w.oblika)) continue;
    for (const auto& a : w.analize) {
      texts.push_back(w.oblika + " " + Tag19::FromText(a.oznaka).text().substr(0, 9) + " " +
                      (a.besedilo < 0 ? "-" : c.besedila.at(static_cast<std::size_t>(a.besedilo))));
    }
  }
  const std::vector<std::string> expected = {
      "prof. Somei---e prOf\"e:sOr#prof&eacute;sor",
      "prof. Somer---e prOfEs\"o:rja#profes&oacute;rja",
      "dr. Somei---e d\"O:ktOr#d&ocirc;ktor",
      "npr. Rso------ -",  // the full form has no pronunciation: no text at all
  };
  EXPECT_EQ(texts, expected);

  TempFolder folder;
  LnPisecZbirke writer;
  T_ZLZVSEBINA content = c;
  ASSERT_EQ(writer.ZapisiDatoteko(
                content, plat::Utf16FromUtf8((folder.path() / "LYSLSL.ZLZ").string()).c_str()),
            0)
      << writer.Napaka();
  std::vector<KeyCheck> keys = AbbreviationKeys(hand);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[1].key, "profesor+Somer---e----------");
  EXPECT_EQ(keys[1].expected, "profesorja");
  EXPECT_EQ(keys[1].lookup, "prof.");
  // A look-up that finds the word under another tag or entry does not count.
  keys.push_back({"profesor+Somed---e", "profesorju", "t", "prof."});
  keys.push_back({"doktor+Somei---e", "doktor", "t", "prof."});
  const CheckResult r = CheckLexicon(folder.path(), keys, &lexicon.contractions);
  ASSERT_EQ(r.missing.size(), 2u);
  EXPECT_NE(r.missing[0].find("\"prof.\" is not found as profesor+Somed"), std::string::npos);
  EXPECT_NE(r.missing[1].find("\"prof.\" is not found as doktor+Somei"), std::string::npos);
}

TEST(LexiconContentTest, AnAccentedFormWithoutNotationIsTheWrittenFormAlone) {
  const Pronunciations p{{"gumb", {"gumb", "gúmb", "g\"umb"}},
                         {"gumba", {"gumba", "gúmba", ""}},
                         {"gumbu", {"gumbu", "", ""}}};
  const std::string full = EntryText("gumb", p);
  ASSERT_EQ(full.rfind("g\"umb#", 0), 0u) << full;
  const std::string written = full.substr(full.find('#') + 1);
  EXPECT_NE(written, "gumb");  // the accent is written as an entity
  // The engine's letter rules read the accented form; the text has no notation.
  const std::string alone = EntryText("gumba", p);
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(alone[0], '#');
  EXPECT_EQ(alone.find('#', 1), std::string::npos);
  EXPECT_EQ(EntryText("gumbu", p), "");
  EXPECT_EQ(EntryText("gumbom", p), "");
}

// The accent lines over a small lexicon: a suffix class changes the forms
// of its lemmas and moves the notation's stress, a single form wins over
// it, and a notation whose vowels do not pair is dropped.
TEST(LexiconContentTest, AccentCorrectionsMoveTheStress) {
  HandData hand;
  std::istringstream in(
      "accent-before nik S-m\naccent izlet izlét\naccent gradnika grádnika\naccent video vídeo\n");
  ReadHandData(in, "accents.lex", hand);
  std::vector<LexiconEntry> entries(2);
  entries[0].lemma = "uporabnik";
  entries[0].forms = {{"uporabnik", Tag19::FromText("Somei")}, {"uporabnika", Tag19::FromText("Somer")}};
  entries[1].lemma = "gradnik";
  entries[1].forms = {{"gradnik", Tag19::FromText("Somei")}, {"gradnika", Tag19::FromText("Somer")}};
  Pronunciations p{{"uporabnik", {"uporabnik", "uporábnik", "upOr\"a:bnik"}},
                   {"uporabnika", {"uporabnika", "uporabníka", "upOrabn\"i:ka"}},
                   {"gradnika", {"gradnika", "gradníka", "gradn\"i:ka"}},
                   {"izlet", {"izlet", "ízlet", "\"i:zlEt"}},
                   {"video", {"video", "vidéo", "vid\"e:O"}}};
  CompileReport report;
  CorrectAccents(hand, entries, p, report);
  EXPECT_EQ(p.at("uporabnika").accented, "uporábnika");
  EXPECT_EQ(p.at("uporabnika").phonetic, "upOr\"a:bnika");
  EXPECT_EQ(p.at("uporabnik").phonetic, "upOr\"a:bnik");  // already right
  EXPECT_EQ(p.at("gradnik").accented, "grádnik");        // had no pronunciation
  EXPECT_EQ(p.at("gradnik").phonetic, "");
  EXPECT_EQ(p.at("gradnika").accented, "grádnika");
  EXPECT_EQ(p.at("izlet").phonetic, "izl\"e:t");
  EXPECT_EQ(p.at("video").accented, "vídeo");
  EXPECT_EQ(p.at("video").phonetic, "v\"i:dEO");
  EXPECT_EQ(report.counts["forms stressed before a suffix (accent-before)"], 3u);
  EXPECT_EQ(report.counts["forms with an accent correction"], 3u);
}

TEST(LexiconContentTest, DictionaryWordsAndClasses) {
  const std::pair<const char*, const char*> words[] = {
      {"zavit/5zaviti", "zavit"},       {"nazaj (a)", "nazaj"}, {"pet'5", "pet"},
      {"speti {za PR6} KAM@", "speti"}, {"O'Neill", "O'Neill"}, {"v trenutku", "v trenutku"}};
  for (const auto& [lemma, word] : words) EXPECT_EQ(DictionaryWord(lemma), word);
  EXPECT_EQ(EntryClass("Ljubljana"), 1);
  EXPECT_EQ(EntryClass("ZN"), 2);
  EXPECT_EQ(EntryClass("Šmarje"), 1);
  EXPECT_EQ(EntryClass("ŠKD"), 2);
  EXPECT_EQ(EntryClass("A"), 1);
  EXPECT_EQ(EntryClass("pet'5"), 0);
}

}  // namespace
}  // namespace lexcompile
