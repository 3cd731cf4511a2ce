// An analyser over the compiled Slovene lexicon (scripts/build-lexicon.sh):
// the library started on its folder, two sentences cut, tagged and parsed
// in both modes the engine uses. The folder is the setting LYR_LEXICON_DIR
// (the environment variable, else the CMake cache variable of that name);
// without the file the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/tag_table.h"
#include "language/parser/parser.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

// The first letters of the tags of the token's kept readings, the chosen
// one first.
std::string Vrste(RZJTAnalizator* a, int beseda) {
  const LnPodatkiBesedila& p = a->m_Rezultat;
  std::string vrste;
  for (int i = 0; i < p.m_BesedaSteviloAnaliz[beseda]; ++i) {
    const T_LNANALIZABESEDE& an = p.m_Analize[p.m_BesedaPrvaAnaliza[beseda] + i];
    const char* t = a->m_pZbirka->DajOznako(an.oznaka & LN_MASKA_OZNAKE);
    vrste.push_back(t && *t ? *t : '?');
  }
  return vrste;
}

TEST(RealAnalyserTest, TwoSentencesAreCutTaggedAndParsedInBothModes) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << LexiconDir();
  // Given without its separator, as a Linux folder.
  ASSERT_EQ(ZJTZacni(nullptr, plat::Utf16FromUtf8(LexiconDir().string()).c_str(), 1), REZ_V_REDU);
  RZJTAnalizator* a = nullptr;
  ASSERT_EQ(ZJTUstvariAnalizator(&a), REZ_V_REDU);
  ASSERT_NE(a, nullptr);

  const char* besedilo = "Danes je lep dan. Ma&ccaron;ka spi na mizi.";
  for (std::uint32_t nacin : {LN_NACIN_VSE, LN_NACIN_BREZ_ODVISNIKOV}) {
    SCOPED_TRACE(nacin);
    ZJTNastaviNacin(a, nacin);
    ASSERT_EQ(a->Analiziraj(besedilo, std::strlen(besedilo), 0, -1, nullptr), REZ_V_REDU);
    const LnPodatkiBesedila& p = a->m_Rezultat;
    ASSERT_EQ(p.m_SteviloBesed, 10);
    ASSERT_EQ(a->m_Povedi.Stevilo(), 2u);
    EXPECT_EQ(p.m_StavekPrvaBeseda[a->m_Povedi[1].prvi], 5);
    // Every word has a reading from the lexicon; the verbs are chosen as
    // verbs, and the nouns keep a noun reading.
    for (int i = 0; i < p.m_SteviloBesed; ++i) {
      if (!p.m_BesedaLocilo[i]) {
        EXPECT_GT(p.m_BesedaSteviloAnaliz[i], 0) << i;
      }
    }
    EXPECT_EQ(Vrste(a, 1).substr(0, 1), "G");  // je
    EXPECT_EQ(Vrste(a, 6).substr(0, 1), "G");  // spi
    EXPECT_NE(Vrste(a, 3).find('S'), std::string::npos);  // dan
    EXPECT_NE(Vrste(a, 8).find('S'), std::string::npos);  // mizi
  }
  EXPECT_EQ(ZJTSprosti(a), REZ_V_REDU);
  EXPECT_EQ(ZJTKoncaj(), REZ_V_REDU);
}

}  // namespace
