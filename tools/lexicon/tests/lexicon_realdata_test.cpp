// The compiled Slovene lexicon (scripts/build-lexicon.sh) as the system
// opens it: every key of the hand data and every numeral key answers, and
// words, their entry texts and guesses by endings come out as expected.
// The folder is the setting LYR_LEXICON_DIR (the environment variable, else
// the CMake cache variable of that name); without the file the tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_check.h"
#include "tools/lexicon/tests/phrase_lookup.h"

namespace lexcompile {
namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

// Each test of this fixture is skipped, not failed, when lyrtest::HaveLexicon finds no compiled
// lexicon, so a build without the data still passes.
class RealLexiconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp keeps the test body from running, and the message names the folder that
    // was searched.
    if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << LexiconDir();
  }
};

// Collects every key the compiled lexicon must answer and hands them all to CheckLexicon in one
// call. The keys are the expanded lines of keys.txt, then the keys derived from the hand data's
// numerals, then those from its abbreviations.
TEST_F(RealLexiconTest, TheSelfCheckListsNothing) {
  // The macro LYR_LEXICON_DATA serves as the hand data folder here and as the parent of keys.txt
  // on the next line.
  const HandData hand = ReadHandDataFolder(LYR_LEXICON_DATA);
  std::ifstream in(fs::path(LYR_LEXICON_DATA) / "keys.txt");
  std::vector<KeyCheck> keys = ExpandKeys(ReadKeys(in, "keys.txt"));
  // The braced list holds both derived vectors, so the loop appends the numeral keys and then the
  // abbreviation keys after the file's keys.
  for (const std::vector<KeyCheck>& more : {NumeralKeys(hand), AbbreviationKeys(hand)})
    keys.insert(keys.end(), more.begin(), more.end());
  // A lower bound on the key count guards against a short or empty key source, with which the
  // check below would list nothing and pass. ASSERT stops the test here.
  ASSERT_GT(keys.size(), 5000u);
  // CheckLexicon opens the lexicon from the folder on its own, apart from the Loaded helper below.
  const CheckResult r = CheckLexicon(LexiconDir(), keys);
  EXPECT_TRUE(r.loaded);
  // The count must equal the number handed in, so every key was tried and none was skipped.
  EXPECT_EQ(r.keys, keys.size());
  // More than 20 contraction parts shows that the contraction table was read at all.
  EXPECT_GT(r.contraction_parts, 20u);
  // Each missing key becomes its own failure, so the log lists all of them rather than only the
  // first.
  for (const std::string& m : r.missing) ADD_FAILURE() << m;
}

// Opens the compiled lexicon through the system's own load calls, with a base folder and a
// "Podatki/" data folder below it. The constructor does not throw when loading fails. Tests must
// check ok() before calling lexicon() or the look-up helpers, because those dereference lexicon_
// without checking it.
class Loaded {
 public:
  Loaded() {
    // The trailing slash is needed because the data folder is made by plain string appending.
    dir_ = LexiconDir().string() + "/";
    // The settings keep the c_str() pointers of base_ and data_. These strings must therefore stay
    // alive and unchanged while the lexicon is open.
    base_ = plat::Utf16FromUtf8(dir_);
    data_ = plat::Utf16FromUtf8(dir_ + "Podatki/");
    // Zeroing first leaves every setting that is not assigned below at zero.
    std::memset(&settings_, 0, sizeof settings_);
    settings_.velikost = ZJT_VELIKOST_NASTAVITEV;
    settings_.osnovnaMapa = base_.c_str();
    settings_.podatkovnaMapa = data_.c_str();
    // Both data folder settings point at the same folder.
    settings_.podatkovnaMapa2 = data_.c_str();
    settings_.predhodnoNalozi = 1;
    // Only a zero return counts as loaded. Any other value leaves ok_ false and lexicon_ empty.
    ok_ = ZJTNaloziPodatke(&settings_) == 0;
    // The lexicon object is made only after the data loaded, and it receives the address of
    // settings_.
    if (ok_) lexicon_ = std::make_unique<LnZbirka2SLSL>(&settings_);
    // The 256 records are the limit passed to every look-up, so no single look-up returns more
    // analyses than that.
    records_.resize(256);
    // The bytes are zeroed so that the destructor's PocistiAnalizo, which runs over all 256
    // records, finds zeros in the records that no look-up filled.
    std::memset(static_cast<void*>(records_.data()), 0, records_.size() * sizeof records_[0]);
  }
  ~Loaded() {
    // Teardown runs in the reverse order of setup: the records are cleared, then the lexicon
    // object goes, then SprostiSlovarje runs.
    for (T_LNANALIZABESEDE& a : records_) PocistiAnalizo(a);
    lexicon_.reset();
    SprostiSlovarje();
  }
  // A lexicon object that was built but whose Stanje() is not zero still counts as not loaded.
  bool ok() const { return ok_ && lexicon_ && lexicon_->Stanje() == 0; }
  LnZbirka& lexicon() { return *lexicon_; }

