// The voice data file: sets and their formats, the index with its
// substitutes, the model block, damaged files, the output-rate choice.
#include "synthesis/voice/voice_data.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault_injection.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/voice_check.h"
#include "synthesis/voice/voice_writer.h"

namespace {

// A file in memory over a copy of the writer's bytes.
struct Datoteka {
  explicit Datoteka(const std::vector<BYTE>& v) : bajti(v) { pom.Pripni(bajti.data(), bajti.size()); }
  std::vector<BYTE> bajti;
  RPomDatoteka pom;
};

T_REZULTAT Nalozi(const RLyrPisecGlasa& p, RLyrNaboriDifonov& nabori) {
  Datoteka d(p.Podatki());
  return nabori.Nalozi(d.pom);
}

std::vector<const T_NABORDIFONOV*> Seznam(const RLyrNaboriDifonov& n) {
  std::vector<const T_NABORDIFONOV*> v;
  for (const T_NABORDIFONOV& x : n.Nabori()) v.push_back(&x);
  return v;
}

void PutU32(std::vector<BYTE>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<BYTE>(x >> (8 * i));
}

TEST(Nabori, FormatsOfTheSets) {
  const std::uint32_t kNeznan = 0x00585858;  // "XXX"
  // Two rates in file order.
  {
    RLyrPisecGlasa p;
    p.DodajFormat(22050);
    p.DodajNabor({PreprostDifon(1, 2)});
    p.DodajFormat(16000);
    p.DodajNabor({PreprostDifon(1, 2)});
    RLyrNaboriDifonov n;
    ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
    auto s = Seznam(n);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->Frekvenca, 22050u);
    EXPECT_EQ(s[1]->Frekvenca, 16000u);
    EXPECT_EQ(n.Najdi(16000), s[1]);
    EXPECT_EQ(n.Najdi(8000), nullptr);
  }
  // Before any "NDI": 16000. A short "NDI" keeps 16 bits mono; unknown
  // chunks between do not reset the format.
  {
    RLyrPisecGlasa p;
    p.DodajKos(kNeznan, "abc", 3);
    p.DodajNabor({PreprostDifon(1, 2)});
    p.DodajFormat(11025, 8, 2, 4);
    p.DodajKos(kNeznan, nullptr, 0);
    p.DodajNabor({PreprostDifon(1, 2)});
    p.DodajFormat(0, 0, 0, 0);  // empty: every default
    p.DodajNabor({PreprostDifon(1, 2)});
    RLyrNaboriDifonov n;
    ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
    auto s = Seznam(n);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]->Frekvenca, 16000u);
    EXPECT_EQ(s[1]->Frekvenca, 11025u);
    EXPECT_EQ(s[2]->Frekvenca, 16000u);
  }
  // 8-bit and stereo sets are skipped; with nothing else, no voice data.
  for (auto [bitov, kanalov] : {std::pair<int, int>{8, 1}, {16, 2}}) {
    RLyrPisecGlasa p;
    p.DodajFormat(16000, static_cast<std::uint8_t>(bitov), static_cast<std::uint8_t>(kanalov));
    p.DodajNabor({PreprostDifon(1, 2)});
    RLyrNaboriDifonov n;
    EXPECT_EQ(Nalozi(p, n), LYR_NI_GLASOVNIH_PODATKOV);
    EXPECT_EQ(n.Stevilo(), 0u);
    p.DodajFormat(8000);
    p.DodajNabor({PreprostDifon(1, 2)});
    EXPECT_EQ(Nalozi(p, n), REZ_V_REDU);
    ASSERT_EQ(n.Stevilo(), 1u);
    EXPECT_EQ(n.Nabori().front().Frekvenca, 8000u);
  }
  // No sets at all; an empty file.
  RLyrPisecGlasa p;
  RLyrNaboriDifonov n;
  EXPECT_EQ(Nalozi(p, n), LYR_NI_GLASOVNIH_PODATKOV);
  p.DodajModel(std::vector<BYTE>(LYR_VELIKOST_MODELA).data());
  EXPECT_EQ(Nalozi(p, n), LYR_NI_GLASOVNIH_PODATKOV);
}

