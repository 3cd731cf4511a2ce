// Words of an analysis over the compiled Slovene lexicon: the tag, the
// entry text's form and pronunciation, and the Roman numeral exception.
// The folder is LYR_LEXICON_DIR; without the file the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/elements.h"
#include "synthesis/model/phonemes.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

class BesedaIzAnalize : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << LexiconDir();
    ASSERT_EQ(ZJTZacni(nullptr, plat::Utf16FromUtf8(LexiconDir().string()).c_str(), 1), REZ_V_REDU);
    ASSERT_EQ(ZJTUstvariZbirko(&m_Zbirka), REZ_V_REDU);
  }
  void TearDown() override {
    if (m_Zbirka) {
      ZJTSprostiZbirko(m_Zbirka);
      ZJTKoncaj();
    }
  }
  // The first analysis of a word: entry, tag offset, entry text.
  bool Analiza(const char16_t* beseda, T_LNANALIZABESEDE& a) {
    static T_LNANALIZABESEDE zapisi[ZJT_NAJVEC_ANALIZ];
    std::uint64_t n = 0;
    while (beseda[n]) ++n;
    if (ZJTAnalizirajBesedo(m_Zbirka, beseda, n, zapisi) <= 0) return false;
    a = zapisi[0];
    return true;
  }
  RZJTZbirka* m_Zbirka = nullptr;
};

TEST_F(BesedaIzAnalize, TakesTagFormAndPhonemesFromTheLexicon) {
  T_LNANALIZABESEDE a{};
  ASSERT_TRUE(Analiza(u"hi\u0161a", a));
  const char* tag = nullptr;
  ASSERT_EQ(ZJTDajOznako(m_Zbirka, a.oznaka & 0x3FFFFFFF, &tag), REZ_V_REDU);
  RLyrElBeseda w(m_Zbirka, static_cast<std::int32_t>(a.geslo), a.oznaka & 0x3FFFFFFF,
                 a.besedila[0], nullptr, u"hi\u0161a", 4, 0, 4);
  SCOPED_TRACE(OpisiElement(w));
  EXPECT_STREQ(w.Oznaka, tag);
  EXPECT_EQ(w.Analiza, static_cast<std::int32_t>(a.geslo));
  if (a.besedila[0] != 0) {
    EXPECT_EQ(w.VirOblike, VIR_LEKSIKON);
    EXPECT_FALSE(w.Oblika.Prazen());
    EXPECT_EQ(w.VirFonemov, VIR_LEKSIKON);
    ASSERT_FALSE(w.Fonemi.Prazen());
    for (std::uint64_t i = 0; i < w.Fonemi.Dolzina(); ++i) {
      EXPECT_TRUE(JeFonemInventarja(w.Fonemi[i]) || w.Fonemi[i] == FON_MEJA_ZLOGA ||
                  w.Fonemi[i] == FON_NEZNAN);
    }
  }
  // Without a tag offset: the open tag.
  RLyrElBeseda brez(m_Zbirka, 0, 0xFFFFFFFFu, 0, nullptr, u"x", 1, 0, 1);
  EXPECT_STREQ(brez.Oznaka, "-------------------");
  EXPECT_EQ(brez.VirOblike, VIR_NI);
  EXPECT_EQ(brez.VirFonemov, VIR_NI);
}

TEST_F(BesedaIzAnalize, ARomanNumeralGetsNoPhonemesFromTheLexicon) {
  T_LNANALIZABESEDE a{};
  ASSERT_TRUE(Analiza(u"hi\u0161a", a));
  if (a.besedila[0] == 0) GTEST_SKIP() << "no entry text";
  // Any entry text under a Roman numeral's tag: the form comes, the
  // phonemes do not.
  const std::uint32_t rimska = m_Zbirka->m_pZbirka->DodajOznako("Kgz--r-------------");
  RLyrElBeseda w(m_Zbirka, 1, rimska, a.besedila[0], nullptr, u"IV", 2, 0, 2);
  SCOPED_TRACE(OpisiElement(w));
  EXPECT_STREQ(w.Oznaka, "Kgz--r-------------");
  EXPECT_EQ(w.VirOblike, VIR_LEKSIKON);
  EXPECT_EQ(w.VirFonemov, VIR_NI);
  EXPECT_TRUE(w.Fonemi.Prazen());
}

}  // namespace