  // "lemma tag" of each analysis, in UTF-8.
  std::vector<std::string> Analyses(const std::string& word) {
    // Look-ups take the word as entity text, not UTF-8. Results are turned back into UTF-8 with
    // Utf8FromEntityText.
    const std::string w = *EntityText(word);
    // PoisciBesedo fills records_ and returns their count. A zero or negative count leaves the
    // result empty, because the loop below does not run.
    const std::int32_t n = lexicon_->PoisciBesedo(w.c_str(), records_.data(), records_.size(), 0);
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < n; ++i) {
      const T_LNANALIZABESEDE& a = records_[static_cast<std::size_t>(i)];
      // A null lemma shows as "?", so a record without a lemma still appears in the failure text.
      const char* lemma = lexicon_->DajLemo(a.geslo, w.c_str(), -1);
      // Each entry is the lemma, one space and the tag, the same shape as the expected strings,
      // e.g. "in Vpe----------------".
      out.push_back(Utf8FromEntityText(lemma ? lemma : "?") + " " + lexicon_->DajOznako(a.oznaka));
    }
    return out;
  }
  std::string Text(const std::string& word) {
    const std::string w = *EntityText(word);
    // The result is "" both for a word that is not found and for a word without an entry text, so
    // a test cannot tell these two cases apart.
    if (lexicon_->PoisciBesedo(w.c_str(), records_.data(), records_.size(), 0) <= 0) return "";
    // Only the first entry text of the first record is read. The texts of any later analyses are
    // ignored.
    const char* t = lexicon_->DajGeslo(records_[0].besedila[0]);
    return t ? Utf8FromEntityText(t) : "";
  }
  std::vector<std::string> Guesses(const std::string& word) {
    const std::string w = *EntityText(word);
    // Guessing fills the same records_ as PoisciBesedo, so each call overwrites what the previous
    // look-up left there.
    const std::int32_t n = lexicon_->UgibajPoKoncnici(w.c_str(), records_.data(), records_.size());
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < n; ++i) {
      const T_LNANALIZABESEDE& a = records_[static_cast<std::size_t>(i)];
      out.push_back(Utf8FromEntityText(lexicon_->DajLemo(a.geslo, w.c_str(), -1)) + " " +
                    lexicon_->DajOznako(a.oznaka));
    }
    return out;
  }

 private:
  std::string dir_;
  std::u16string base_, data_;
  T_ZJTNASTAVITVE settings_;
  bool ok_ = false;
  std::unique_ptr<LnZbirka2SLSL> lexicon_;
  // All three helpers share these records, so results must be copied out before the next look-up.
  std::vector<T_LNANALIZABESEDE> records_;
};