TEST(Nabori, HalvesAreReadWhole) {
  T_LYRPISANDIFON d;
  d.Prva = {7, 80.5f, {20, 60}, std::vector<std::int16_t>(100, -3)};
  d.Druga = {9, 90.0f, {}, {1, 2, 3}};
  RLyrPisecGlasa p;
  p.DodajNabor({d});
  RLyrNaboriDifonov n;
  ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
  const T_LYRDIFON* x = n.Nabori().front().Difon(7, 9);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Prva.Fonem, 7);
  EXPECT_FLOAT_EQ(x->Prva.Perioda, 80.5f);
  ASSERT_EQ(x->Prva.Tocke.Stevilo(), 2u);
  EXPECT_EQ(x->Prva.Tocke[1], 60u);
  ASSERT_EQ(x->Prva.Vzorci.Stevilo(), 100u);
  EXPECT_EQ(x->Prva.Vzorci[99], -3);
  EXPECT_EQ(x->Druga.Vzorci.Stevilo(), 3u);
  EXPECT_EQ(x->Druga.Vzorci[2], 3);
  EXPECT_EQ(n.Nabori().front().NeveljavnihOznak, 0u);
}

TEST(Kazalo, LaterDiphoneOfAPairWins) {
  RLyrPisecGlasa p;
  p.DodajNabor({PreprostDifon(1, 2), PreprostDifon(1, 2)});
  RLyrNaboriDifonov n;
  ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
  EXPECT_EQ(n.Nabori().front().Kazalo[1][2], 1u);
}

TEST(Kazalo, SubstitutesFillTheGapsInOnePass) {
  EXPECT_EQ(NadomestniFonem(3), 2);
  EXPECT_EQ(NadomestniFonem(56), 53);
  EXPECT_EQ(NadomestniFonem(1), 1);
  EXPECT_EQ(NadomestniFonem(59), 59);
  {
    // Only (1, 4): (1, 5) by its second candidate, then (2, 5) and (3, 5)
    // from entries filled earlier in the pass.
    T_NABORDIFONOV s;
    ASSERT_EQ(s.Difoni.Ustvari(1), REZ_V_REDU);
    s.Difoni[0].Prva.Fonem = 1;
    s.Difoni[0].Druga.Fonem = 4;
    ZgradiKazalo(s);
    for (auto [a, b] : {std::pair{1, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}, {3, 6}, {2, 4}})
      EXPECT_EQ(s.Kazalo[a][b], 0u) << a << "," << b;
    EXPECT_EQ(s.Kazalo[4][1], LYR_NI_DIFONA_V_KAZALU);
    EXPECT_EQ(s.Kazalo[1][7], LYR_NI_DIFONA_V_KAZALU);
  }
  {
    // Only (1, 0) in rows 1 to 3, and (0, 59): row 3 takes row 2's fill.
    T_NABORDIFONOV s;
    ASSERT_EQ(s.Difoni.Ustvari(2), REZ_V_REDU);
    s.Difoni[0].Prva.Fonem = 0;
    s.Difoni[0].Druga.Fonem = 59;
    s.Difoni[1].Prva.Fonem = 1;
    s.Difoni[1].Druga.Fonem = 0;
    ZgradiKazalo(s);
    EXPECT_EQ(s.Kazalo[2][0], 1u);
    EXPECT_EQ(s.Kazalo[3][0], 1u);
    EXPECT_EQ(s.Kazalo[0][59], 0u);
    EXPECT_EQ(s.Kazalo[4][0], LYR_NI_DIFONA_V_KAZALU);
  }
}

// The index leaves codes out that it has no room for; a load refuses the
// set that holds them (Nabori.ShortAndDamagedChunks).
TEST(Kazalo, CodesOutsideTheIndexAreDropped) {
  T_NABORDIFONOV s;
  ASSERT_EQ(s.Difoni.Ustvari(3), REZ_V_REDU);
  const T_LYRFONEM kode[][2] = {{60, 1}, {1, 200}, {1, 59}};
  for (std::uint64_t i = 0; i < 3; ++i) {
    s.Difoni[i].Prva.Fonem = kode[i][0];
    s.Difoni[i].Druga.Fonem = kode[i][1];
  }
  ZgradiKazalo(s);
  EXPECT_EQ(s.Zavrzenih, 2u);
  EXPECT_EQ(s.Kazalo[1][59], 2u);
  EXPECT_EQ(s.Difon(60, 1), nullptr);
  EXPECT_EQ(s.Difon(1, 200), nullptr);
  EXPECT_EQ(s.Difon(-1, 1), nullptr);
  for (const auto& vrstica : s.Kazalo)
    for (std::uint64_t e : vrstica) EXPECT_TRUE(e == LYR_NI_DIFONA_V_KAZALU || e == 2u);
}

