// Checks the word list built from the real analyser (scripts/
// build-lexicon-source.sh) against the layout's invariants and the exact
// tags other parts of the system compare. The folder comes from the
// environment variable LYR_LEXICON_SOURCE_DIR (default: build/lexicon of the
// source tree); without the files the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/tsv_files.h"

namespace lexsource {
namespace {

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("LYR_LEXICON_SOURCE_DIR");
  return dir ? dir : LYR_LEXICON_DEFAULT_DIR;
}

class RealDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(SourceDir() / "words.tsv");
    if (!in) return;
    words_ = new std::vector<WordRow>(ReadWords(in));
  }
  static void TearDownTestSuite() {
    delete words_;
    words_ = nullptr;
  }
  void SetUp() override {
    if (!words_) GTEST_SKIP() << "no word list in " << SourceDir();
  }
  static std::vector<WordRow>* words_;
};
std::vector<WordRow>* RealDataTest::words_ = nullptr;

bool Dashes(const Tag19& t, std::initializer_list<std::size_t> positions) {
  for (std::size_t p : positions) {
    if (t.at(p) != '-') return false;
  }
  return true;
}

// One row breaking a rule is enough to show; the count says how widespread.
void Expect(bool ok, const WordRow& w, const char* rule, std::map<std::string, int>& broken) {
  if (ok) return;
  if (broken[rule]++ == 0) {
    ADD_FAILURE() << rule << ": " << w.form << " " << w.lemma << " " << w.tag.text();
  }
}

TEST_F(RealDataTest, EveryRowKeepsTheLayoutsInvariants) {
  std::map<std::string, int> broken;
  const std::string categories = "SGPRZDVLMK";
  for (const WordRow& w : *words_) {
    const Tag19& t = w.tag;
    const char c = t.category();
    Expect(categories.find(c) != std::string::npos, w, "category", broken);
    Expect(t.at(18) == '-', w, "no mark in lexicon data", broken);
    const bool msg = t.at(2) == 'm' && t.at(3) == 'e';
    switch (c) {
      case 'S': {
        const bool acc = t.at(2) == 'm' && t.at(3) == 'e' && t.at(4) == 't';
        Expect(t.at(8) == t.at(3), w, "S8 copies S3", broken);
        Expect(acc || t.at(7) == '-', w, "S7 only on m sg acc", broken);
        Expect(Dashes(t, {5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17}), w, "S unused positions",
               broken);
        break;
      }
      case 'P': {
        const bool m_sg = t.at(3) == 'm' && t.at(4) == 'e';
        Expect((m_sg && (t.at(5) == 'i' || t.at(5) == 't')) || t.at(6) == '-', w,
               "P6 only on m sg nom and acc", broken);
        Expect((m_sg && t.at(5) == 't') || t.at(8) == '-', w, "P8 only on m sg acc", broken);
        Expect(Dashes(t, {7, 9, 10, 11, 12, 13, 14, 15, 16, 17}), w, "P unused positions", broken);
        break;
      }
      case 'G': {
        const char form = t.at(2);
        const bool finite = form == 'p' || form == 'v' || form == 'g';
        Expect(std::string("pvgdnm").find(form) != std::string::npos, w, "G2 form", broken);
        Expect(!finite || Dashes(t, {6, 7}), w, "G6-7 empty on finite forms", broken);
        Expect(!finite || t.at(8) == 'n' || t.at(8) == 'd', w, "G8 on finite forms", broken);
        Expect(finite || Dashes(t, {8, 9, 10, 11, 12, 13}), w, "G8-13 empty otherwise", broken);
        Expect(t.at(14) == 'd' || t.at(14) == 'n' || t.at(14) == 'v', w, "G14 aspect", broken);
        break;
      }
      case 'Z':
        Expect(t.at(10) == 's' || t.at(10) == 'p', w, "Z10 use", broken);
        Expect(!(t.at(1) == 'o' && t.at(8) == 'n') || t.at(17) == 'e', w, "Z17 on full forms",
               broken);
        break;
      case 'K':
        Expect(t.at(5) == 'b', w, "K5 words", broken);
        Expect((msg && (t.at(4) == 'i' || t.at(4) == 't')) || t.at(6) == '-', w,
               "K6 only on m sg nom and acc", broken);
        Expect((msg && t.at(4) == 't') || t.at(9) == '-', w, "K9 only on m sg acc", broken);
        break;
      case 'D':
        Expect(t.at(1) == 'p' && t.at(2) == 'e' && t.at(3) != '-', w, "Dpe and a case", broken);
        Expect(t.at(5) == '-' || w.lemma[0] == 'z' || w.lemma[0] == 'k', w, "D5 on s/z, k/h",
               broken);
        break;
      default:
        break;
    }
  }
  for (const auto& [rule, count] : broken) ADD_FAILURE() << count << " rows break: " << rule;
}

TEST_F(RealDataTest, TheWordsOtherPartsCompareExactlyHaveTheirTags) {
  std::set<std::pair<std::string, std::string>> tags;
  for (const WordRow& w : *words_) tags.emplace(w.form, w.tag.text());
  const std::pair<const char*, const char*> expected[] = {
      {"kot", "Somei---e"},
      {"kot", "Somet--ne"},
      {"leta", "Sosmi---m"},
      {"leta", "Sosmt---m"},
      {"leti", "Sosdi---d"},
      {"leti", "Sosdt---d"},
      {"let", "Sosdr---d"},
      {"januarja", "Somdi---d"},
      {"januarja", "Somdt---d"},
      {"stran", "Sozet---e"},
      {"stran", "Sozei---e"},
      {"pred", "Dpet"},
      {"za", "Dpet"},
      {"od", "Dper"},
      {"mene", "Zop-et--n-s------e-"},
      {"ena", "Kgzeib"},
      {"ni", "Gvpste--d-----n"},
      {"sem", "Gvpspe--n-----n"},
      {"bo", "Gvppte--n-----n"},
      {"z", "Dpeo-z"},
      {"dveh", "Kgm-rb----dr"},
      {"osmih", "Kgm-rb----mr"},
      {"petih", "Kgm-rb----mr"},
  };
  for (const auto& [form, tag] : expected) {
    EXPECT_TRUE(tags.count({form, Tag19::FromText(tag).text()})) << form << " " << tag;
  }
}

TEST_F(RealDataTest, ContractionsAndPronunciationsAreThere) {
  std::ifstream c(SourceDir() / "contractions.tsv");
  ASSERT_TRUE(c);
  bool zame = false;
  for (const ContractionRow& r : ReadContractions(c)) {
    zame = zame || (r.form == "zame" && r.tag.text() == "Zop-et--z-r--------" &&
                    r.parts.size() == 2 && r.parts[1].word == "mene");
  }
  EXPECT_TRUE(zame);

  std::ifstream p(SourceDir() / "pronunciations.tsv");
  if (!p) GTEST_SKIP() << "no pronunciations";
  std::size_t rows = 0, phonetic = 0;
  for (const PronunciationRow& r : ReadPronunciations(p)) {
    ++rows;
    if (r.phonetic.empty()) continue;
    ++phonetic;
    for (int code : ReadPhonetic(r.phonetic)) ASSERT_NE(code, 128) << r.form << " " << r.phonetic;
  }
  EXPECT_GT(rows, 100000u);
  EXPECT_GT(phonetic * 100, rows * 95);
}

}  // namespace
}  // namespace lexsource