// Matches whole strings only, so a tag that differs in one dash does not count as present.
bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(RealLexiconTest, WordsTextsAndGuessesComeOutAsTheSystemNeedsThem) {
  Loaded l;
  ASSERT_TRUE(l.ok());
  // The ordinary conjunction first, the number reader's entry after it.
  const std::vector<std::string> in = l.Analyses("in");
  // The ASSERT makes sure in[0] exists before it is read.
  ASSERT_GE(in.size(), 2u);
  // Order matters only for the first reading, which must be exact. The second reading must be
  // present but may sit anywhere after it.
  EXPECT_EQ(in[0], "in Vpe----------------");
  EXPECT_TRUE(Has(in, "in (n) Vnei---------------"));
  // The corrected pronoun, which the contraction table's parts need.
  EXPECT_TRUE(Has(l.Analyses("nje"), "on Zotsmt--n-s------e-"));
  EXPECT_TRUE(Has(l.Analyses("njega"), "on Zotset--n-s------e-"));
  // The negative check on "ono" keeps this reading from being accepted if it were given to every
  // form of the lemma.
  EXPECT_FALSE(Has(l.Analyses("ono"), "on Zotset--n-s------e-"));
  // Numerals from the table, not the analyser's odd forms.
  EXPECT_TRUE(l.Analyses("eenega").empty());
  // A numeral lemma carries its value after an apostrophe, as in "sto'100".
  EXPECT_TRUE(Has(l.Analyses("stotih"), "sto'100 Kgm-rb----mr-------"));
  // Capital letters find the word as well.
  EXPECT_EQ(l.Analyses("Hiša"), l.Analyses("hiša"));
  // Entry texts: the pronunciation, "#", the accented form.
  const std::string text = l.Text("hiša");
  ASSERT_NE(text.find('#'), std::string::npos) << text;
  EXPECT_NE(text.find('"'), std::string::npos) << text;
  // Everything after the first '#' must equal the accented form. For example, "…#híša" gives
  // "híša".
  EXPECT_EQ(text.substr(text.find('#') + 1), "híša");
  // An abbreviation has the full word's analyses and entry text.
  EXPECT_EQ(l.Analyses("Dr."), l.Analyses("dr."));
  EXPECT_TRUE(Has(l.Analyses("dr."), "doktor Somer---e----------"));
  // The whole vector is compared, so "npr." must give exactly one analysis.
  EXPECT_EQ(l.Analyses("npr."), std::vector<std::string>{"na primer Rso----------------"});
  EXPECT_NE(l.Text("npr."), "");
  EXPECT_EQ(l.Text("npr."), l.Text("na primer"));
  EXPECT_EQ(l.Text("dr."), l.Text("doktor"));
  // An unknown word is guessed by its ending.
  const std::vector<std::string> guessed = l.Guesses("blablacija");
  // "blablacija" has no entry of its own, so its analyses can only come from guessing by the
  // ending.
  EXPECT_TRUE(Has(guessed, "blablacija Sozei---e---------x"))
      << (guessed.empty() ? "" : guessed[0]);
  EXPECT_TRUE(Has(l.Guesses("francoskega"), "francoski Pvomer------------x"));
}