TEST(Nabori, BadPitchMarksMakeTheHalfUnvoiced) {
  struct Primer {
    std::vector<std::uint64_t> tocke;
    bool veljavne;
  };
  const Primer primeri[] = {
      {{}, true}, {{0, 4, 7}, true}, {{4, 2}, false}, {{3, 3}, false}, {{2, 8}, false},
      {{UINT64_MAX}, false},
  };
  for (const Primer& pr : primeri) {
    T_LYRPISANDIFON d = PreprostDifon(1, 2, 8, 0);
    d.Prva.Tocke = pr.tocke;
    RLyrPisecGlasa p;
    p.DodajNabor({d});
    RLyrNaboriDifonov n;
    ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
    const T_NABORDIFONOV& s = n.Nabori().front();
    EXPECT_EQ(s.Difoni[0].Prva.Tocke.Stevilo(), pr.veljavne ? pr.tocke.size() : 0u);
    EXPECT_EQ(s.Difoni[0].Prva.Vzorci.Stevilo(), 8u);
    EXPECT_EQ(s.NeveljavnihOznak, pr.veljavne ? 0u : 1u);
    EXPECT_EQ(s.Kazalo[1][2], 0u);  // the diphone itself stays
  }
}

TEST(Nabori, ShortAndDamagedChunks) {
  RLyrPisecGlasa polna;
  polna.DodajNabor({PreprostDifon(1, 2), PreprostDifon(3, 4)});
  const std::vector<BYTE> dif = polna.Podatki();
  const std::uint32_t dolzina = static_cast<std::uint32_t>(dif.size() - 8);

  // Codes outside the index in a set: the set is refused, and the next
  // one read.
  {
    RLyrPisecGlasa p;
    p.DodajNabor({PreprostDifon(60, 1), PreprostDifon(1, 200), PreprostDifon(1, 59)});
    p.DodajFormat(8000);
    p.DodajNabor({PreprostDifon(5, 6)});
    RLyrNaboriDifonov n;
    ASSERT_EQ(Nalozi(p, n), REZ_V_REDU);
    ASSERT_EQ(n.Stevilo(), 1u);
    EXPECT_EQ(n.Nabori().front().Frekvenca, 8000u);
    ASSERT_EQ(n.Zavrnjeni().size(), 1u);
    EXPECT_EQ(n.Zavrnjeni()[0].Frekvenca, 16000u);
    EXPECT_EQ(n.Zavrnjeni()[0].Napovedanih, 3u);
    EXPECT_EQ(n.Zavrnjeni()[0].Neprebranih, 0u);
    EXPECT_EQ(n.Zavrnjeni()[0].Zavrzenih, 2u);
    n.Pocisti();
    EXPECT_TRUE(n.Zavrnjeni().empty());
  }
  // The chunk's own length cut inside the second diphone's first half, the
  // file going on with a well-formed chunk: the second diphone is left
  // unread, so the set (which would lack a pair the voice has) is refused;
  // the next chunk is read. (A diphone is 90 bytes here.)
  {
    std::vector<BYTE> v = dif;
    PutU32(v, 4, dolzina - 50);
    v.erase(v.end() - 50, v.end());
    RLyrPisecGlasa p;
    p.DodajFormat(8000);
    p.DodajNabor({PreprostDifon(5, 6)});
    v.insert(v.end(), p.Podatki().begin(), p.Podatki().end());
    RLyrNaboriDifonov n;
    Datoteka d(v);
    ASSERT_EQ(n.Nalozi(d.pom), REZ_V_REDU);
    auto s = Seznam(n);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->Frekvenca, 8000u);
    ASSERT_EQ(n.Zavrnjeni().size(), 1u);
    EXPECT_EQ(n.Zavrnjeni()[0].Napovedanih, 2u);
    EXPECT_EQ(n.Zavrnjeni()[0].Neprebranih, 1u);
    EXPECT_EQ(n.Zavrnjeni()[0].Zavrzenih, 0u);
  }
  // Counts far beyond the chunk (as bytes overwritten with 0xFF give):
  // nothing is allocated for them, nothing crashes; the diphones that fit
  // are read, and the set refused. A file of no other set has none.
  // (The counts of the set, of the first half's marks and of its samples;
  // a diphone's half here is a code, a period, 2 marks and 8 samples.)
  for (std::size_t polje : {std::size_t{8}, std::size_t{12 + 5}, std::size_t{12 + 9 + 2 * 8}}) {
    std::vector<BYTE> v = dif;
    PutU32(v, polje, 0xFFFFFFFFu);
    RLyrNaboriDifonov n;
    Datoteka d(v);
    EXPECT_EQ(n.Nalozi(d.pom), LYR_NI_GLASOVNIH_PODATKOV) << polje;
    EXPECT_EQ(n.Stevilo(), 0u);
    ASSERT_EQ(n.Zavrnjeni().size(), 1u);
    EXPECT_GT(n.Zavrnjeni()[0].Neprebranih, 0u);
    // The check says so.
    const T_LYRPOROCILOGLASU porocilo = PreveriGlas(v);
    EXPECT_NE(porocilo.Besedilo.find("the set at 16000 Hz is refused by the engine"), std::string::npos)
        << porocilo.Besedilo;
  }
  // Samples overwritten are sound the index cannot tell from any other:
  // the set loads.
  {
    std::vector<BYTE> v = dif;
    PutU32(v, 12 + 9 + 2 * 8 + 4 + 4, 0xFFFFFFFFu);
    RLyrNaboriDifonov n;
    Datoteka d(v);
    EXPECT_EQ(n.Nalozi(d.pom), REZ_V_REDU);
    EXPECT_TRUE(n.Zavrnjeni().empty());
  }
  // The file ends inside the chunk: its error, the sets before it stay.
  {
    RLyrPisecGlasa p;
    p.DodajFormat(8000);
    p.DodajNabor({PreprostDifon(5, 6)});
    std::vector<BYTE> v = p.Podatki();
    v.insert(v.end(), dif.begin(), dif.end() - 3);
    RLyrNaboriDifonov n;
    Datoteka d(v);
    EXPECT_EQ(n.Nalozi(d.pom), NAP_KONEC_PODATKOV);
    EXPECT_EQ(n.Stevilo(), 1u);
  }
  // A chunk length beyond the file's end; a tag cut short.
  for (std::size_t odrez : {std::size_t{1}, std::size_t{2}, std::size_t{6}}) {
    std::vector<BYTE> v = dif;
    RLyrPisecGlasa p;
    p.DodajFormat(8000);
    v.insert(v.end(), p.Podatki().begin(), p.Podatki().end() - odrez);
    RLyrNaboriDifonov n;
    Datoteka d(v);
    EXPECT_EQ(n.Nalozi(d.pom), REZ_V_REDU);
    EXPECT_EQ(n.Stevilo(), 1u);
  }
}

