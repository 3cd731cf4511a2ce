// The word services over the compiled Slovene lexicon (scripts/build-lexicon.sh):
// numbers read in their forms, every numeral key the plan makes found and
// inflected, lemma-and-tag look-ups and entry texts. The folder is the
// setting LYR_LEXICON_DIR (the environment variable, else the CMake cache
// variable); without the file the tests skip.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/numeral_plan.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

class RealWordServicesTest : public ::testing::Test {
 protected:
  // Skips the test when there is no lexicon. The folder is passed with a trailing '/', and
  // m_Zagnano is set only once ZJTZacni has succeeded, so TearDown ends the library only if it was
  // started. m_Analize then holds ZJT_NAJVEC_ANALIZ zeroed records for every call to fill.
  void SetUp() override {
    if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << LexiconDir();
    const std::u16string mapa = plat::Utf16FromUtf8(LexiconDir().string() + "/");
    ASSERT_EQ(ZJTZacni(nullptr, mapa.c_str(), 1), REZ_V_REDU);
    m_Zagnano = true;
    ASSERT_EQ(ZJTUstvariZbirko(&m_Objekt), REZ_V_REDU);
    m_Analize.assign(ZJT_NAJVEC_ANALIZ, T_LNANALIZABESEDE{});
  }
  void TearDown() override {
    // Runs after a skip or a failed SetUp as well, when m_Objekt may still be null.
    ZJTSprosti(m_Objekt);
    if (m_Zagnano) ZJTKoncaj();
  }

  // The words of the numeral list.
  std::vector<std::string> Besede(std::int64_t stevilo, const char* oznaka) {
    // ZJTTvoriStevnik writes the words one after another, each ended by a NUL, with an empty word
    // closing the list. For example, "dva\0tisoč\0\0" gives {"dva", "tisoč"}. The outer loop stops
    // at that second NUL or at the buffer's end.
    std::vector<char16_t> seznam(ZJT_DOLZINA_STEVNIKA);
    EXPECT_EQ(ZJTTvoriStevnik(m_Objekt, stevilo, oznaka, m_Analize.data(), seznam.data()),
              REZ_V_REDU);
    std::vector<std::string> besede;
    for (std::size_t u = 0; u < seznam.size() && seznam[u] != 0;) {
      std::u16string beseda;
      while (u < seznam.size() && seznam[u] != 0) beseda.push_back(seznam[u++]);
      // Steps over the NUL that ended the word.
      ++u;
      besede.push_back(plat::Utf8FromUtf16(beseda));
    }
    return besede;
  }

  RZJTZbirka* m_Objekt = nullptr;
  bool m_Zagnano = false;
  std::vector<T_LNANALIZABESEDE> m_Analize;
};

// Joins with single blanks and no blank at either end; an empty list gives "".
std::string Skupaj(const std::vector<std::string>& besede) {
  std::string s;
  for (const std::string& b : besede) s += (s.empty() ? "" : " ") + b;
  return s;
}

TEST_F(RealWordServicesTest, NumbersReadInTheAskedForm) {
  struct Primer {
    std::int64_t stevilo;
    const char* oznaka;
    const char* besede;
  };
  const Primer primeri[] = {
      {2021, "Kgmeib", "dva tisoč enaindvajset"},
      {1000, "Kgmeib", "tisoč"},
      {1000000, "Kgmeib", "milijon"},
      {2000000, "Kgmeib", "dva milijona"},
      {5000000, "Kgmeib", "pet milijonov"},
      {5000000, "Kvmeib", "pet milijonti"},
      {1000000, "Kgmerb", "milijona"},
      {3000000000, "Kgmeib", "tri milijarde"},
      {-5, "Kgmeib", "minus pet"},
      {0, "Kgmeib", "nič"},
      {0, "Kvmeib", "ničti"},
      {105, "Kgmerb", "sto petih"},
      {1234, "Kgmerb", "tisoč dvesto štiriintridesetih"},
      {1001, "Kgmedb", "tisoč enemu"},
      {21, "Kvmerbd--nei", "enaindvajsetega"},
      {200, "Kvzeib", "dvestota"},
      {-9223372036854775807 - 1, "Kgmeib",
       "minus devet trilijonov dvesto triindvajset bilijard tristo dvainsedemdeset bilijonov "
       "šestintrideset milijard osemsto štiriinpetdeset milijonov sedemsto petinsedemdeset "
       "tisoč osemsto osem"},
  };
  // The expected words are compared as one blank-joined string, so a missing or extra word shows
  // in the failure message with its neighbours.
  for (const Primer& p : primeri) {
    const std::vector<std::string> besede = Besede(p.stevilo, p.oznaka);
    EXPECT_EQ(Skupaj(besede), p.besede) << p.stevilo << " " << p.oznaka;
    // One record for each word, with the tag of its form.
    for (std::size_t i = 0; i < besede.size(); ++i) {
      // Each word's record must have a nonzero entry and count exactly one word.
      EXPECT_NE(m_Analize[i].geslo, 0u) << p.stevilo << " word " << i;
      EXPECT_EQ(m_Analize[i].steviloBesed, 1u);
    }
    // The record after the last word has entry 0, which ends the list of records.
    EXPECT_EQ(m_Analize[besede.size()].geslo, 0u) << p.stevilo;
  }
}