// The analyser's closed-class readings that Slovene does not have are gone,
// and the grammar's are there (data/lexicon/closed.lex, one case each).
TEST_F(RealLexiconTest, ClosedClassWordsHaveTheGrammarsReadings) {
  Loaded l;
  ASSERT_TRUE(l.ok());
  // "has" readings must be present and "lacks" readings absent. An empty list leaves that side
  // unchecked, as for "topi" and "videni", which have only forbidden readings.
  struct Case {
    const char* word;
    std::vector<std::string> has, lacks;
  };
  const Case cases[] = {
      {"v", {"v (t) Dpet---------------", "v (m) Dpem---------------"}, {"v (r) Dper---------------"}},
      {"pri", {"pri (m) Dpem---------------"}, {"pri (d) Dped---------------"}},
      {"s", {"z (r) Dper-s-------------", "z (o) Dpeo-s-------------"}, {"z (t) Dpet-s-------------"}},
      {"z", {"z (o) Dpeo-z-------------"}, {"z (t) Dpet-z-------------"}},
      {"mimo", {"mimo (r) Dper---------------"}, {"mimo (t) Dpet---------------"}},
      {"naproti", {"naproti (d) Dped---------------"}, {"naproti (m) Dpem---------------"}},
      {"zoper", {"zoper (t) Dpet---------------"}, {"zoper (r) Dper---------------"}},
      {"nasproti", {"nasproti (d) Dped---------------"}, {}},
      {"ga",
       {"on Zotmer--k-s--------", "on Zotser--k-s--------", "on Zotmet--k-s--------",
        "on Zotset--k-s--------"},
       {"on Zot-er--k-s--------", "on Zot-et--k-s--------"}},
      {"mu", {"on Zotmed--k-s--------", "on Zotsed--k-s--------"}, {"on Zot-ed--k-s--------"}},
      {"jo", {"on Zotzet--k-s--------"}, {}},
      {"ji", {"on Zotzed--k-s--------"}, {}},
      {"ju", {"on Zot-dr--k-s--------", "on Zot-dt--k-s--------"}, {}},
      {"jih", {"on Zot-mr--k-s--------", "on Zot-mt--k-s--------"}, {}},
      {"se", {"sebe Zp---t--k-s--------", "sebe Zp---r--k-s--------"},
       {"sebe Zp---m--k-s--------", "sebe Zp---o--k-s--------"}},
      {"si", {"sebe Zp---d--k-s--------", "biti (v) Gvpsde--n-----n----"}, {}},
      {"svoja", {"svoj Zp-zei----p--------"}, {}},
      {"svoj", {"svoj Zp-mei----p--------"}, {"svoj Zp-zei----p--------"}},
      {"lepi", {"lep Pkomeid------------"}, {"lep Pkomein------------", "lep Pkometn-n----------"}},
      {"lep", {"lep Pkomein------------", "lep Pkometn-n----------"}, {}},
      {"topi", {}, {"top Pkomein------------"}},
      {"videni", {}, {"viden Pkomein------------"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = l.Analyses(c.word);
    // EXPECT rather than ASSERT, so every wrong reading of every word is reported in one run, each
    // with its word.
    for (const std::string& h : c.has) EXPECT_TRUE(Has(found, h)) << c.word << ": " << h;
    for (const std::string& h : c.lacks) EXPECT_FALSE(Has(found, h)) << c.word << ": " << h;
  }
}

// The analyser's expressions of several words are multi-word records: the
// look-up finds them over the words of real phrases.
TEST_F(RealLexiconTest, ExpressionsOfSeveralWordsAreFoundOverTheirWords) {
  Loaded l;
  ASSERT_TRUE(l.ok());
  // "slepi ulici" and "potnega lista" are inflected phrases. They must still find the base
  // expression, with the tag of their own case.
  const struct {
    const char* phrase;
    const char* expression;
  } cases[] = {
      {"medtem ko", "medtem ko Vde----------------"},
      {"potem ko", "potem ko Vde----------------"},
      {"prav tako", "prav tako Rso----------------"},
      {"še vedno", "še vedno Rso----------------"},
      {"slepa ulica", "slepa ulica Sozei---e----------"},
      {"slepi ulici", "slepa ulica Sozed---e----------"},
      {"potnega lista", "potni list Somer---e----------"},
      {"za razliko od", "za razliko od (r) Dper---------------"},
      {"na primer", "na primer Rso----------------"},
      {"v trenutku", "v trenutku Rso----------------"},
      {"družbe z omejeno odgovornostjo", "družba z omejeno odgovornostjo Sozer---e----------"},
  };
  for (const auto& c : cases) {
    // The look-up itself is ExpressionsAt from phrase_lookup.h, run over the words of the phrase.
    const std::vector<std::string> found = ExpressionsAt(l.lexicon(), c.phrase);
    EXPECT_TRUE(Has(found, c.expression))
        << c.phrase << ": " << (found.empty() ? "none" : found.front());
  }
  // Reversing the words of "medtem ko" must find nothing, so the look-up depends on word order and
  // not only on which words appear.
  EXPECT_TRUE(ExpressionsAt(l.lexicon(), "ko medtem").empty());
}

}  // namespace
}  // namespace lexcompile