// A voice cut at any byte: the model is read only when its chunk is whole,
// and only whole sets are kept, so that a voice whose second set is cut is
// spoken from its first.
TEST(Nabori, AVoiceCutAnywhereKeepsOnlyWholeParts) {
  BYTE vzorec[LYR_VELIKOST_MODELA];
  VzorcniModelProzodije(vzorec);
  RLyrPisecGlasa p;
  p.DodajModel(vzorec);
  const std::size_t konecModela = p.Podatki().size();
  p.DodajFormat(16000);
  p.DodajNabor({PreprostDifon(1, 2), PreprostDifon(3, 4)});
  const std::size_t konecPrvega = p.Podatki().size();
  p.DodajFormat(22050);
  p.DodajNabor({PreprostDifon(1, 2), PreprostDifon(3, 4)});
  const std::vector<BYTE>& cela = p.Podatki();
  for (std::size_t n = 0; n <= cela.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<BYTE> v(cela.begin(), cela.begin() + static_cast<std::ptrdiff_t>(n));
    Datoteka d(v);
    BYTE model[LYR_VELIKOST_MODELA];
    EXPECT_EQ(PreberiModelProzodije(d.pom, model) == REZ_V_REDU, n >= konecModela);
    Datoteka e(v);
    RLyrNaboriDifonov nabori;
    const T_REZULTAT r = nabori.Nalozi(e.pom);
    const std::size_t celih = n == cela.size() ? 2 : n >= konecPrvega ? 1 : 0;
    ASSERT_EQ(nabori.Stevilo(), celih);
    if (celih == 0) {
      EXPECT_TRUE(JeNapaka(r));
    } else {
      EXPECT_EQ(nabori.Nabori().front().Frekvenca, 16000u);
    }
  }
}