// Every key and tag the plan makes for 0 to 999 and the scale words, in
// both kinds, is in the lexicon and gives a form: the list has a word for
// each planned word.
TEST_F(RealWordServicesTest, EveryPlannedNumeralWordIsFoundAndInflected) {
  // Holds 0 to 999. For each power of 1000 from 10^3 to 10^18 it adds v, 2v and 5v+1, then -1:
  // 1019 numbers in all.
  std::vector<std::int64_t> stevila;
  for (std::int64_t v = 0; v < 1000; ++v) stevila.push_back(v);
  for (std::int64_t v = 1000;; v *= 1000) {
    stevila.push_back(v);
    stevila.push_back(2 * v);
    stevila.push_back(5 * v + 1);
    // Breaks at 10^18 before the multiplication, because 10^21 would overflow int64. 2·10^18 and
    // 5·10^18+1 still fit.
    if (v == 1000000000000000000) break;
  }
  stevila.push_back(-1);
  std::vector<T_BESEDASTEVNIKA> nacrt(LN_NAJVEC_BESED_STEVNIKA);
  // Each tag has '-' in one letter, giving cardinal and ordinal kinds in several genders and
  // cases.
  for (const char* oznaka : {"Kgm-ib", "Kvm-ib", "Kgz-rb", "Kvs-mb"}) {
    for (std::int64_t v : stevila) {
      const std::size_t n = NacrtujStevnik(v, oznaka, nacrt.data(), nacrt.size());
      const std::vector<std::string> besede = Besede(v, oznaka);
      // Only the counts are compared. A planned word whose key the lexicon lacks shows up as fewer
      // words, and the failure then lists the planned keys.
      if (besede.size() == n) continue;
      std::string kljuci;
      for (std::size_t i = 0; i < n; ++i) kljuci += std::string(" ") + nacrt[i].kljuc;
      ADD_FAILURE() << v << " " << oznaka << ": " << besede.size() << " words of" << kljuci;
    }
  }
}

TEST_F(RealWordServicesTest, LemmaAndTagLookUpAndTheEntryForm) {
  std::uint32_t geslo = 0, oznaka = 0;
  // The lemma-and-tag text resolves to an entry number and a tag number. Those two together give
  // the form, here "minusa" for the asked tag.
  ASSERT_EQ(ZJTPoisciLemoOznako(m_Objekt, u"minus+Somer", &geslo, &oznaka), REZ_V_REDU);
  std::vector<char16_t> oblika(ZJT_DOLZINA_ZAPISA);
  ASSERT_EQ(ZJTTvoriObliko(m_Objekt, geslo, oznaka, oblika.data(), nullptr), REZ_V_REDU);
  EXPECT_EQ(std::u16string(oblika.data()), u"minusa");
  ASSERT_EQ(ZJTPoisciLemoOznako(m_Objekt, u"tisoč'1000+Kgmeib", &geslo, &oznaka), REZ_V_REDU);
  // An unknown lemma gives its own error code, not REZ_V_REDU.
  EXPECT_EQ(ZJTPoisciLemoOznako(m_Objekt, u"nepoznanka+Somei", &geslo, &oznaka),
            ZJT_NAPAKA_NI_LEME);
}

// A word's lemma is its entry's whole lemma: "danes" is not "dan", "roko"
// is "roka" and never "rok".
TEST_F(RealWordServicesTest, TheLemmaOfAWordsAnalysis) {
  std::vector<char16_t> lema(ZJT_DOLZINA_ZAPISA);
  // Analyses the word and asks for the lemma of each analysis, up to the count returned or the
  // first record with entry 0. An analysis whose lemma cannot be had is left out.
  auto Leme = [&](const std::u16string& beseda) {
    std::vector<std::string> leme;
    const std::int32_t n =
        ZJTAnalizirajBesedo(m_Objekt, beseda.data(), beseda.size(), m_Analize.data());
    for (std::int32_t i = 0; i < n && m_Analize[static_cast<std::size_t>(i)].geslo != 0; ++i)
      if (ZJTDajLemo(m_Objekt, m_Analize[static_cast<std::size_t>(i)].geslo, beseda.data(),
                     beseda.size(), lema.data()) == REZ_V_REDU)
        leme.push_back(plat::Utf8FromUtf16(lema.data()));
    return leme;
  };
  const std::vector<std::string> danes = Leme(u"danes");
  ASSERT_FALSE(danes.empty());
  for (const std::string& l : danes) EXPECT_EQ(l, "danes");
  const std::vector<std::string> roko = Leme(u"roko");
  EXPECT_NE(std::find(roko.begin(), roko.end(), "roka"), roko.end());
  EXPECT_EQ(std::find(roko.begin(), roko.end(), "rok"), roko.end());
  const std::vector<std::string> traja = Leme(u"traja");
  EXPECT_NE(std::find(traja.begin(), traja.end(), "trajati"), traja.end());
}

TEST_F(RealWordServicesTest, EntryTextsOfAWord) {
  ASSERT_GT(ZJTAnalizirajBesedo(m_Objekt, u"hiša", 4, m_Analize.data()), 0);
  // Takes the first text of the first analysis. Its written form carries the accent mark, and its
  // pronunciation is expected to contain a '"'.
  const std::uint32_t besedilo = m_Analize[0].besedila[0];
  std::vector<char16_t> zapis(ZJT_DOLZINA_ZAPISA);
  ASSERT_EQ(ZJTDajPisniZapis(m_Objekt, besedilo, zapis.data()), REZ_V_REDU);
  EXPECT_EQ(std::u16string(zapis.data()), u"híša");
  std::vector<char> izgovorjava(ZJT_DOLZINA_IZGOVORJAVE);
  ASSERT_EQ(ZJTDajFonetskiZapis(m_Objekt, besedilo, izgovorjava.data()), REZ_V_REDU);
  EXPECT_NE(std::string(izgovorjava.data()).find('"'), std::string::npos) << izgovorjava.data();
}

}  // namespace
