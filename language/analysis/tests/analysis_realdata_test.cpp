// The analyse call end to end over the compiled Slovene lexicon. The folder
// is the setting LYR_LEXICON_DIR (the environment variable, else the CMake
// cache variable of that name); without the lexicon the test skips.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/analysis_interface.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

// A paragraph with a date, numbers, an abbreviation and a URL, on two lines
// so that it is analysed in two chunks; "č" and "š" are entities of the
// 8-bit text, so only UTF-16 positions make the words' spans below.
TEST(AnalyseRealText, SentencesWordsAndPositionsOfAParagraph) {
  if (!lyrtest::HaveLexicon()) {
    GTEST_SKIP() << "no lexicon in " << LexiconDir();
  }
  const std::u16string mapa = plat::Utf16FromUtf8(LexiconDir().string() + "/");
  ASSERT_EQ(ZJTZacni(nullptr, mapa.c_str(), 1), REZ_V_REDU);
  RZJTAnalizator* objekt = nullptr;
  ASSERT_EQ(ZJTUstvariAnalizator(&objekt), REZ_V_REDU);
  T_ZJTREZULTAT r;
  ZJTUstvariRezultat(&r);

  const std::u16string besedilo = plat::Utf16FromUtf8(
      "Dne 12. 3. 2021 je prišlo 105 ljudi, tj. skoraj vsi. Več na "
      "https://www.primer.si/novice.\nHvala!");
  T_ZJTVHOD vhod{};
  vhod.besedilo = besedilo.c_str();
  vhod.konec = besedilo.size();
  vhod.najvecPovedi = -1;
  ASSERT_EQ(ZJTAnalizirajBesedilo(objekt, &r, &vhod), REZ_V_REDU);

  using Beseda = std::tuple<std::string, std::uint64_t, std::uint64_t>;
  std::vector<Beseda> besede;
  for (std::uint64_t i = 0; i < r.steviloBesed; ++i) {
    const T_ZJTBESEDA& w = r.besede[i];
    besede.emplace_back(plat::Utf8FromUtf16(besedilo.substr(w.zacetek, w.konec - w.zacetek)),
                        w.zacetek, w.konec);
  }
  EXPECT_EQ(besede, (std::vector<Beseda>{{"Dne", 0, 3},
                                         {"12.", 4, 7},
                                         {"3.", 8, 10},
                                         {"2021", 11, 15},
                                         {"je", 16, 18},
                                         {"prišlo", 19, 25},
                                         {"105", 26, 29},
                                         {"ljudi", 30, 35},
                                         {",", 35, 36},
                                         {"tj.", 37, 40},
                                         {"skoraj", 41, 47},
                                         {"vsi", 48, 51},
                                         {".", 51, 52},
                                         {"Več", 53, 56},
                                         {"na", 57, 59},
                                         {"https://www.primer.si/novice", 60, 88},
                                         {".", 88, 89},
                                         {"Hvala", 90, 95},
                                         {"!", 95, 96}}));

  // Three sentences over the clauses, the clauses over the words, with
  // nothing left out between them.
  ASSERT_EQ(r.steviloPovedi, 3u);
  std::vector<std::uint64_t> konciPovedi;
  for (std::uint64_t p = 0; p < r.steviloPovedi; ++p) {
    const T_ZJTPOVED& poved = r.povedi[p];
    EXPECT_LT(poved.prviStavek, poved.konecStavkov);
    EXPECT_EQ(poved.prviStavek, p == 0 ? 0 : r.povedi[p - 1].konecStavkov);
    const std::uint64_t zadnji = poved.konecStavkov - 1;
    ASSERT_LT(zadnji, r.steviloStavkov);
    konciPovedi.push_back(r.stavki[zadnji].konecBesed);
    for (std::uint64_t c = poved.prviStavek; c < poved.konecStavkov; ++c) {
      EXPECT_EQ(r.stavki[c].prvaBeseda, c == 0 ? 0 : r.stavki[c - 1].konecBesed);
    }
  }
  EXPECT_EQ(r.povedi[2].konecStavkov, r.steviloStavkov);
  EXPECT_EQ(konciPovedi, (std::vector<std::uint64_t>{13, 17, 19}));

  // Punctuation is marked; every word the lexicon knows has a chosen
  // analysis of the right kind: the date's words keep their number
  // readings, the abbreviation "tj." is that of "to je".
  const std::vector<std::pair<std::uint64_t, char>> vrste = {
      {0, 'S'}, {1, 'K'}, {2, 'K'}, {3, 'K'}, {4, 'G'}, {5, 'G'},
      {6, 'K'}, {7, 'S'}, {9, 'V'}, {15, 'O'}};
  for (const auto& [b, vrsta] : vrste) {
    const T_ZJTBESEDA& w = r.besede[b];
    SCOPED_TRACE(std::get<0>(besede[b]));
    EXPECT_EQ(w.zastavice, 0u);
    ASSERT_LT(w.prvaAnaliza, w.konecAnaliz);
    const char* oznaka = nullptr;
    ASSERT_EQ(ZJTDajOznako(objekt, r.analize[w.prvaAnaliza].oznaka, &oznaka), REZ_V_REDU);
    EXPECT_EQ(oznaka[0], vrsta) << oznaka;
  }
  for (const std::uint64_t b : {10u, 11u, 13u, 14u, 17u}) {
    SCOPED_TRACE(std::get<0>(besede[b]));
    EXPECT_EQ(r.besede[b].zastavice, 0u);
    EXPECT_LT(r.besede[b].prvaAnaliza, r.besede[b].konecAnaliz);
  }
  for (const std::uint64_t b : {8u, 12u, 16u, 18u}) {
    EXPECT_EQ(r.besede[b].zastavice, ZJT_BESEDA_LOCILO);
    EXPECT_EQ(r.besede[b].prvaAnaliza, r.besede[b].konecAnaliz);
  }
  // The speech side reads it as the entry's form of the chosen tag.
  const T_ZJTANALIZA& tj = r.analize[r.besede[9].prvaAnaliza];
  char16_t oblika[ZJT_DOLZINA_ZAPISA] = {};
  ASSERT_EQ(ZJTTvoriObliko(objekt, tj.geslo, tj.oznaka, oblika, nullptr), REZ_V_REDU);
  EXPECT_EQ(std::u16string(oblika), u"to je");

  ZJTSprostiRezultat(&r);
  ZJTSprosti(objekt);
  ZJTKoncaj();
}

}  // namespace