TEST(Nabori, AllocationFailuresDropTheSet) {
  RLyrPisecGlasa p;
  p.DodajFormat(8000);
  p.DodajNabor({PreprostDifon(5, 6)});
  p.DodajFormat(16000);
  p.DodajNabor({PreprostDifon(1, 2), PreprostDifon(3, 4)});
  int zavrnjenih = 0;
  for (int preskok = 0; preskok < 40; ++preskok) {
    RLyrNaboriDifonov n;
    plat::test::FailNextAllocation(preskok);
    const T_REZULTAT r = Nalozi(p, n);
    plat::test::ClearFaults();
    if (r == LYR_NAPAKA_POMNILNIK) {
      ++zavrnjenih;
      EXPECT_LE(n.Stevilo(), 1u);
      continue;
    }
    ASSERT_EQ(r, REZ_V_REDU) << preskok;
    ASSERT_EQ(n.Stevilo(), 2u);
    const T_LYRDIFON* d = n.Nabori().back().Difon(3, 4);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Druga.Vzorci.Stevilo(), 8u);
  }
  // Each set allocates its diphone table and the block of its halves.
  EXPECT_GE(zavrnjenih, 4);
}

TEST(Model, FirstProChunk) {
  std::vector<BYTE> a(LYR_VELIKOST_MODELA), b(LYR_VELIKOST_MODELA);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<BYTE>(i * 7 + 1);
    b[i] = static_cast<BYTE>(i * 3 + 2);
  }
  BYTE model[LYR_VELIKOST_MODELA];
  {
    RLyrPisecGlasa p;
    p.DodajFormat(8000);
    p.DodajNabor({PreprostDifon(1, 2)});
    p.DodajModel(a.data(), LYR_VELIKOST_MODELA + 20);
    p.DodajModel(b.data());
    Datoteka d(p.Podatki());
    ASSERT_EQ(PreberiModelProzodije(d.pom, model), REZ_V_REDU);
    EXPECT_EQ(std::vector<BYTE>(model, model + sizeof model), a);
  }
  {
    // 100 bytes fill the beginning; the rest keeps what it held.
    std::memset(model, 0xEE, sizeof model);
    RLyrPisecGlasa p;
    p.DodajModel(a.data(), 100);
    Datoteka d(p.Podatki());
    ASSERT_EQ(PreberiModelProzodije(d.pom, model), REZ_V_REDU);
    EXPECT_EQ(model[99], a[99]);
    EXPECT_EQ(model[100], 0xEE);
  }
  {
    // No "PRO": zeroed.
    std::memset(model, 0xEE, sizeof model);
    RLyrPisecGlasa p;
    p.DodajNabor({PreprostDifon(1, 2)});
    Datoteka d(p.Podatki());
    EXPECT_EQ(PreberiModelProzodije(d.pom, model), LYR_NI_GLASOVNIH_PODATKOV);
    EXPECT_EQ(model[0], 0);
    EXPECT_EQ(model[LYR_VELIKOST_MODELA - 1], 0);
  }
  {
    // The file ends inside the block: its error, the block zeroed.
    std::memset(model, 0xEE, sizeof model);
    RLyrPisecGlasa p;
    p.DodajModel(a.data());
    std::vector<BYTE> v = p.Podatki();
    v.resize(v.size() - 1);
    Datoteka d(v);
    EXPECT_EQ(PreberiModelProzodije(d.pom, model), NAP_KONEC_PODATKOV);
    EXPECT_EQ(model[5], 0);
  }
  // The file ends inside a chunk's length field (two bytes of it left),
  // the block holding an earlier voice's model: before "PRO" it is a file
  // without one (no voice data, zeroed); inside "PRO" the end of the data,
  // zeroed too.
  for (const bool pro : {false, true}) {
    std::memset(model, 0xEE, sizeof model);
    RLyrPisecGlasa p;
    if (pro)
      p.DodajModel(a.data());
    else
      p.DodajNabor({PreprostDifon(1, 2)});
    std::vector<BYTE> v = p.Podatki();
    v.resize(6);
    Datoteka d(v);
    EXPECT_EQ(PreberiModelProzodije(d.pom, model), pro ? NAP_KONEC_PODATKOV : LYR_NI_GLASOVNIH_PODATKOV)
        << pro;
    EXPECT_EQ(model[0], 0) << pro;
    EXPECT_EQ(model[LYR_VELIKOST_MODELA - 1], 0) << pro;
  }
}

TEST(Nabori, OutputRateChoice) {
  struct Primer {
    std::vector<std::uint32_t> nabori;
    std::uint64_t zelena, izbrana;
  };
  const Primer primeri[] = {
      {{16000, 11025}, 8000, 16000},  {{16000, 11025}, 22050, 11025},
      {{16000, 22050}, 44100, 22050}, {{16000, 8000}, 12000, 8000},
      {{22050}, 16000, 22050},        {{}, 16000, 0},
      {{11025, 16000}, 16000, 16000}, {{22050, 0}, 0, 22050},
      {{0, 22050}, 16000, 22050},  // a set at 0 Hz is not loaded
  };
  for (const Primer& pr : primeri) {
    RLyrPisecGlasa p;
    for (std::uint32_t f : pr.nabori) {
      p.DodajFormat(f);
      p.DodajNabor({PreprostDifon(1, 2)});
    }
    RLyrNaboriDifonov n;
    Nalozi(p, n);
    EXPECT_EQ(n.IzberiFrekvenco(pr.zelena), pr.izbrana) << pr.zelena;
  }
}

TEST(Nabori, FilesByName) {
  const std::filesystem::path mapa =
      std::filesystem::temp_directory_path() / ("lyr_voice_" + std::to_string(::getpid()));
  std::filesystem::create_directories(mapa);
  const std::string ime = (mapa / "Lyrovec.lyr").string();
  const std::u16string pot(ime.begin(), ime.end());
  const std::u16string ni = pot + u".ni";

  // Chunks longer than the read window, skipped and read, the model last.
  std::vector<BYTE> a(LYR_VELIKOST_MODELA, 5);
  const std::vector<BYTE> neznan(1500, 0x77);
  RLyrPisecGlasa p;
  p.DodajKos(0x00585858, neznan.data(), neznan.size());
  p.DodajFormat(22050);
  p.DodajNabor({PreprostDifon(1, 2, 700, 110, 7), PreprostDifon(2, 1, 900, 0, 9)});
  p.DodajFormat(16000, 8, 1);
  p.DodajNabor({PreprostDifon(1, 2)});
  p.DodajFormat(16000);
  p.DodajNabor({PreprostDifon(3, 4, 300, 0, 11)});
  p.DodajModel(a.data());
  ASSERT_EQ(p.Zapisi(pot.c_str()), REZ_V_REDU);

  BYTE model[LYR_VELIKOST_MODELA] = {};
  EXPECT_EQ(PreberiModelProzodije(pot.c_str(), model), REZ_V_REDU);
  EXPECT_EQ(model[LYR_VELIKOST_MODELA - 1], 5);
  RLyrNaboriDifonov n;
  EXPECT_EQ(n.NaloziDatoteko(pot.c_str()), REZ_V_REDU);
  ASSERT_EQ(n.Stevilo(), 2u);
  const T_LYRDIFON* d = n.Najdi(22050)->Difon(2, 1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Druga.Vzorci.Stevilo(), 900u);
  EXPECT_EQ(d->Druga.Vzorci[899], 9);
  EXPECT_EQ(n.Najdi(22050)->Difon(1, 2)->Prva.Tocke.Stevilo(), 6u);  // 55, 165 ... 605
  EXPECT_EQ(n.Najdi(16000)->Difon(3, 4)->Druga.Vzorci[299], 11);
  EXPECT_EQ(n.IzberiFrekvenco(16000), 16000u);
  EXPECT_EQ(n.IzberiFrekvenco(44100), 22050u);
  n.Pocisti();
  EXPECT_EQ(n.Stevilo(), 0u);

  EXPECT_TRUE(JeNapaka(n.NaloziDatoteko(ni.c_str())));
  EXPECT_TRUE(JeNapaka(PreberiModelProzodije(ni.c_str(), model)));

  // Only a regular file is a voice data file: a pipe is refused at once
  // (its open would wait for a writer), a device too. (The writer that
  // comes after a while ends a wait that would otherwise never end.)
  const std::string cev = (mapa / "cev.lyr").string();
  ASSERT_EQ(mkfifo(cev.c_str(), 0600), 0);
  std::atomic<bool> konec{false};
  std::thread pisec([&] {
    for (int i = 0; !konec; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (i < 500) continue;
      const int fd = open(cev.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
  });
  for (const std::string& ime : {cev, std::string("/dev/null")}) {
    SCOPED_TRACE(ime);
    const std::u16string neDatoteka(ime.begin(), ime.end());
    EXPECT_EQ(n.NaloziDatoteko(neDatoteka.c_str()), NAP_NI_PODPRTO);
    EXPECT_EQ(PreberiModelProzodije(neDatoteka.c_str(), model), NAP_NI_PODPRTO);
  }
  konec = true;
  pisec.join();
  std::filesystem::remove_all(mapa);
}

TEST(Nabori, LargeSetFromAFileIsReadExactly) {
  // Over 2 MiB of halves of odd sizes, so that halves and their fields
  // cross the reader's pieces; every mark and sample must come back, the
  // marks aligned for reading in place.
  std::vector<T_LYRPISANDIFON> v;
  for (int i = 0; i < 400; ++i) {
    T_LYRPISANDIFON d;
    for (T_LYRPISANAPOLOVICA* h : {&d.Prva, &d.Druga}) {
      const bool prva = h == &d.Prva;
      h->Fonem = static_cast<std::uint8_t>(prva ? i % 60 : (i / 60) % 60);
      h->Perioda = 40.0f + i;
      const std::size_t n = 1201 + 37 * i % 2000 + (prva ? 0 : 3);
      for (std::size_t k = 0; k < n; ++k) h->Vzorci.push_back(static_cast<std::int16_t>(i * 31 + k * 7));
      for (std::uint64_t t = 5 + i % 3; t < n; t += 97) h->Tocke.push_back(t);
    }
    v.push_back(d);
  }
  RLyrPisecGlasa p;
  p.DodajNabor(v);
  const std::filesystem::path pot =
      std::filesystem::temp_directory_path() / ("lyr_voice_large_" + std::to_string(::getpid()));
  const std::string ime = pot.string();
  ASSERT_EQ(p.Zapisi(std::u16string(ime.begin(), ime.end()).c_str()), REZ_V_REDU);
  ASSERT_GT(p.Podatki().size(), std::size_t{2} << 20);
  RLyrNaboriDifonov n;
  ASSERT_EQ(n.NaloziDatoteko(std::u16string(ime.begin(), ime.end()).c_str()), REZ_V_REDU);
  std::filesystem::remove(pot);
  const T_NABORDIFONOV& s = n.Nabori().front();
  ASSERT_EQ(s.Difoni.Stevilo(), v.size());
  EXPECT_EQ(s.NeveljavnihOznak, 0u);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const T_LYRPOLOVICA* nalozeni[] = {&s.Difoni[i].Prva, &s.Difoni[i].Druga};
    const T_LYRPISANAPOLOVICA* pisani[] = {&v[i].Prva, &v[i].Druga};
    for (int k = 0; k < 2; ++k) {
      const T_LYRPOLOVICA& h = *nalozeni[k];
      const T_LYRPISANAPOLOVICA& w = *pisani[k];
      ASSERT_EQ(h.Fonem, w.Fonem);
      ASSERT_EQ(h.Perioda, w.Perioda);
      ASSERT_EQ(h.Tocke.Stevilo(), w.Tocke.size()) << i;
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(h.Tocke.Podatki()) % alignof(std::uint64_t), 0u);
      EXPECT_TRUE(std::equal(w.Tocke.begin(), w.Tocke.end(), h.Tocke.Podatki())) << i;
      ASSERT_EQ(h.Vzorci.Stevilo(), w.Vzorci.size()) << i;
      EXPECT_TRUE(std::equal(w.Vzorci.begin(), w.Vzorci.end(), h.Vzorci.Podatki())) << i;
    }
  }
}

}  // namespace

namespace {

TEST(Pregled, FindsWhatTheEngineCannotUse) {
  std::vector<BYTE> model(LYR_VELIKOST_MODELA, 0);
  const float ena = 1.0f;
  for (std::size_t o : {0, 3422, 3426, 3438}) std::memcpy(&model[o], &ena, 4);
  // Every pair of phonemes that substitute for nobody: full coverage.
  std::vector<T_LYRPISANDIFON> vsi;
  for (std::uint8_t a = 1; a < 60; ++a)
    for (std::uint8_t b = 1; b < 60; ++b)
      if (NadomestniFonem(a) == a && NadomestniFonem(b) == b) vsi.push_back(PreprostDifon(a, b));
  {
    RLyrPisecGlasa p;
    p.DodajModel(model.data());
    p.DodajNabor(vsi);
    const T_LYRPOROCILOGLASU r = PreveriGlas(p.Podatki());
    EXPECT_EQ(r.Napak, 0) << r.Besedilo;
    EXPECT_NE(r.Besedilo.find("all 59 x 59 pairs covered"), std::string::npos);
  }
  // Word compression: a negative weight or exponent draws long words out
  // (the built voices use it); a field that is no number is an error.
  struct Primer {
    float eksponent, utez;
    int napak;
  };
  for (const Primer& c : {Primer{-1.0f, 0.15f, 0}, Primer{0.35f, -0.5f, 0}, Primer{std::nanf(""), 0.5f, 1},
                          Primer{0.35f, INFINITY, 1}}) {
    std::vector<BYTE> mm = model;
    const float referenca = 300.0f;
    std::memcpy(&mm[3364], &referenca, 4);
    std::memcpy(&mm[3368], &c.eksponent, 4);
    std::memcpy(&mm[3372], &c.utez, 4);
    mm[3376] = 1;
    RLyrPisecGlasa q;
    q.DodajModel(mm.data());
    q.DodajNabor(vsi);
    const T_LYRPOROCILOGLASU rr = PreveriGlas(q.Podatki());
    EXPECT_EQ(rr.Napak, c.napak) << c.eksponent << " " << c.utez << "\n" << rr.Besedilo;
  }
  // One base pair less, a bad half, an 8-bit set, a cut file.
  vsi.erase(vsi.begin());  // (1, 1)
  vsi[0].Prva.Tocke = {7, 3};
  RLyrPisecGlasa p;
  p.DodajModel(model.data());
  p.DodajNabor(vsi);
  p.DodajFormat(8000, 8, 1);
  p.DodajNabor(vsi);
  std::vector<BYTE> v = p.Podatki();
  v.resize(v.size() - 1);
  const T_LYRPOROCILOGLASU r = PreveriGlas(v);
  EXPECT_NE(r.Besedilo.find("1 missing base pairs: 1(a)-1(a)\n"), std::string::npos) << r.Besedilo;
  EXPECT_NE(r.Besedilo.find("1 halves with pitch marks"), std::string::npos);
  EXPECT_NE(r.Besedilo.find("skipped, not 16-bit mono"), std::string::npos);
  EXPECT_NE(r.Besedilo.find("past the end of the file"), std::string::npos);
  EXPECT_EQ(r.Napak, 3) << r.Besedilo;
  // The model block's fields by name.
  BYTE m[LYR_VELIKOST_MODELA];
  std::memcpy(m, model.data(), sizeof m);
  m[3376] = 1;
  const std::string izpis = IzpisiModel(m);
  EXPECT_NE(izpis.find("rate scale                1\n"), std::string::npos);
  EXPECT_NE(izpis.find("duration mode             1\n"), std::string::npos);
}

}  // namespace
